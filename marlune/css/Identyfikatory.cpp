/*
 * Gathers the id and class names of an open (X)HTML page and lists them beside the editor.
 * odswiez_liste_plikow_xhtml_dla_css rebuilds the combo of open documents; choosing one there, or
 * pressing the button, leads to BitBtn2Click, which finds the page by its path and passes its
 * UTF-8 bytes to zbierz_nazwy. That scans the text once, keeping names as views into it, and
 * copies them to sorted string lists at the end, so the bytes must stay in place and unchanged
 * during the scan. Faults found in the names are reported and the combo goes back to its empty
 * entry.
 */
#include "Identyfikatory.h"

#include "Css.h"
#include "documents/Dokumenty.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QTabWidget>
#include <algorithm>
#include <cstring>
#include <deque>
#include <komunikat.h>
#include <string_view>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Works on single bytes: those of a multi-byte UTF-8 character are 0x80 or above and never match,
// so no character is split.
bool bialy(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool litera(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only `a` is folded, so `b` must be given in lower case; a capital letter in it would never
// match.
bool rowne_bez_wielkosci(std::string_view a, const char *b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

std::string_view przytnij(std::string_view s)
{
    while (!s.empty() && bialy(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && bialy(s.back()))
        s.remove_suffix(1);
    return s;
}

// First occurrence of `wzor` from `p` on, letter case ignored for ASCII; `k` when none.
const char *znajdz_bez_wielkosci(const char *p, const char *k, const char *wzor)
{
    const size_t n = std::strlen(wzor);
    for (; p + n <= k; ++p)
        if (rowne_bez_wielkosci(std::string_view(p, n), wzor))
            return p;
    return k;
}

// Returns the start of the match, not its end, and `k` when there is none, which ends the caller's
// scan.
const char *znajdz(const char *p, const char *k, std::string_view wzor)
{
    const std::string_view t(p, size_t(k - p));
    const size_t i = t.find(wzor);
    return i == std::string_view::npos ? k : p + i;
}

// A set of names pointing into the scanned text: open addressing in one
// array, so 200,000 inserts make no allocation each.
class ZbiorNazw {
public:
    // True when the name was not there yet.
    bool wstaw(std::string_view n)
    {
        // Grows before the table would be more than half full, so the probing below always meets a
        // free slot. It also covers the empty table: the first insert makes 1024 slots, and the
        // 513th name doubles them (513 * 2 > 1024).
        if ((ile_ + 1) * 2 > sloty_.size())
            rosnij();
        // The mask stands in for a modulo, which holds because the size is 1024 doubled some
        // number of times, a power of two.
        const size_t maska = sloty_.size() - 1;
        for (size_t i = skrot(n) & maska;; i = (i + 1) & maska) {
            std::string_view &s = sloty_[i];
            // A null data pointer marks a free slot, so a stored name must have a non-null one.
            // The callers drop empty names before they get here.
            if (!s.data()) {
                s = n;
                ++ile_;
                return true;
            }
            if (s == n)
                return false;
        }
    }

private:
    static size_t skrot(std::string_view n)
    {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : n)
            h = (h ^ c) * 1099511628211ull;
        // The slot is taken from the low bits, so the high ones are mixed into them first.
        return size_t(h ^ (h >> 29));
    }
    void rosnij()
    {
        // After the swap `stare` holds the old slots and sloty_ the larger empty array. A name's
        // slot depends on the mask, so each is inserted anew, and wstaw counts them again from
        // zero. The doubled size keeps these inserts from growing the table again.
        std::vector<std::string_view> stare(std::max<size_t>(1024, sloty_.size() * 2));
        stare.swap(sloty_);
        ile_ = 0;
        for (std::string_view s : stare)
            if (s.data())
                wstaw(s);
    }
    // Views, not copies: the scanned text and the folded id keys must outlive the set.
    std::vector<std::string_view> sloty_;
    size_t ile_ = 0;
};

// Unique names, sorted without regard to letter case (then exactly). The
// folded keys are built once, as UTF-8 bytes, whose order is the order of
// the characters; ASCII names need no conversion at all.
QStringList posortowane(const std::vector<std::string_view> &nazwy)
{
    struct Wpis {
        std::string_view nazwa;
        // Place of the folded key in `klucze`, as an offset because the string may move while keys
        // are appended. With 32 bits, the keys together must stay below 4 GB.
        std::uint32_t od, dlugosc;
        // The key's first 16 bytes, big-endian and zero-padded: comparing
        // them orders as the whole keys do, or ties.
        std::uint64_t p1, p2;
        bool ascii;
    };
    // Packs eight key bytes from `od` on into a number, the first byte highest: "menu" gives
    // 0x6D656E7500000000. Numeric order is then byte order, and bytes past the key's end count as
    // zero.
    auto prefiks = [](const char *k, size_t n, size_t od) {
        std::uint64_t w = 0;
        for (size_t i = od; i < od + 8; ++i)
            w = (w << 8) | (i < n ? static_cast<unsigned char>(k[i]) : 0u);
        return w;
    };
    std::vector<Wpis> wpisy;
    wpisy.reserve(nazwy.size());
    std::string klucze;
    size_t razem = 0;
    for (std::string_view n : nazwy)
        razem += n.size();
    klucze.reserve(razem + razem / 8);
    for (std::string_view n : nazwy) {
        const auto od = std::uint32_t(klucze.size());
        bool ascii = true;
        for (char c : n) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) {
            for (char c : n)
                klucze.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
        } else {
            klucze += QString::fromUtf8(n.data(), qsizetype(n.size())).toCaseFolded().toStdString();
        }
        wpisy.push_back({n, od, std::uint32_t(klucze.size() - od), 0, 0, ascii});
    }
    // Taken only after the last append, when the keys no longer move.
    const char *k = klucze.data();
    for (Wpis &w : wpisy) {
        w.p1 = prefiks(k + w.od, w.dlugosc, 0);
        w.p2 = prefiks(k + w.od, w.dlugosc, 8);
    }
    // Sorting small pairs moves little; the rest of an entry is looked up
    // only when the first eight bytes tie.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> porzadek(wpisy.size());
    for (size_t i = 0; i < wpisy.size(); ++i)
        porzadek[i] = {wpisy[i].p1, std::uint32_t(i)};
    // Compares the first eight key bytes, then the next eight, then whole keys, and last the names
    // as written. "Menu" and "menu" share the key "menu", so the last step decides and puts "Menu"
    // first, giving a fixed order.
    std::sort(porzadek.begin(), porzadek.end(), [&](const auto &x, const auto &y) {
        if (x.first != y.first)
            return x.first < y.first;
        const Wpis &a = wpisy[x.second], &b = wpisy[y.second];
        if (a.p2 != b.p2)
            return a.p2 < b.p2;
        const int r = std::string_view(k + a.od, a.dlugosc).compare(std::string_view(k + b.od, b.dlugosc));
        return r != 0 ? r < 0 : a.nazwa < b.nazwa;
    });
    QStringList w;
    w.reserve(qsizetype(wpisy.size()));
    for (const auto &[p1, i] : porzadek) {
        const Wpis &p = wpisy[i];
        w << (p.ascii ? QString::fromLatin1(p.nazwa.data(), qsizetype(p.nazwa.size()))
                      : QString::fromUtf8(p.nazwa.data(), qsizetype(p.nazwa.size())));
    }
    return w;
}

} // namespace

// Reads tags without building a tree and goes on past malformed ones. A faulty name doesn't stop
// the scan: the lists are filled in any case, and the caller decides by the error fields whether
// to use them.
css::NazwyDokumentu css::zbierz_nazwy(QByteArrayView utf8)
{
    NazwyDokumentu wynik;
    const char *p = utf8.data();
    const char *const k = p + utf8.size();
    ZbiorNazw ids, klasy;
    std::vector<std::string_view> lista_ids, lista_klas;
    bool pusty_id = false, pusta_klasa = false;

    // Ids are compared lower-cased: "Menu" beside "menu" is a duplicate.
    // Keys that differ from the name are kept here; a deque never moves them.
    std::deque<std::string> klucze_ids;
    // Returns the name itself when it is already lower-case ASCII, else a view of a key stored in
    // klucze_ids. Other alphabets go through QString, since their letters can't be lowered byte by
    // byte.
    auto klucz_id = [&](std::string_view v) -> std::string_view {
        bool ascii = true, wielkie = false;
        for (char c : v) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
            wielkie = wielkie || (c >= 'A' && c <= 'Z');
        }
        if (ascii && !wielkie)
            return v;
        if (ascii) {
            std::string k(v);
            for (char &c : k)
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
            klucze_ids.push_back(std::move(k));
        } else {
            klucze_ids.push_back(
                QString::fromUtf8(v.data(), qsizetype(v.size())).toLower().toStdString());
        }
        return klucze_ids.back();
    };
    auto dodaj_id = [&](std::string_view v) {
        v = przytnij(v);
        if (v.empty()) {
            pusty_id = true;
            return;
        }
        // The list keeps the first spelling and `powtorzony` the latest repeated one: "Menu"
        // followed by "menu" lists "Menu" and reports "menu".
        if (!ids.wstaw(klucz_id(v)))
            wynik.powtorzony = QString::fromUtf8(v.data(), qsizetype(v.size()));
        else
            lista_ids.push_back(v);
    };
    // Splits the value at blanks. Classes are compared exactly, unlike ids, and a repeated one is
    // no error: "a b a" adds "a" and "b". A value with no name in it, empty or blank, sets
    // pusta_klasa.
    auto dodaj_klasy = [&](std::string_view v) {
        bool jakas = false;
        size_t i = 0;
        while (i < v.size()) {
            while (i < v.size() && bialy(v[i]))
                ++i;
            const size_t a = i;
            while (i < v.size() && !bialy(v[i]))
                ++i;
            if (i > a) {
                jakas = true;
                const std::string_view n = v.substr(a, i - a);
                if (klasy.wstaw(n))
                    lista_klas.push_back(n);
            }
        }
        pusta_klasa = pusta_klasa || !jakas;
    };

    while (p < k) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(k - p)));
        if (!p)
            break;
        ++p;
        if (p >= k)
            break;
        // `p` stands on the "!" here. The length is checked before the two dashes are read, and an
        // unclosed comment runs to the end of the text. Another declaration, such as a doctype, is
        // just left behind by the next search for "<".
        if (*p == '!') {
            if (k - p >= 3 && p[1] == '-' && p[2] == '-') {
                p = znajdz(p + 3, k, "-->");
                continue;
            }
            continue;
        }
        if (*p == '?') {
            p = znajdz(p + 1, k, "?>");
            continue;
        }
        // Passes over closing tags and a bare "<" in text. `p` is not moved, so in "<<b" the
        // second "<" still opens a tag.
        if (!litera(*p))
            continue;
        const char *nazwa = p;
        while (p < k && !bialy(*p) && *p != '>' && *p != '/' && *p != '<')
            ++p;
        const std::string_view znacznik(nazwa, size_t(p - nazwa));
        // Set once ">" is reached. A script or style tag cut off by another "<" or by the end of
        // the text must not start the skipping of its contents below.
        bool zamkniety = false;
        while (p < k) {
            while (p < k && bialy(*p))
                ++p;
            if (p >= k)
                break;
            if (*p == '>') {
                ++p;
                zamkniety = true;
                break;
            }
            if (*p == '<')
                break;   // a tag left open: the next one starts here
            if (*p == '/') {
                ++p;
                continue;
            }
            const char *a = p;
            while (p < k && !bialy(*p) && *p != '=' && *p != '>' && *p != '<'
                   && !(*p == '/' && p + 1 < k && p[1] == '>'))
                ++p;
            // Only a "=" with no name before it gets here, as the other stopping characters were
            // handled above. Without this step the loop would stay on it forever.
            if (p == a) {
                ++p;
                continue;
            }
            const std::string_view atrybut(a, size_t(p - a));
            // Looks past blanks for "=" without moving `p`. An attribute with no value, as in "id
            // class=x", then counts as empty, and "class" is read as the next attribute.
            const char *za = p;
            while (za < k && bialy(*za))
                ++za;
            std::string_view wartosc;
            if (za < k && *za == '=') {
                p = za + 1;
                while (p < k && bialy(*p))
                    ++p;
                if (p < k && (*p == '"' || *p == '\'')) {
                    const char cudzyslow = *p++;
                    const char *v = p;
                    const char *koniec =
                        static_cast<const char *>(std::memchr(p, cudzyslow, size_t(k - p)));
                    // With no closing quote the value takes the rest of the text, which ends the
                    // scan.
                    if (!koniec)
                        koniec = k;
                    wartosc = std::string_view(v, size_t(koniec - v));
                    p = koniec < k ? koniec + 1 : k;
                } else {
                    const char *v = p;
                    // A slash belongs to an unquoted value: "id=x/>" gives "x/".
                    while (p < k && !bialy(*p) && *p != '>')
                        ++p;
                    wartosc = std::string_view(v, size_t(p - v));
                }
            }
            // The whole attribute name must match, so "data-id" is not taken for an id.
            if (rowne_bez_wielkosci(atrybut, "id"))
                dodaj_id(wartosc);
            else if (rowne_bez_wielkosci(atrybut, "class"))
                dodaj_klasy(wartosc);
        }
        // Script and style hold text, not tags.
        if (zamkniety && rowne_bez_wielkosci(znacznik, "script"))
            p = znajdz_bez_wielkosci(p, k, "</script");
        else if (zamkniety && rowne_bez_wielkosci(znacznik, "style"))
            p = znajdz_bez_wielkosci(p, k, "</style");
    }

    // One error is reported for ids, and a nameless id goes before a repeated one.
    if (pusty_id)
        wynik.blad_identyfikatorow = NazwyDokumentu::IdBezNazwy;
    else if (!wynik.powtorzony.isEmpty())
        wynik.blad_identyfikatorow = NazwyDokumentu::PowtorzonyId;
    if (pusta_klasa)
        wynik.blad_klas = NazwyDokumentu::KlasaBezNazwy;
    wynik.identyfikatory = posortowane(lista_ids);
    wynik.klasy = posortowane(lista_klas);
    return wynik;
}

namespace {

// The pages that hold documents: a closed first page waits hidden at the
// end with an empty caption and is none.
QList<int> karty_dokumentow(TForm1 &okno)
{
    // Holds page indexes, not a running count: a skipped page leaves the other numbers as they
    // are, so they still fit sciezki_kart and edytor_karty.
    QList<int> w;
    const int n = std::min(okno.PageControl1->count(), marlune::MAKS_KART + 1);
    for (int i = 0; i < n; ++i) {
        if (okno.PageControl1->widget(i) == okno.TabSheet1 && okno.PageControl1->tabText(i).isEmpty())
            continue;
        w << i;
    }
    return w;
}

void blad(TForm1 &okno, const QString &tekst)
{
    pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"),
                    platform::MB_OK | platform::MB_ICONERROR);
}

void ustaw_podpowiedz(TForm1 &okno)
{
    // A path may hold "<" or "&": the hint shows it as written.
    const QString t = okno.ComboBox3->currentText();
    // The wrapper makes Qt read the hint as rich text, which turns the escaped characters back
    // into what the path holds. No choice clears the hint.
    okno.ComboBox3->setToolTip(t.isEmpty() ? QString()
                                           : QStringLiteral("<qt>") + t.toHtmlEscaped()
                                                 + QStringLiteral("</qt>"));
}

void wybierz_pusty(TForm1 &okno)
{
    // Entry 0 is the empty one that the refill puts first; -1 serves a combo not filled yet. The
    // change made here does not emit activated, so ComboBox3Change is not run by it.
    okno.ComboBox3->setCurrentIndex(okno.ComboBox3->count() > 0 ? 0 : -1);
    ustaw_podpowiedz(okno);
}

} // namespace

QString css::instrukcja_identyfikatorow()
{
    return QStringLiteral(
        "PODPOWIEDZI IDENTYFIKATORÓW I KLAS DLA ARKUSZY STYLÓW CSS\n"
        "\n"
        "INSTRUKCJA\n"
        "1. Otwórz w edytorze plik (X)HTML, z którego chcesz pobrać nazwy identyfikatorów i klas. \n"
        "2. Wybierz plik na liście w polu kombi.\n"
        "3. Otwórz lub utwórz arkusz stylów CSS.\n"
        "\n"
        "Za każdym razem po wpisaniu znaku # lub kropki, wyświetli się w arkuszu lista podpowiedzi "
        "identyfikatorów i klas z wybranego pliku (X)HTML.\n"
        "\n"
        "Aby zamknąć okienko podpowiedzi bez wybierania wartości z listy, naciśnij klawisz \"Esc\".\n"
        "\n"
        "Dla pewności aktualności wyświetlanych podpowiedzi, przed rozpoczęciem edycji arkusza stylów "
        "CSS, możesz kliknąć przycisk \"Odśwież listę identyfikatorów i klas\".\n"
        "\n"
        "Aby zrezygnować z wyświetlania listy podpowiedzi identyfikatorów i klas w arkuszach CSS, w "
        "polu kombi na tej karcie zamiast nazwy pliku wybierz pustą wartość.");
}

void css::odswiez_liste_plikow_xhtml_dla_css(TForm1 &okno)
{
    NarzedziaCss &n = narzedzia_css(okno);
    // Must be read before the combo is cleared, which loses the current text.
    n.dokument_dla_css = okno.ComboBox3->currentText();
    // Silent until the function returns, so clearing and refilling look like no change of choice
    // to listeners. The hint is therefore set by hand at the end.
    const QSignalBlocker blokada(okno.ComboBox3);
    okno.ComboBox3->clear();
    okno.ComboBox3->addItem(QString());
    for (int i : karty_dokumentow(okno)) {
        const QString &sciezka = okno.sciezki_kart.at(std::size_t(i));
        if (dokument_html(okno, sciezka))
            okno.ComboBox3->addItem(sciezka);
    }
    int wybor = 0;
    if (okno.ComboBox3->count() >= 2 && !n.dokument_dla_css.isEmpty()) {
        // Index 0 is the empty entry and -1 means the document is no longer listed; both leave the
        // empty choice. Letter case counts, as two paths may differ in nothing else.
        const int i = okno.ComboBox3->findText(n.dokument_dla_css, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i > 0)
            wybor = i;
    }
    okno.ComboBox3->setCurrentIndex(wybor);
    ustaw_podpowiedz(okno);
}

void css::BitBtn2Click(TForm1 &okno, QObject *nadawca)
{
    okno.slad_gdy_inny(QStringLiteral("1:BitBtn2"));
    // The window itself as sender asks for a quiet run: no message when no file is chosen or its
    // page is not found. Faults in the document's names are still reported.
    const bool cicho = nadawca == &okno;
    if (QWidget *f56 = rejestr_okien(okno).istniejacy(56))
        if (auto *l = f56->findChild<QListWidget *>(QStringLiteral("ListBox1")))
            l->clear();
    // Emptied before any check, so a run that fails leaves no names of the previous document.
    okno.ListBox3->clear();
    okno.ListBox4->clear();
    const QString wybrany = okno.ComboBox3->currentText();
    if (wybrany.isEmpty()) {
        if (!cicho) {
            blad(okno, QStringLiteral("Nie wybrano pliku (X)HTML z listy."));
            okno.ComboBox3->setFocus();
        }
        return;
    }
    bool znaleziony = false;
    for (int i : karty_dokumentow(okno)) {
        if (okno.sciezki_kart.at(std::size_t(i)) != wybrany)
            continue;
        TSynEdit *e = okno.edytor_karty(i);
        if (!e)
            continue;
        znaleziony = true;
        const NazwyDokumentu nazwy = zbierz_nazwy(e->bajty_utf8());
        // Both lists stay empty after an id error. A class error is checked later, when the ids
        // are already in ListBox3, and these remain.
        if (nazwy.blad_identyfikatorow != NazwyDokumentu::Brak) {
            blad(okno, nazwy.blad_identyfikatorow == NazwyDokumentu::IdBezNazwy
                           ? QStringLiteral("W dokumencie znaleziono co najmniej jeden identyfikator bez nazwy.")
                           : QStringLiteral("W dokumencie znaleziono co najmniej dwa identyfikatory o nazwie '")
                                 + nazwy.powtorzony + QStringLiteral("'."));
            wybierz_pusty(okno);
            return;
        }
        okno.ListBox3->addItems(nazwy.identyfikatory);
        if (nazwy.blad_klas != NazwyDokumentu::Brak) {
            blad(okno, QStringLiteral(
                           "W dokumencie znaleziono co najmniej jeden atrybut \"class\" bez nazwy klasy."));
            wybierz_pusty(okno);
            return;
        }
        okno.ListBox4->addItems(nazwy.klasy);
        break;
    }
    // Reached after a full listing, or when a quiet run found no page; in both cases typing goes
    // on in the active editor.
    if (znaleziony || cicho) {
        if (TSynEdit *e = okno.aktywny_edytor())
            e->setFocus();
        return;
    }
    // The page is not open: the message tells a file that exists on disk from one that is gone.
    blad(okno, QFileInfo::exists(wybrany)
                   ? QStringLiteral("Wybrany plik (X)HTML nie jest otwarty w edytorze na żadnej z kart.")
                   : QStringLiteral("Nie odnaleziono wybranego pliku (X)HTML."));
    okno.ComboBox3->setFocus();
}

void css::ComboBox3Change(TForm1 &okno)
{
    ustaw_podpowiedz(okno);
    // The combo as sender, not the window, keeps the messages on. An empty choice reads nothing
    // and just updates the hint.
    if (!okno.ComboBox3->currentText().isEmpty())
        BitBtn2Click(okno, okno.ComboBox3);
    // Comes last, so the editor gets the focus even where BitBtn2Click gave it to the combo after
    // an error.
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}
