// The check for a newer version against the update file on the author's site.
#include "orvo_wewn.h"

#include "komunikat.h"
#include "siec.h"

#include <QElapsedTimer>
#include <QUrl>

#include <atomic>

namespace orvo {
namespace {

// The next dotted part of `reszta` (consumed), as its low 16 bits; an
// exhausted text gives 0.
std::optional<quint16> nastepna_czesc(QByteArray &reszta)
{
    // Running out is no error: "5" compares as 5.0.0.0. A trailing dot ends the same way, since
    // cutting "5." leaves an empty rest, while "5..1" has an empty part and is refused below.
    if (reszta.isEmpty())
        return quint16(0);
    const qsizetype kropka = reszta.indexOf('.');
    const QByteArray czesc = kropka < 0 ? reszta : reszta.left(kropka);
    reszta = kropka < 0 ? QByteArray() : reszta.mid(kropka + 1);
    if (czesc.isEmpty())
        return std::nullopt;
    quint32 liczba = 0;
    for (const char c : czesc) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Masking at each digit keeps the sum below 655360, so no run of digits can overflow;
        // 70000 goes through 7000 to 70000 - 65536 = 4464.
        liczba = (liczba * 10 + quint32(c - '0')) & 0xFFFF;
    }
    return quint16(liczba);
}

const char *const niepewne = "Nie można ustalić, czy jest dostępna nowsza wersja programu.";
const char *const jest_nowsza = "Jest dostępna nowsza wersja programu.\r\n\r\n";
const char *const jak_wylaczyc =
    "\r\n\r\nAby wyłączyć wyświetlanie powiadomień o wykryciu nowszych wersji programu, ";

QByteArray wskazowka_wylaczenia(const QByteArray &program)
{
    if (program == "Marlune")
        return "kliknij menu \"Ustawienia i opcje edytora\" -> \"Ustawienia edytora\" i odznacz "
               "opcję \"Automatyczne powiadomienie o nowej wersji programu\".";
    return "kliknij menu \"Opcje\" -> \"Automatyczne powiadomienie o nowej wersji programu\".";
}

// Only a web page may be opened from the downloaded file.
bool adres_strony_www(const QByteArray &adres)
{
    const QUrl url(QString::fromUtf8(adres), QUrl::StrictMode);
    const QString schemat = url.scheme().toLower();
    return url.isValid() && (schemat == "http" || schemat == "https") && !url.host().isEmpty();
}

// ok tells just that the file was downloaded; wersja and adres can still be empty when it has no
// entry for the program.
struct Pobrane {
    bool ok = false;
    QByteArray wersja;
    QByteArray adres;
};

// zegar is the caller's and already running, so time spent before the download counts against the
// limit: after 200 ms, 3800 are left.
Pobrane pobierz_wpis(const QByteArray &program, const QElapsedTimer &zegar)
{
    Pobrane p;
    platform::ZapytanieHttp z;
    z.adres = QString::fromUtf8(korzen_strony() + plik_aktualizacji);
    // Past the limit nothing would be shown anyway, so stop waiting there.
    const int zostalo = int(qMax<qint64>(1, limit_sprawdzenia_ms - zegar.elapsed()));
    z.limit_polaczenia_ms = zostalo;
    z.limit_calkowity_ms = zostalo;
    z.limit_rozmiaru = najwiekszy_plik_aktualizacji;
    // In a program of its own: the editor runs for hours, and libcurl with
    // its TLS stacks would stay mapped all that time for one small file.
    const platform::OdpowiedzHttp o = platform::pobierz_http_osobno(z);
    // An error page is no update file, whatever its body says.
    if (!o.ok || o.status >= 400)
        return p;
    const PlikIni ini(o.tresc);
    p.ok = true;
    p.wersja = ini.wartosc(program, "version");
    p.adres = ini.wartosc(program, "url");
    return p;
}

} // namespace

std::optional<bool> czy_nowsza_wersja(QByteArray opublikowana, QByteArray wlasna)
{
    // The first unequal pair decides and the rest stays unread: 5.10 against 5.9.x is newer at 10
    // > 9, though x is no number. Four equal pairs give false.
    for (int i = 0; i < 4; ++i) {
        const auto r = nastepna_czesc(opublikowana);
        if (!r)
            return std::nullopt;
        const auto l = nastepna_czesc(wlasna);
        if (!l)
            return std::nullopt;
        if (*r != *l)
            return *r > *l;
    }
    return false;
}

bool sprawdz_nowa_wersje(const char *program_c, const char *wersja_c, OrvoWindow okno,
                         bool automatyczne, OrvoBool *brak_odpowiedzi)
{
    using namespace platform;
    QElapsedTimer zegar; // monotonic: a clock set back cannot stretch the limit
    zegar.start();
    // Whole seconds, cut down: after the download 3999 ms gives 3 and a box may still appear, 4000
    // gives 4 and it may not, in step with limit_sprawdzenia_ms.
    auto sekundy = [&] { return zegar.elapsed() / 1000; };

    OrvoBool wlasna_flaga = 1;
    // The caller's timer reads this byte on another thread.
    std::atomic_ref<OrvoBool> flaga(brak_odpowiedzi ? *brak_odpowiedzi : wlasna_flaga);
    const QByteArray program = tekst(program_c);
    auto zapytaj = [&](const QByteArray &tresc, unsigned flagi) {
        // Cleared before the box opens, because pokaz returns the button and so comes back after
        // the user's answer. Paths that end without a box leave the byte as it was.
        flaga.store(0);
        return pokaz(okno, tresc, program, flagi);
    };

    bool przenosna = false;
    const QByteArray v = wersja_bez_portable(tekst(wersja_c), &przenosna);
    const QByteArray wskazowka = wskazowka_wylaczenia(program);
    const Etap etap = etap_wersji(v);
    const bool testowa = etap != Etap::finalna;
    // By hand, a test build is turned away before any download, so below this point testowa
    // implies automatyczne.
    if (testowa && !automatyczne) {
        zapytaj(komunikat_etapu(etap), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QByteArray l = v;
    if (testowa) {
        // The number is what stands before the first space: "5.2 beta" gives 5.2. Without a space
        // l is empty and compares as 0.0.0.0.
        const qsizetype odstep = v.indexOf(' ');
        l = odstep < 0 ? QByteArray() : v.left(odstep);
    }

    const Pobrane wpis = pobierz_wpis(program, zegar);
    // An automatic check whose download failed passes this test and ends silently further down, at
    // the late or the empty version test.
    if (!wpis.ok && !automatyczne) {
        if (sekundy() <= 3)
            zapytaj(niepewne, MB_OK | MB_ICONERROR);
        return false;
    }
    if (sekundy() > 3)
        return false;
    const QByteArray &r = wpis.wersja;
    if (r.isEmpty()) {
        if (!automatyczne)
            zapytaj(niepewne, MB_OK | MB_ICONERROR);
        return false;
    }

    // Gives true whichever button is pressed. The address comes from the downloaded file, hence
    // the check before it is opened.
    auto pytanie_o_finalna = [&] {
        const int odp = zapytaj(
            "Posiadasz obecnie wersję testową programu.\r\n"
            "Dostępna jest finalna wersja tej aplikacji.\r\n"
            "Czy chcesz przejść na stronę internetową autora programu i pobrać finalną wersję?"
            "\r\n\r\n"
            "UWAGA. Przed instalacją wersji finalnej należy odinstalować obecnie posiadaną "
            "wersję testową.",
            MB_YESNO | MB_ICONINFORMATION);
        if (odp == IDYES && adres_strony_www(wpis.adres))
            otworz_strone(wpis.adres);
        return true;
    };
    // Must come before the comparison by number: 5.2 beta against a published 5.2 would be equal
    // there and end as not newer.
    if (testowa && l == r)
        return pytanie_o_finalna();

    const std::optional<bool> nowsza = czy_nowsza_wersja(r, l);
    if (!nowsza) {
        if (!automatyczne)
            zapytaj(niepewne, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!*nowsza) {
        if (!automatyczne)
            zapytaj("Posiadasz najnowszą wersję programu.", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (testowa)
        return pytanie_o_finalna();

    const QByteArray dopisek = automatyczne ? jak_wylaczyc + wskazowka : QByteArray();
    // A copy that is not portable opens no page here; a Yes goes back to the caller as true.
    if (!przenosna)
        return zapytaj(jest_nowsza + QByteArray("Czy chcesz zaktualizować program?") + dopisek,
                       MB_YESNO | MB_ICONINFORMATION)
               == IDYES;
    const int odp = zapytaj(jest_nowsza
                                + QByteArray("Czy chcesz teraz wyświetlić stronę internetową "
                                             "autora programu, na której będziesz mógł/mogła "
                                             "pobrać najnowszą wersję tej aplikacji?")
                                + dopisek,
                            MB_YESNO | MB_ICONINFORMATION);
    // The portable copy returns false even after a Yes, so the caller cannot take it for consent
    // to update. v has lost the suffix: "5.2 portable" gives ver=5.2.
    if (odp == IDYES)
        otworz_strone(korzen_strony() + "/moje_programy.php?action=update&sid=1&ver=" + v + "#e15");
    return false;
}

} // namespace orvo
