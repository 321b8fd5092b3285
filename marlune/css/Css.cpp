#include "Css.h"

#include "PoleceniaCss.h"
#include "Unit29.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QListWidget>

NarzedziaCss::NarzedziaCss(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("NarzedziaCss"));
}

TForm29 *NarzedziaCss::Form29()
{
    return static_cast<TForm29 *>(rejestr_okien(okno).formularz(29));
}

NarzedziaCss &narzedzia_css(TForm1 &okno)
{
    if (auto *n = okno.findChild<NarzedziaCss *>(QStringLiteral("NarzedziaCss"),
                                                 Qt::FindDirectChildrenOnly))
        return *n;
    return *new NarzedziaCss(okno);
}

void zarejestruj_css(TForm1 &okno)
{
    narzedzia_css(okno);
    TForm1 *o = &okno;
    rejestr_okien(okno).zglos_okno(29, [o] { return new TForm29(*o); });

    for (const QString &obsluga : css::obslugi_polecen_css()) {
        QString numer = obsluga;
        numer.remove(QStringLiteral("MenuItem")).remove(QStringLiteral("Click"));
        const QString slad = QStringLiteral("1:") + numer;
        okno.rejestr.dodaj(obsluga, [o, obsluga, slad](QObject *) {
            o->slad(slad);
            css::wykonaj_polecenie_css(*o, obsluga);
        });
    }
    okno.rejestr.dodaj(QStringLiteral("MenuItem262Click"), [o](QObject *) { MenuItem262Click(*o); });
}
