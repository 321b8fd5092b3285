// The bug-report page, the error dialog that offers it, and the change-log
// and suggestion pages.
#include "orvo_wewn.h"

#include "komunikat.h"

#include <cstring>

namespace orvo {

// Works on bytes, not characters, so multi-byte text comes out as one group per byte: the bytes C5
// BC become "%C5%BC". Control bytes, the space, bytes from 127 up and the listed signs are
// encoded; letters, digits and signs such as '-' or '.' pass through unchanged.
QByteArray koduj_element_url(const QByteArray &tekst)
{
    static constexpr char cyfry[] = "0123456789ABCDEF";
    static constexpr char zastrzezone[] = "\"#%&+/:;<=>?@[\\]^`{|}";
    QByteArray wynik;
    // One input byte gives at most three output bytes, so the loop never has to grow the buffer.
    wynik.reserve(tekst.size() * 3);
    for (const char znak : tekst) {
        // Plain char may be signed; without the cast byte C5 would be negative and b >> 4 would
        // index before the start of cyfry.
        const auto b = static_cast<unsigned char>(znak);
        if (b <= 32 || b >= 127 || std::strchr(zastrzezone, znak)) {
            wynik += '%';
            wynik += cyfry[b >> 4];
            wynik += cyfry[b & 0xF];
        } else if (znak == '$') {
            wynik += "%24";
        } else {
            wynik += znak;
        }
    }
    return wynik;
}

QByteArray kod_windows(int glowna, int poboczna, int kompilacja, bool platforma_nt)
{
    switch (glowna) {
    case 3:
        return platforma_nt ? "5" : "n";
    case 4:
        if (poboczna == 0)
            return platforma_nt ? "5" : "1";
        if (poboczna == 10)
            return "2";
        if (poboczna == 90)
            return "3";
        return "n";
    case 5:
        switch (poboczna) {
        case 0: return "4";
        case 1: return "6";
        case 2: return "7";
        default: return "n";
        }
    case 6:
        switch (poboczna) {
        // Build 6001 exactly gives "9"; another 6.0 build gives "8".
        case 0: return kompilacja == 6001 ? "9" : "8";
        case 1: return "10";
        case 2: return "11";
        case 3: return "12";
        case 4: return "13";
        default: return "n";
        }
    // 10.0 shares the code "13" with 6.4, and a minor number other than 0 is unknown.
    case 10:
        return poboczna == 0 ? "13" : "n";
    default:
        return "n";
    }
}

// A constant: the same "n" that kod_windows() gives for an unlisted version.
QByteArray kod_systemu()
{
    return "n";
}

// One empty address makes the whole set incomplete. Callers then leave the addresses out
// altogether instead of showing part of them.
bool AdresyDiagnostyczne::komplet() const
{
    for (const auto &x : a)
        if (x.isEmpty())
            return false;
    return true;
}

// Does not look for empty entries, which would leave ", , " in the text, so callers ask komplet()
// first.
QByteArray AdresyDiagnostyczne::polaczone() const
{
    QByteArray wynik;
    for (int i = 0; i < 10; ++i) {
        if (i)
            wynik += ", ";
        wynik += a[i];
    }
    return wynik;
}

// Of the parts joined here, the report alone is encoded on the spot; the version goes in as it was
// given. An empty report leaves out the "&t=" parameter.
QByteArray adres_zgloszenia_bledu(const QByteArray &program, const QByteArray &wersja,
                                  const QByteArray &raport, const AdresyDiagnostyczne &adresy)
{
    QByteArray adres = korzen_strony() + "/zgloszenie_bledu.php?sid="
                       + sid_programu(program.constData()) + "&ver=" + wersja
                       + "&os=" + kod_systemu();
    if (!raport.isEmpty())
        adres += "&t=" + koduj_element_url(raport);
    // Joined as it is: the site reads it as the rest of the last value.
    if (adresy.komplet())
        adres += " (adresy diagnostyczne: " + adresy.polaczone() + ")";
    return adres;
}

// An alpha version gets an information box and no page is opened. Otherwise the report page is
// opened, with the window and program name passed on for a message if that fails.
void zglos_blad(const char *program, const char *wersja, const char *raport, OrvoWindow okno,
                const AdresyDiagnostyczne &adresy)
{
    const QByteArray nazwa = tekst(program);
    const QByteArray w = tekst(wersja);
    if (wersja_alfa(w)) {
        pokaz(okno, komunikat_etapu(Etap::alfa), nazwa,
              platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    otworz_strone_lub_zglos(adres_zgloszenia_bledu(nazwa, w, tekst(raport), adresy), okno, nazwa);
}

// Shows two boxes in order: the error, which outside alpha versions also asks about sending a
// report, and then the warning to save data. The warning follows whatever the user answered.
void obsluz_blad(const char *program, const char *wersja, const char *komunikat,
                 OrvoWindow okno, const AdresyDiagnostyczne &adresy)
{
    using namespace platform;
    const QByteArray nazwa = tekst(program);
    const QByteArray blad = "Wystąpił błąd: " + tekst(komunikat);
    // Tested before asking, because zglos_blad() turns alpha versions away and the user would
    // agree to something that is then refused.
    if (wersja_alfa(tekst(wersja))) {
        pokaz(okno, blad, nazwa, MB_OK | MB_ICONERROR);
    } else {
        QByteArray pytanie = blad;
        if (adresy.komplet())
            pytanie += "\r\nAdresy diagnostyczne: " + adresy.polaczone();
        pytanie += "\r\n\r\nCzy chcesz wysłać zgłoszenie błędu do autora programu?";
        // Passes the bare message, without the "Wystąpił błąd" prefix or the addresses, since
        // zglos_blad() adds the addresses to the link itself.
        if (pokaz(okno, pytanie, nazwa, MB_YESNO | MB_ICONERROR) == IDYES)
            zglos_blad(program, wersja, komunikat, okno, adresy);
    }
    pokaz(okno,
          "Z powodu wystąpienia błędu, program może działać niestabilnie, zawiesić się lub nawet "
          "nieoczekiwanie zakończyć.\r\n\r\n"
          "Zalecane jest, jeśli to możliwe, natychmiastowe zapisanie wszelkich ważnych danych i "
          "zamknięcie programu.",
          nazwa, MB_OK | MB_ICONWARNING);
}

// Collects a reason for refusing in odmowa and opens the page when none was found. Version 1.0 is
// refused first, then alpha, beta and RC versions.
void pokaz_rejestr_zmian(const char *program, const char *wersja, OrvoWindow okno)
{
    const QByteArray nazwa = tekst(program);
    const QByteArray v = wersja_bez_portable(tekst(wersja));
    QByteArray odmowa;
    // Compared as text, so "1.0.0" does not match and goes on to the stage check.
    if (v == "1.0") {
        odmowa = "Rejestr zmian (ChangeLog) nie jest dostępny w pierwszej wersji programu.";
    } else {
        switch (etap_wersji(v)) {
        case Etap::alfa:
            odmowa = "Rejestr zmian (ChangeLog) nie jest dostępny w wersji alfa programu.";
            break;
        case Etap::beta:
            odmowa = "Rejestr zmian (ChangeLog) nie jest dostępny w wersji beta programu.";
            break;
        case Etap::rc:
            odmowa = "Rejestr zmian (ChangeLog) nie jest dostępny w wersji RC programu.";
            break;
        case Etap::finalna:
            break;
        }
    }
    if (!odmowa.isEmpty()) {
        pokaz(okno, odmowa, nazwa, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The program and version stand after '#', in the fragment, which a browser keeps to itself:
    // the server gets a request for changelog.php and the page has to use the rest.
    otworz_strone_lub_zglos(korzen_strony() + "/changelog.php#sid" + sid_programu(program)
                                + "_ver" + v,
                            okno, nazwa);
}

// Has no stage check, so alpha and beta versions can send suggestions too.
void zglos_propozycje(const char *program, const char *wersja, OrvoWindow okno)
{
    const QByteArray nazwa = tekst(program);
    otworz_strone_lub_zglos(korzen_strony() + "/zgloszenie_propozycji.php?sid="
                                + sid_programu(program) + "&ver=" + tekst(wersja),
                            okno, nazwa);
}

} // namespace orvo
