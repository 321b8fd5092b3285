#include "PlikPrzyKursorze.h"

#include "Dokumenty.h"
#include "OstatniKatalog.h"
#include "shell/Unit1.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabWidget>

#include <komunikat.h>

using namespace marlune;

namespace marlune {

// Slash, backslash, dot, colon and percent are not in the set, so a path or an address comes out
// as one word.
bool ogranicznik_slowa(QChar znak)
{
    switch (znak.unicode()) {
    case ' ': case '"': case '#': case '\'': case '(': case ')': case ',': case ';':
    case '=': case '>': case '[': case ']': case '`': case '{': case '}':
        return true;
    default:
        return false;
    }
}

QString slowo_w_linii(const QString &linia, int kolumna)
{
    const int dlugosc = int(linia.size());
    if (kolumna < 1 || kolumna > dlugosc + 1)
        return QString();
    // For x="a/b.c" and kolumna 6, pozycja is 5; koniec runs to 8 and poczatek back to 3, giving
    // a/b.c. Column 9, on the closing quote, gives the same word, since the backward scan looks at
    // the character before the position.
    const int pozycja = kolumna - 1;
    int koniec = pozycja;
    while (koniec < dlugosc && !ogranicznik_slowa(linia.at(koniec)))
        ++koniec;
    int poczatek = pozycja;
    while (poczatek > 0 && !ogranicznik_slowa(linia.at(poczatek - 1)))
        --poczatek;
    return koniec > poczatek ? linia.mid(poczatek, koniec - poczatek) : QString();
}

QString polacz_sciezke_wzgledna(const QString &folder, const QString &wzgledna)
{
    if (wzgledna.startsWith(QLatin1Char('/')))
        return wzgledna;
    if (folder.isEmpty())
        return QString();
    QString wynik = folder;
    if (!wynik.endsWith(QLatin1Char('/')))
        wynik += QLatin1Char('/');
    qsizetype start = 0;
    // Each pass handles one segment that ends in a slash, and wynik ends in a slash throughout.
    // From "/a/b/" and "../c/d.txt", the ".." cuts wynik to "/a/", "c" makes it "/a/c/", and the
    // rest gives "/a/c/d.txt".
    for (qsizetype k; (k = wzgledna.indexOf(QLatin1Char('/'), start)) >= 0; start = k + 1) {
        const QStringView segment = QStringView(wzgledna).mid(start, k - start);
        if (segment.isEmpty() || segment == u".")
            continue;
        if (segment == u"..") {
            // Back to just after the "/" before the final one; the root stays.
            if (wynik.size() > 1) {
                const qsizetype p = wynik.lastIndexOf(QLatin1Char('/'), wynik.size() - 2);
                if (p >= 0)
                    wynik.truncate(p + 1);
            }
            continue;
        }
        wynik += segment;
        wynik += QLatin1Char('/');
    }
    // The part after the last slash is appended unexamined, so a final ".." is still there for
    // oczysc_sciezke to resolve.
    return wynik + wzgledna.mid(start);
}

QString oczysc_sciezke(const QString &sciezka)
{
    QString wynik = QDir::cleanPath(sciezka);
    if (!wynik.startsWith(QLatin1Char('/')))
        return wynik;
    // cleanPath keeps a ".." that would climb above the root.
    while (wynik == QLatin1String("/..") || wynik.startsWith(QLatin1String("/../")))
        wynik.remove(0, 3);
    // A bare "/.." loses all three of its characters above, and the root stands in for the empty
    // result.
    return wynik.isEmpty() ? QStringLiteral("/") : wynik;
}

} // namespace marlune

namespace {

void kom_nieobslugiwany(TForm1 &okno)
{
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno, QStringLiteral("Nie można otworzyć pliku lub ten typ pliku nie jest obsługiwany przez edytor."),
        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// "http:", "mailto:" and the like; only file:// names a file here.
bool ma_schemat(const QString &nazwa)
{
    static const QRegularExpression schemat(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return schemat.match(nazwa).hasMatch();
}

QString folder_bazowy(TForm1 &okno)
{
    const int i = okno.PageControl1->currentIndex();
    const QString podpis = i >= 0 ? okno.PageControl1->tabText(i) : QString();
    // An untitled document has no folder of its own, so the window's last folder serves, whether
    // or not the caption carries the star.
    if (podpis == BEZ_NAZWY || podpis == QLatin1Char('*') + BEZ_NAZWY)
        return ostatni_katalog_okna(okno);
    if (i < 0)
        return QString();
    // sciezki_kart is read by tab index, so its order must match the tabs. "/a/b.txt" is cut to
    // "/a/"; a path without a slash becomes empty, because lastIndexOf gives -1.
    QString folder = okno.sciezki_kart.at(i);
    folder.truncate(folder.lastIndexOf(QLatin1Char('/')) + 1);
    return folder;
}

} // namespace

QString slowo_w_pozycji(TForm1 &okno, int linia, int kolumna)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e || linia < 1 || linia > e->LineCount())
        return QString();
    return slowo_w_linii(e->LineText(linia), kolumna);
}

void MenuItem968Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:740"));
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    QString nazwa;
    if (e->SelAvail() && !e->SelText().isEmpty()) {
        nazwa = e->SelText();
    } else {
        // The caret's screen column as a position in the line's characters,
        // so that tabs before the caret do not shift the word.
        const int linia = e->CaretY();
        nazwa = slowo_w_pozycji(okno, linia, e->ZnakWKolumnie(linia, e->CaretX()) + 1);
    }
    QString poczatek = nazwa.left(7);
    for (QChar &c : poczatek)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    if (poczatek == QLatin1String("file://"))
        nazwa.remove(0, 7);
    // Must come before the search for "../", so that a name written with "..\" is also joined
    // segment by segment.
    nazwa.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nazwa.replace(QLatin1String("%20"), QLatin1String(" "));
    const bool z_powrotem = nazwa.contains(QLatin1String("../"));
    if (nazwa.isEmpty())
        return;
    if (!dokument_obslugiwany(okno, nazwa) || ma_schemat(nazwa)) {
        kom_nieobslugiwany(okno);
        return;
    }
    QString sciezka;
    if (nazwa.startsWith(QLatin1Char('/'))) {
        sciezka = nazwa;
    } else {
        const QString folder = folder_bazowy(okno);
        if (folder.isEmpty())
            sciezka.clear();
        else if (!z_powrotem)
            sciezka = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + nazwa;
        else
            sciezka = polacz_sciezke_wzgledna(folder, nazwa);
    }
    if (sciezka.isEmpty()) {
        kom_nieobslugiwany(okno);
        return;
    }
    sciezka = oczysc_sciezke(sciezka);
    // Catches a path that exists but is no file, such as a folder; a missing one goes on to
    // otworz_plik_w_karcie.
    if (istnieje_lecz_nie_plik(sciezka)) {
        okno.odpowiedz_komunikatu =
            pokaz_komunikat(&okno, QStringLiteral("Nie można otworzyć pliku '") + sciezka + QStringLiteral("'."),
                            QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
        e->setFocus();
        return;
    }
    if (otworz_plik_w_karcie(okno, sciezka, WariantOtwarcia::Polecenie) == WynikOtwarcia::Odmowa)
        return;
    // The editor is asked for again because opening may have made another tab active than the one
    // e came from.
    if (TSynEdit *aktywny = okno.aktywny_edytor())
        aktywny->setFocus();
}

void zarejestruj_plik_przy_kursorze(TForm1 &okno)
{
    TForm1 *o = &okno;
    okno.rejestr.dodaj(QStringLiteral("MenuItem968Click"), [o](QObject *n) { MenuItem968Click(*o, n); });
}
