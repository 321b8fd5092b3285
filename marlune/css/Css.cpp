/*
 * Ties the CSS tools to a main window. zarejestruj_css fetches the window's NarzedziaCss, gives
 * the window registry factories for dialogs 22, 29 and 52, fills the property list and enters
 * handlers by name in okno.rejestr, then connects the widgets of the ids and classes tab. The
 * state object is a direct child of the window, found again by its object name, so repeated calls
 * for one window share one object.
 */
#include "Css.h"

#include "Identyfikatory.h"
#include "Katalog.h"
#include "PoleceniaCss.h"
#include "Unit22.h"
#include "Unit29.h"
#include "Unit52.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

// The window is the QObject parent and so deletes this object. narzedzia_css searches by the name
// set here; the two strings must stay equal.
NarzedziaCss::NarzedziaCss(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("NarzedziaCss"));
}

TForm22 *NarzedziaCss::Form22()
{
    // The cast is unchecked: it relies on zarejestruj_css registering a TForm22 under number 22.
    return static_cast<TForm22 *>(rejestr_okien(okno).formularz(22));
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
    NarzedziaCss &n = narzedzia_css(okno);
    TForm1 *o = &okno;
    rejestr_okien(okno).zglos_okno(22, [o] { return new TForm22(*o); });
    rejestr_okien(okno).zglos_okno(29, [o] { return new TForm29(*o); });
    rejestr_okien(okno).zglos_okno(52, [o] { return new TForm52(*o); });

    // The property list of the "Style CSS" tab: the catalogue's keys.
    okno.ListBox9->clear();
    okno.ListBox9->addItems(css::klucze_wlasciwosci());
    n.podlacz_zakladke();

    // A handler called MenuItem262Click would leave the trace "1:262". The lambda copies the
    // strings, since it runs long after the loop variables are gone.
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
    okno.rejestr.dodaj(QStringLiteral("MenuItem593Click"), [o](QObject *) { MenuItem593Click(*o); });

    // Ids and classes: the documents code runs these two by name.
    okno.rejestr.dodaj(QStringLiteral("odswiez_liste_plikow_xhtml_dla_css"),
                       [o](QObject *) { css::odswiez_liste_plikow_xhtml_dla_css(*o); });
    okno.rejestr.dodaj(QStringLiteral("BitBtn2Click"),
                       [o](QObject *nadawca) { css::BitBtn2Click(*o, nadawca); });
    QObject::connect(okno.BitBtn2, &QPushButton::clicked, &n,
                     [o] { css::BitBtn2Click(*o, o->BitBtn2); });
    // activated comes from the user's choice, not from code that refills the combo.
    QObject::connect(okno.ComboBox3, &QComboBox::activated, &n, [o] { css::ComboBox3Change(*o); });
    okno.ComboBox3->setAccessibleName(QStringLiteral("Plik (X)HTML"));
    for (QListWidget *l : {okno.ListBox3, okno.ListBox4})
        l->setUniformItemSizes(true);
    okno.StaticText1->setTextFormat(Qt::PlainText);
    okno.StaticText1->setText(css::instrukcja_identyfikatorow());
}
