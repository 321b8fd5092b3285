/*
 * Binds the handler names of the help menu to code that opens pages, mail and dialogs.
 * zarejestruj_pomoc fills the window's handler registry: one closure for each row of STRONY, then
 * the handlers written out as functions. Page commands and the mail command go through
 * otworz_adres, and a false result from it becomes an error box. The two report commands first
 * show a notice and go on only after a Yes, which they read back from a field of the main window.
 */
#include "Pomoc.h"

#include "Skalowanie.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit7.h"
#include "Uruchamianie.h"

#include <QDesktopServices>
#include <QUrl>

#include <dialogi.h>
#include <komunikat.h>
#include <orvo.h>

namespace marlune {

namespace {

// A row belongs with the entry of SLADY_STRON at the same index, so adding, removing or moving a
// row means doing the same there. The second column is the name the row is registered under.
const StronaPomocy STRONY[] = {
    {"MenuItem2", "MenuItem2Click", "https://www.w3schools.com/html/"},
    {"MenuItem21", "MenuItem21Click", "https://www.kurshtml.edu.pl/"},
    {"MenuItem22", "MenuItem22Click", "https://www.w3schools.com/html/html_xhtml.asp"},
    {"MenuItem186", "MenuItem186Click", "https://www.w3schools.com/css/"},
    {"MenuItem239", "MenuItem239Click", "https://www.w3schools.com/js/"},
    {"MenuItem368", "MenuItem368Click", "https://www.w3schools.com/php/"},
    {"MenuItem469", "MenuItem469Click", "https://www.w3schools.com/mysql/"},
    {"MenuItem470", "MenuItem470Click", "https://developer.mozilla.org/pl/docs/Learn"},
    {"MenuItem471", "MenuItem471Click", "https://www.php.net/manual/pl/"},
    {"MenuItem1038", "MenuItem1038Click", "https://css-tricks.com/"},
};

// Trail ids of the page commands, in the order of STRONY.
const char *const SLADY_STRON[] = {"1:852", "1:853", "1:854", "1:855", "1:856",
                                   "1:857", "1:858", "1:859", "1:860", "1:861"};

void otworz_strone(TForm1 &okno, const char *adres)
{
    if (!otworz_adres(QString::fromLatin1(adres)))
        pokaz_komunikat(&okno, KOMUNIKAT_BRAK_PRZEGLADARKI, TYTUL_APLIKACJI,
                        platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

std::span<const StronaPomocy> strony_pomocy_online()
{
    return STRONY;
}

QString adres_poczty_do_autora()
{
    // The spaces are escaped before the address is put in front, so the replacement touches the
    // subject alone.
    QString temat = QStringLiteral("?subject=Edytor Marlune ") + WERSJA_PROGRAMU;
    temat.replace(QLatin1Char(' '), QLatin1String("%20"));
    return QStringLiteral("mailto:") + QString::fromUtf8(Moj_adres_email()) + temat;
}

bool otworz_adres(const QString &adres)
{
    // True means that the desktop accepted the request; the program it starts may still fail to
    // show the address.
    return QDesktopServices::openUrl(QUrl(adres, QUrl::TolerantMode));
}

void MenuItem607Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:862"));
    TForm7 *f = Form7(okno);
    if (!f)
        return;
    okno.nadawca_pomocy = &okno;
    // Height and text are set on each run of the command, before the dialog is shown, so the FAQ
    // does not depend on what the form held earlier.
    f->ustaw_wysokosc(WYSOKOSC_FAQ);
    f->ustaw_tekst(PODPIS_FAQ, tekst_faq());
    platform::wykonaj_dialog(f);
}

void MenuItem112Click(TForm1 &okno, QObject *)
{
    // The answer is stored in the window and stays there after the handler returns. Anything but
    // Yes, closing the box included, ends the command.
    okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, UWAGA_ZGLOSZENIE_BLEDU, TYTUL_APLIKACJI,
                                                platform::MB_YESNO | platform::MB_ICONINFORMATION);
    if (okno.odpowiedz_komunikatu != platform::IDYES)
        return;
    // The byte arrays made by toUtf8 are temporaries that live until this call returns; their
    // pointers must not be kept any longer.
    Zglaszanie_bledu_h(TYTUL_APLIKACJI.toUtf8().constData(), WERSJA_PROGRAMU.toUtf8().constData(), "", &okno, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void MenuItem488Click(TForm1 &okno, QObject *)
{
    okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, UWAGA_ZGLOSZENIE_PROPOZYCJI,
                                                TYTUL_APLIKACJI,
                                                platform::MB_YESNO | platform::MB_ICONINFORMATION);
    if (okno.odpowiedz_komunikatu != platform::IDYES)
        return;
    Zglaszanie_propozycji_h(TYTUL_APLIKACJI.toUtf8().constData(), WERSJA_PROGRAMU.toUtf8().constData(),
                            &okno);
}

void MenuItem596Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:863"));
    if (!otworz_adres(adres_poczty_do_autora()))
        pokaz_komunikat(&okno, KOMUNIKAT_BRAK_POCZTY, TYTUL_APLIKACJI,
                        platform::MB_OK | platform::MB_ICONERROR);
}

void MenuItem281Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:864"));
    Wyswietl_ChangeLog_h(TYTUL_APLIKACJI.toUtf8().constData(), WERSJA_PROGRAMU.toUtf8().constData(),
                         &okno);
}

void MenuItem216Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:865"));
    if (TForm2 *f = Form2(okno))
        platform::wykonaj_dialog(f);
}

void zarejestruj_pomoc(TForm1 &okno)
{
    // The closures hold this bare pointer, so none of them may run once the window is destroyed.
    TForm1 *o = &okno;
    for (std::size_t i = 0; i < std::size(STRONY); ++i) {
        // The address is a string literal and lives as long as the program, so capturing the
        // pointer is enough. Row 0, for example, binds MenuItem2Click to trail 1:852 and the HTML
        // course.
        const char *adres = STRONY[i].adres;
        const QString slad = QString::fromLatin1(SLADY_STRON[i]);
        okno.rejestr.dodaj(QString::fromLatin1(STRONY[i].obsluga), [o, adres, slad](QObject *) {
            // The trail is left first, so it is recorded even when no browser starts.
            o->slad(slad);
            otworz_strone(*o, adres);
        });
    }
    okno.rejestr.dodaj(QStringLiteral("MenuItem607Click"), [o](QObject *n) { MenuItem607Click(*o, n); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem112Click"), [o](QObject *n) { MenuItem112Click(*o, n); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem488Click"), [o](QObject *n) { MenuItem488Click(*o, n); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem596Click"), [o](QObject *n) { MenuItem596Click(*o, n); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem281Click"), [o](QObject *n) { MenuItem281Click(*o, n); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem216Click"), [o](QObject *n) { MenuItem216Click(*o, n); });
}

} // namespace marlune
