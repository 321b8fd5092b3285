/*
 * Builds the parts the wizard dialogs are made of: a fixed-size dialog frame and a file-name field
 * with a browse button. A derived dialog lays out its fields with etykieta, adds the foot row with
 * przyciski and sets the tab order with kolejnosc; blad reports a wrong field. In the file field a
 * click runs wybierz, which builds the request, shows the file dialog and passes the choice
 * through OnAcceptFileName before the text changes.
 */
#include "OknoKreatora.h"

#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

TFileNameEdit::TFileNameEdit(QWidget *parent, const char *nazwa, const QString &podpis)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(nazwa));
    Edit = new QLineEdit(this);
    // The inner widgets take their names from the outer one: "FileNameEdit1" gives
    // "FileNameEdit1_pole" and "FileNameEdit1_przycisk".
    Edit->setObjectName(QString::fromLatin1(nazwa) + QStringLiteral("_pole"));
    Edit->setAccessibleName(podpis);
    Przycisk = new QToolButton(this);
    Przycisk->setObjectName(QString::fromLatin1(nazwa) + QStringLiteral("_przycisk"));
    Przycisk->setText(QStringLiteral("..."));
    Przycisk->setToolTip(QStringLiteral("Wybierz plik"));
    Przycisk->setAccessibleName(QStringLiteral("Wybierz plik: ") + podpis);
    auto *rzad = new QHBoxLayout(this);
    rzad->setContentsMargins(0, 0, 0, 0);
    rzad->setSpacing(2);
    rzad->addWidget(Edit, 1);
    rzad->addWidget(Przycisk);
    // Focus given to the whole widget lands in the edit box; OknoKreatora::blad relies on this.
    setFocusProxy(Edit);
    connect(Przycisk, &QToolButton::clicked, this, &TFileNameEdit::wybierz);
}

QString TFileNameEdit::text() const
{
    return Edit->text();
}

void TFileNameEdit::setText(const QString &tekst)
{
    Edit->setText(tekst);
}

void TFileNameEdit::clear()
{
    Edit->clear();
}

void TFileNameEdit::selectAll()
{
    Edit->selectAll();
}

platform::ZapytanieOPlik TFileNameEdit::zapytanie() const
{
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Otworz;
    z.tytul = DialogTitle;
    z.filtr = Filter;
    z.indeks_filtra = FilterIndex;
    z.folder = InitialDir;
    return z;
}

void TFileNameEdit::wybierz()
{
    const platform::WyborPliku w = platform::wybierz_plik(window(), zapytanie());
    // A cancelled dialog changes neither the text nor the filter entry.
    if (!w.ok || w.pliki.isEmpty())
        return;
    // Stored before the hook runs, so the filter choice stays even if the hook turns the file
    // down.
    FilterIndex = w.indeks_filtra;
    const QString nazwa = OnAcceptFileName ? OnAcceptFileName(w.pliki.first()) : w.pliki.first();
    if (!nazwa.isEmpty())
        setText(nazwa);
}

OknoKreatora::OknoKreatora(TForm1 &o, const char *nazwa, const QString &podpis)
    : QDialog(&o), okno(o)
{
    setObjectName(QString::fromLatin1(nazwa));
    setWindowTitle(podpis);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Skips the first four characters of the name: "Form10" gives 10, which slad puts before the
    // colon. A rest that is not a number gives 0.
    jednostka_ = QString::fromLatin1(nazwa).mid(4).toInt();
}

QLabel *OknoKreatora::etykieta(const QString &podpis, QWidget *pole)
{
    auto *l = new QLabel(podpis, this);
    l->setBuddy(pole);
    // A name the field already has is kept.
    if (pole->accessibleName().isEmpty())
        pole->setAccessibleName(QString(podpis).remove(QLatin1Char('&')));
    return l;
}

void OknoKreatora::blad(const QString &tekst, QWidget *pole)
{
    pokaz_komunikat(this, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    // The message has closed by now, so the selection and focus stay. TFileNameEdit is no
    // QLineEdit and needs its own cast; other widgets get just the focus, and a null `pole` gets
    // nothing.
    if (auto *e = qobject_cast<QLineEdit *>(pole))
        e->selectAll();
    else if (auto *f = qobject_cast<TFileNameEdit *>(pole))
        f->selectAll();
    if (pole)
        pole->setFocus();
}

void OknoKreatora::przyciski(QGridLayout *siatka, int wiersz, int kolumny)
{
    Button1_ = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2_ = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    // Only "Zamknij" is connected here; `Button1_` gets no handler in this method.
    connect(Button2_, &QPushButton::clicked, this, &QDialog::reject);
    siatka->addLayout(marlune::rzad_przyciskow({Button1_, Button2_}), wiersz, 0, 1, kolumny);
    siatka->setSizeConstraint(QLayout::SetFixedSize);
}

void OknoKreatora::kolejnosc(std::initializer_list<QWidget *> pola)
{
    QWidget *poprzednie = nullptr;
    for (QWidget *p : pola) {
        // Fields are linked in pairs: for A, B, C the calls are A-B and B-C.
        if (poprzednie)
            setTabOrder(poprzednie, p);
        poprzednie = p;
    }
}

void OknoKreatora::slad(int nr)
{
    okno.slad(QStringLiteral("%1:%2").arg(jednostka_).arg(nr));
}
