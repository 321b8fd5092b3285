// Form43, "Zmiana nazwy pliku" (or a session's name).
#include "Unit43.h"
#include "shell/Przyciski.h"
#include "shell/Funkcje.h"

#include "shell/Unit1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <komunikat.h>

namespace {

// Works on its own copy and changes only a to z, so "Auto" becomes "AUTO" while Polish letters
// stay as they are. That is enough for the reserved names it is compared with, which are plain
// ASCII.
QString ascii_wielkie(QString tekst)
{
    for (QChar &c : tekst)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return tekst;
}

bool znak_nazwy_sesji(char32_t znak)
{
    // Raised to upper case first, so the list below needs only capitals: "ą" is looked up as "Ą".
    const char32_t w = QChar::toUpper(znak);
    if ((w >= U'A' && w <= U'Z') || (w >= U'0' && w <= U'9'))
        return true;
    return QStringView(u" .()-:ĄĆĘŃÓŻŹŁŚ").contains(QString::fromUcs4(&w, 1));
}

} // namespace

TForm43::TForm43(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form43"));
    setWindowTitle(TYTUL_PLIKU);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Nowa nazwa pliku"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(254);
    Edit1->setMinimumWidth(320);
    Label1->setBuddy(Edit1);
    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("OK"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Anuluj"));

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    uklad->addWidget(Edit1);
    uklad->addLayout(marlune::rzad_przyciskow({Button1, Button2}));
    // The layout holds the dialog at its size hint, so it follows a longer or shorter prompt set
    // by przygotuj().
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    // Must come after the label and the edit are created, since it writes to both.
    przygotuj(Nazywane::Plik, TYTUL_PLIKU, QStringLiteral("Nowa nazwa pliku"), 254, QString());
    connect(Button1, &QPushButton::clicked, this, &TForm43::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm43::Button2Click);
}

void TForm43::przygotuj(Nazywane co, const QString &tytul, const QString &etykieta, int maks_dlugosc,
                        const QString &tekst)
{
    nazywane_ = co;
    setWindowTitle(tytul);
    Label1->setText(etykieta);
    Edit1->setAccessibleName(etykieta);
    // The limit goes in before the text: a starting text longer than the new limit is cut to it,
    // and the limit of an earlier use does not cut this one.
    Edit1->setMaxLength(maks_dlugosc);
    Edit1->setText(tekst);
}

void TForm43::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm43::FormShow()
{
    okno_.slad(QStringLiteral("43:4"));
    // Every showing starts as cancelled, so Escape, the close button and "Anuluj" need not set
    // anything; only an accepted name clears it.
    okno_anulowane = true;
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm43::Button2Click()
{
    okno_.slad(QStringLiteral("43:3"));
    reject();
}

bool TForm43::poprawna_nazwa_pliku(const QString &nazwa)
{
    okno_.slad(QStringLiteral("43:1"));
    if (nazwa.isEmpty())
        return false;
    for (const QChar c : nazwa)
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

// Keeps the answer in the window, as the replace question does, and returns the focus to the edit
// so that the name can be corrected in the open dialog.
void TForm43::odmow(const QString &komunikat)
{
    okno_.odpowiedz_komunikatu = pokaz_komunikat(this, komunikat, QStringLiteral("Marlune"),
                                                 platform::MB_OK | platform::MB_ICONERROR);
    Edit1->setFocus();
}

bool TForm43::sprawdz_nazwe_pliku(const QString &tekst)
{
    // The trimmed text serves this test only; the later checks get the name as typed.
    if (marlune::przytnij(tekst).isEmpty()) {
        odmow(QStringLiteral("Nie podano nazwy pliku."));
        return false;
    }
    // Only the whole name is reserved, in any case: "bez nazwy" is refused, "bez nazwy.html" is
    // not.
    if (ascii_wielkie(tekst) == QLatin1String("BEZ NAZWY")) {
        odmow(QStringLiteral("Nieprawidłowa nazwa pliku."));
        return false;
    }
    if (!poprawna_nazwa_pliku(tekst)) {
        odmow(QStringLiteral("Nieprawidłowa nazwa pliku.\r\nNazwa pliku nie może zawierać znaków: "
                             "\\ / : * ? \" < > |"));
        return false;
    }
    return true;
}

bool TForm43::sprawdz_nazwe_sesji(const QString &tekst)
{
    if (marlune::przytnij(tekst).isEmpty()) {
        odmow(QStringLiteral("Nie podano nazwy sesji."));
        return false;
    }
    if (ascii_wielkie(tekst) == QLatin1String("AUTO")) {
        odmow(QStringLiteral("Nazwa \"auto\" jest zastrzeżona dla sesji tworzonej automatycznie "
                             "podczas zamykania programu.\r\nProszę podać inną nazwę."));
        return false;
    }
    // With no supplier installed the list is empty and no name counts as taken.
    const QStringList nazwy = nazwy_sesji ? nazwy_sesji() : QStringList();
    // Names past the first twenty are not compared.
    for (qsizetype k = 0; k < nazwy.size() && k < 20; ++k) {
        if (nazwy.at(k).compare(tekst, Qt::CaseInsensitive) != 0)
            continue;
        if (nazywane_ == Nazywane::ZmienianaSesja) {
            odmow(QStringLiteral("Sesja o takiej nazwie już istnieje.\r\nProszę podać inną nazwę."));
            return false;
        }
        okno_.odpowiedz_komunikatu = pokaz_komunikat(
            this, QStringLiteral("Sesja o takiej nazwie już istnieje.\r\nCzy chcesz ją zastąpić?"),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
        // "Tak" only lets the checks go on: nothing is replaced here, and the characters of the
        // name are still to be checked.
        if (okno_.odpowiedz_komunikatu != platform::IDYES) {
            Edit1->setFocus();
            return false;
        }
    }
    // Goes by whole code points, so a character outside the basic plane, two units in a QString,
    // is tested once and shown whole in the message.
    for (const char32_t znak : tekst.toUcs4()) {
        if (!znak_nazwy_sesji(znak)) {
            odmow(QStringLiteral("Nazwa sesji nie może zawierać znaku '") + QString::fromUcs4(&znak, 1)
                  + QStringLiteral("'."));
            return false;
        }
    }
    return true;
}

bool TForm43::sprawdz_nazwe(const QString &tekst)
{
    // Both session kinds share one check, which tells them apart only when the name is taken.
    return nazywane_ == Nazywane::Plik ? sprawdz_nazwe_pliku(tekst) : sprawdz_nazwe_sesji(tekst);
}

void TForm43::Button1Click()
{
    okno_.slad(QStringLiteral("43:2"));
    // A refused name has already been reported, so the dialog just stays open, still marked as
    // cancelled.
    if (!sprawdz_nazwe(Edit1->text()))
        return;
    // Cleared before accept(), so that it is right by the time the dialog ends and its caller
    // reads it.
    okno_anulowane = false;
    accept();
}
