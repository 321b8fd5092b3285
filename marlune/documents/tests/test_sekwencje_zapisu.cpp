// Seeded sequences of a user's work on four files (typing, "Zapisz",
// "Zapisz wszystkie", "Zapisz jako...", closing the tab, every question
// answered either way, time passing) mixed with another program's changes
// to the same files, also while a question is open and in the middle of the
// editor's write. After every step the files and the editors are checked
// against a small model: another program's bytes are never lost without a
// question, "Tak" writes exactly the editor's text, and no question comes
// while the bytes are those the editor last read or wrote (or those the
// user agreed to replace). The file system's clock is made coarse (ticks of
// half a second) and the wait before a file's times are trusted short, so
// that both a state its times vouch for and one they cannot are met.
#include "ProgramTestow.h"

#include "Wspolne.h"
#include "documents/Wewnetrzne.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

using marlune::StronaKodowa;
using marlune::WynikOtwarcia;

namespace {

// What the other program does to a file, and what each needs to find there.
enum class Zmiana { Dopisz, TenSamRozmiar, Rename, Touch, Chmod, Usun, Dowiazanie, Katalog, Twarde };
struct RodzajZmiany {
    Zmiana zmiana;
    const char *nazwa;
    int waga;
    bool tylko_plik; // needs a regular file there
    // A shell given the path as $1 and a file of new bytes of the same size
    // as $2.
    const char *polecenie;
};
const RodzajZmiany ZMIANY[] = {
    {Zmiana::Dopisz, "dopisz", 6, false, "[ -d \"$1\" ] || printf '<p>inny program</p>\\n' >> \"$1\""},
    {Zmiana::TenSamRozmiar, "ten sam rozmiar i czas", 4, true,
     "touch -r \"$1\" \"$1.ref\" && cat \"$2\" 1<> \"$1\" && touch -r \"$1.ref\" \"$1\" && rm \"$1.ref\""},
    {Zmiana::Rename, "rename, ten sam rozmiar i czas", 4, true,
     "cp \"$2\" \"$1.nowy\" && touch -r \"$1\" \"$1.nowy\" && mv -f \"$1.nowy\" \"$1\""},
    {Zmiana::Touch, "touch", 4, true, "touch -d \"@$(($(date +%s) + 60 + $$ % 600))\" \"$1\""},
    {Zmiana::Chmod, "chmod", 2, true, "if [ -w \"$1\" ] && [ \"$(stat -L -c %a \"$1\")\" = 640 ]; then chmod 644 \"$1\"; else chmod 640 \"$1\"; fi"},
    {Zmiana::Usun, "usuń", 2, false, "rm -rf -- \"$1\""},
    {Zmiana::Dowiazanie, "dowiązanie do innego pliku", 2, false,
     "cp \"$2\" \"$1.cel\" && rm -rf -- \"$1\" && ln -s \"$(basename \"$1\").cel\" \"$1\""},
    {Zmiana::Katalog, "katalog", 1, false, "rm -rf -- \"$1\" && mkdir \"$1\""},
    {Zmiana::Twarde, "drugie dowiązanie twarde", 2, true, "[ -L \"$1\" ] || ln -f \"$1\" \"$1.twarde\""},
};

enum class Czynnosc { Zmiana, Pisz, Zapisz, ZapiszWszystkie, ZapiszJako, Zamknij, Przelacz, Czas };
struct RodzajCzynnosci {
    Czynnosc czynnosc;
    const char *nazwa;
    int waga;
};
const RodzajCzynnosci CZYNNOSCI[] = {
    {Czynnosc::Zmiana, "inny program", 9}, {Czynnosc::Pisz, "pisanie", 6},
    {Czynnosc::Zapisz, "Zapisz", 5},       {Czynnosc::ZapiszWszystkie, "Zapisz wszystkie", 3},
    {Czynnosc::ZapiszJako, "Zapisz jako", 1}, {Czynnosc::Zamknij, "zamknięcie karty", 2},
    {Czynnosc::Przelacz, "inna karta", 3},  {Czynnosc::Czas, "czas mija", 1},
};

template <class T, std::size_t N>
const T &losuj(QRandomGenerator &los, const T (&tablica)[N])
{
    int suma = 0;
    for (const T &t : tablica)
        suma += t.waga;
    int r = int(los.bounded(suma));
    for (const T &t : tablica) {
        if (r < t.waga)
            return t;
        r -= t.waga;
    }
    return tablica[0];
}

// The bytes of the regular file at the path (through links); none where
// there is none.
std::optional<QByteArray> na_dysku(const QString &sciezka)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return test::czytaj(sciezka);
}

bool jest_katalogiem(const QString &sciezka)
{
    struct stat st {};
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString opis(const std::optional<QByteArray> &b)
{
    return b ? QString::fromUtf8(*b).replace(QLatin1Char('\n'), QStringLiteral("\\n")) : QStringLiteral("<brak>");
}

struct Dokument {
    QString sciezka;
    QByteArray poczatek;                  // what another program puts there anew
    bool bom = false;                     // the file began with the UTF-8 mark when opened
    QByteArray znane;                     // what the editor last read or wrote there
    std::optional<QByteArray> zgoda;      // what the user agreed to replace in this command
    std::optional<QByteArray> przed_zapisem; // the file as the last thing before the editor's write saw it
    bool odmowa = false;                  // a "Nie" to one of this command's questions
    std::optional<int> zamkniecie;        // the answer to closing its tab
};

} // namespace

class TestSekwencjeZapisu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    QRandomGenerator los_;
    std::vector<Dokument> dokumenty_;
    QStringList dziennik_;
    mutable QStringList bledy_;
    bool otwierany_ = false; // a document is being opened again
    int nowe_nazwy_ = 0;

    void blad(const QString &tekst) { bledy_ << tekst; }

    Dokument *dokument(const QString &sciezka)
    {
        for (Dokument &d : dokumenty_)
            if (d.sciezka == sciezka)
                return &d;
        return nullptr;
    }

    int karta(const Dokument &d) const
    {
        for (int k = 0; k < liczba_dokumentow(*okno_); ++k)
            if (okno_->sciezki_kart.at(k) == d.sciezka)
                return k;
        return -1;
    }

    TSynEdit *edytor(const Dokument &d) const
    {
        const int k = karta(d);
        return k < 0 ? nullptr : okno_->edytor_karty(k);
    }

    // The document's code page as its tab shows it.
    StronaKodowa strona(const Dokument &d) const
    {
        const int k = karta(d);
        StronaKodowa s = StronaKodowa::UTF8;
        if (k >= 0 && !marlune::strona_z_etykiety(okno_->kodowanie_kart.at(k), s))
            bledy_ << QStringLiteral("karta bez kodowania: ") + d.sciezka;
        return s;
    }
    bool latin2(const Dokument &d) const { return strona(d) == StronaKodowa::ISO88592; }

    // The bytes the editor writes for its text (every text here ends with
    // its line end, or with a character cut off by the end).
    QByteArray zakodowany(const Dokument &d, TSynEdit *e) const
    {
        const QByteArrayView t = e->bajty_utf8();
        const StronaKodowa s = strona(d);
        return s != StronaKodowa::UTF8 ? marlune::koduj_z_utf8(t, s)
                                       : (d.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + t.toByteArray();
    }

    // New content of the file's size: a letter after the first line made
    // another, for the rewrites that keep size and time.
    QString inne_bajty(const QString &sciezka)
    {
        QByteArray b = test::czytaj(sciezka);
        const qsizetype od = b.indexOf('\n') + 1;
        QList<qsizetype> litery;
        for (qsizetype i = od; i < b.size(); ++i)
            if (b[i] >= 'a' && b[i] <= 'y')
                litery << i;
        if (!litery.isEmpty())
            b[litery[los_.bounded(int(litery.size()))]] += 1;
        else
            b.append("z\n");
        const QString plik = sciezka + QStringLiteral(".inne");
        test::zapisz(plik, b);
        return plik;
    }

    void zmien(Dokument &d, const char *kiedy)
    {
        const RodzajZmiany &z = losuj(los_, ZMIANY);
        if (z.tylko_plik && !na_dysku(d.sciezka))
            return;
        QString drugi = inne_bajty(d.sciezka);
        if (z.zmiana == Zmiana::Dowiazanie) {
            // A file of the user's with a page of its own.
            test::zapisz(drugi, QByteArray(latin2(d) ? "<meta charset=\"iso-8859-2\">\n" : "<meta charset=\"utf-8\">\n")
                                    + "<p>cel " + QByteArray::number(los_.bounded(1000)) + "</p>\n");
        }
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(z.polecenie), QStringLiteral("sh"),
                                       d.sciezka, drugi});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            blad(QStringLiteral("inny program (%1) nie zadziałał: %2").arg(QString::fromUtf8(z.nazwa),
                                                                          QString::fromUtf8(p.readAllStandardError())));
        dziennik_ << QStringLiteral("  %1 %2: %3").arg(QString::fromUtf8(kiedy), QFileInfo(d.sciezka).fileName(),
                                                         QString::fromUtf8(z.nazwa));
    }

    // The message boxes of a command: checked and answered as the model says
    // a user could, some of them while the other program changes the file.
    int odpowiedz(const platform::Komunikat &k)
    {
        Dokument *d = dokument(okno_->biezacy_plik);
        const QString &t = k.tekst;
        dziennik_ << QStringLiteral("  pytanie: ") + t.left(90).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // A file the other program left with bytes that are no UTF-8 (a
        // line after a cut character, say) is read as Windows-1250.
        if (otwierany_ && t.startsWith(QStringLiteral("Program Marlune nie obsługuje kodowania"))) {
            const std::optional<QByteArray> b = na_dysku(okno_->biezacy_plik);
            if (!b || marlune::poprawny_utf8(*b))
                blad(QStringLiteral("ostrzeżenie o kodowaniu poprawnego pliku: ") + opis(b));
            return platform::IDOK;
        }
        if (!d) {
            blad(QStringLiteral("komunikat bez dokumentu: ") + t);
            return platform::IDNO;
        }
        int odp = platform::IDOK;
        const bool o_pliku = t.contains(QStringLiteral("został zmieniony przez inny program"));
        const bool o_stronie = t.startsWith(QStringLiteral("Liczba znaków"));
        const bool zamkniecie = t.endsWith(QStringLiteral("został zmieniony.\r\nCzy chcesz go zapisać?"));
        const std::optional<QByteArray> teraz = na_dysku(d->sciezka);
        if (o_pliku) {
            if (!t.startsWith(QStringLiteral("Plik '") + d->sciezka + QLatin1Char('\'')))
                blad(QStringLiteral("pytanie o inny plik: ") + t);
            // Asked exactly when the bytes are others than those known.
            if (!teraz || *teraz == d->znane || (d->zgoda && *teraz == *d->zgoda))
                blad(QStringLiteral("pytanie o plik, którego bajty się nie zmieniły: ") + opis(teraz));
            odp = los_.bounded(2) ? platform::IDYES : platform::IDNO;
            if (odp == platform::IDYES)
                d->zgoda = teraz;
        } else if (o_stronie) {
            odp = los_.bounded(3) ? platform::IDYES : platform::IDNO;
        } else if (zamkniecie) {
            const int r = int(los_.bounded(5));
            odp = r < 3 ? platform::IDYES : r < 4 ? platform::IDNO : platform::IDCANCEL;
            d->zamkniecie = odp;
        } else if (t.startsWith(QStringLiteral("Nie można zapisać pliku '") + d->sciezka + QStringLiteral("'."))) {
            if (!jest_katalogiem(d->sciezka))
                blad(QStringLiteral("zapis się nie udał: ") + t);
            return platform::IDOK;
        } else {
            blad(QStringLiteral("nieoczekiwany komunikat: ") + t);
            return platform::IDOK;
        }
        if ((o_pliku || o_stronie) && odp != platform::IDYES)
            d->odmowa = true;
        if (los_.bounded(3) == 0)
            zmien(*d, "w czasie pytania");
        d->przed_zapisem = na_dysku(d->sciezka);
        dziennik_.back() += odp == platform::IDYES ? QStringLiteral(" -> tak")
                            : odp == platform::IDNO ? QStringLiteral(" -> nie")
                                                    : QStringLiteral(" -> anuluj");
        return odp;
    }

    // A command that writes the documents `zakres` (or asks and does not);
    // true when the first of them was written.
    bool polecenie(const QString &obsluga, const std::vector<Dokument *> &zakres)
    {
        struct Przed {
            Dokument *d;
            TSynEdit *e;
            QByteArray tekst, oczekiwany;
            bool zmodyfikowany;
        };
        std::vector<Przed> przed;
        for (Dokument *d : zakres) {
            d->zgoda.reset();
            d->odmowa = false;
            d->zamkniecie.reset();
            d->przed_zapisem = na_dysku(d->sciezka);
            TSynEdit *e = edytor(*d);
            przed.push_back({d, e, e->bajty_utf8().toByteArray(), zakodowany(*d, e), e->Modified()});
        }
        if (!okno_->uruchom(obsluga))
            blad(obsluga + QStringLiteral(" nie zostało uruchomione"));
        bool pierwszy = false;
        for (const Przed &p : przed) {
            Dokument &d = *p.d;
            TSynEdit *e = edytor(d);
            const std::optional<QByteArray> teraz = na_dysku(d.sciezka);
            bool zapisany;
            if (!e) {
                // Closed: saved first when the user said so.
                zapisany = d.zamkniecie == platform::IDYES;
            } else {
                if (e->bajty_utf8() != QByteArrayView(p.tekst))
                    blad(QStringLiteral("tekst edytora zmieniony przez zapis: ") + d.sciezka);
                zapisany = !e->Modified() && teraz && *teraz == p.oczekiwany
                           && (!d.odmowa || !d.przed_zapisem || *d.przed_zapisem != p.oczekiwany);
            }
            if (zapisany) {
                if (teraz != p.oczekiwany)
                    blad(QStringLiteral("zapisany plik nie ma tekstu edytora: %1: %2").arg(d.sciezka, opis(teraz)));
                // The UTF-8 mark a file began with stays its first bytes.
                if (d.bom && teraz && !teraz->startsWith("\xEF\xBB\xBF"))
                    blad(QStringLiteral("znacznik BOM nie jest pierwszy: %1: %2").arg(d.sciezka, opis(teraz)));
                // Nothing the other program left there was lost without a "Tak".
                if (d.przed_zapisem && *d.przed_zapisem != d.znane && *d.przed_zapisem != p.oczekiwany
                    && d.zgoda != d.przed_zapisem)
                    blad(QStringLiteral("bajty innego programu zastąpione bez pytania: %1, było %2, znane %3")
                             .arg(d.sciezka, opis(d.przed_zapisem), opis(d.znane)));
                if (d.odmowa)
                    blad(QStringLiteral("zapisany mimo odpowiedzi \"Nie\": ") + d.sciezka);
                d.znane = p.oczekiwany;
            } else {
                if (teraz != d.przed_zapisem)
                    blad(QStringLiteral("plik zmieniony, choć nie zapisany: %1: %2 zamiast %3")
                             .arg(d.sciezka, opis(teraz), opis(d.przed_zapisem)));
                const bool zamykana = obsluga == QLatin1String("MenuItem601Click");
                if (!d.odmowa && (!zamykana || d.zamkniecie == platform::IDYES) && !jest_katalogiem(d.sciezka))
                    blad(QStringLiteral("nie zapisany bez powodu: ") + d.sciezka);
                if (e && p.zmodyfikowany && !e->Modified())
                    blad(QStringLiteral("znacznik zmiany zgubiony bez zapisu: ") + d.sciezka);
            }
            if (&p == &przed.front())
                pierwszy = zapisany;
        }
        return pierwszy;
    }

    void otworz_ponownie(Dokument &d)
    {
        if (!na_dysku(d.sciezka)) {
            // The other program puts a file there again.
            QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), d.sciezka});
            test::zapisz(d.sciezka, d.poczatek);
        }
        komunikaty_->wyczysc();
        // Whatever the file declares now, the editor reads it as it is.
        d.znane = test::czytaj(d.sciezka);
        d.bom = d.znane.startsWith("\xEF\xBB\xBF");
        otwierany_ = true;
        if (otworz_plik_w_karcie(*okno_, d.sciezka) != WynikOtwarcia::Otwarty)
            blad(QStringLiteral("nie otwarto ponownie: ") + d.sciezka);
        otwierany_ = false;
        dziennik_ << QStringLiteral("  otwarty ponownie");
    }

    // Another program in the middle of the editor's write: the new bytes
    // are out, the file not yet replaced.
    void w_czasie_zapisu(const QString &sciezka, const QString &krok)
    {
        Dokument *d = dokument(sciezka);
        if (!d || krok == d->sciezka || los_.bounded(4) != 0)
            return;
        zmien(*d, "w czasie zapisu");
        d->przed_zapisem = na_dysku(d->sciezka);
    }

    void krok()
    {
        TForm1 &o = *okno_;
        Dokument *aktywny = dokument(o.biezacy_plik);
        if (!aktywny) {
            blad(QStringLiteral("aktywna karta bez dokumentu: ") + o.biezacy_plik);
            return;
        }
        const RodzajCzynnosci &c = losuj(los_, CZYNNOSCI);
        dziennik_ << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.nazwa), QFileInfo(aktywny->sciezka).fileName());
        TSynEdit *e = o.aktywny_edytor();
        switch (c.czynnosc) {
        case Czynnosc::Zmiana:
            zmien(dokumenty_[los_.bounded(int(dokumenty_.size()))], "");
            break;
        case Czynnosc::Pisz: {
            const int linie = std::max(1, e->LineCount() - 1);
            e->setCaretXY(1, 1 + int(los_.bounded(linie)));
            const char *slowa[] = {"a", "bb", "ccc ", "<b>d</b>"};
            QString tekst = QString::fromLatin1(slowa[los_.bounded(4)]);
            if (latin2(*aktywny) && los_.bounded(3) == 0)
                tekst += QStringLiteral("✓");
            wpisz(tekst);
            break;
        }
        case Czynnosc::Zapisz:
            polecenie(QStringLiteral("MenuItem6Click"), {aktywny});
            break;
        case Czynnosc::ZapiszWszystkie: {
            std::vector<Dokument *> wszystkie;
            for (Dokument &d : dokumenty_)
                wszystkie.push_back(&d);
            polecenie(QStringLiteral("MenuItem727Click"), wszystkie);
            break;
        }
        case Czynnosc::ZapiszJako: {
            // A new file: no question of another program's change, and the
            // document is that file's from then on.
            const QString nowa = sciezka(QStringLiteral("jako_%1.").arg(++nowe_nazwy_) + QFileInfo(aktywny->sciezka).suffix());
            const QByteArray oczekiwany = zakodowany(*aktywny, e);
            pliki_->wybierz({nowa}, 1);
            aktywny->odmowa = false;
            if (!o.uruchom(QStringLiteral("MenuItem117Click")))
                blad(QStringLiteral("Zapisz jako nie zostało uruchomione"));
            if (o.biezacy_plik == nowa) {
                if (test::czytaj(nowa) != oczekiwany || e->Modified())
                    blad(QStringLiteral("Zapisz jako nie zapisało tekstu edytora"));
                aktywny->sciezka = nowa;
                aktywny->znane = oczekiwany;
            } else if (!aktywny->odmowa || QFileInfo::exists(nowa)) {
                blad(QStringLiteral("Zapisz jako: nie zapisany bez powodu"));
            }
            break;
        }
        case Czynnosc::Zamknij: {
            const int przed = liczba_dokumentow(o);
            polecenie(QStringLiteral("MenuItem601Click"), {aktywny});
            if (liczba_dokumentow(o) < przed)
                otworz_ponownie(*aktywny);
            break;
        }
        case Czynnosc::Przelacz: {
            const int n = liczba_dokumentow(o);
            const int k = (o.PageControl1->currentIndex() + 1 + int(los_.bounded(n - 1))) % n;
            o.PageControl1->setCurrentIndex(k);
            break;
        }
        case Czynnosc::Czas:
            // The states taken lately are confirmed (or found changed); one
            // of a file whose times lie ahead (touched so) waits for them.
            for (const Dokument &d : dokumenty_) {
                TSynEdit *ed = edytor(d);
                if (!ed)
                    continue;
                const auto s = ed->property(marlune::dokumenty::STAN_PLIKU).value<marlune::dokumenty::StanPliku>();
                if (std::max(s.modyfikacja_s, s.zmiana_s) * 1000 > marlune::dokumenty::teraz_ms())
                    continue;
                if (!QTest::qWaitFor([ed] { return !marlune::dokumenty::potwierdzanie_trwa(ed); }, 20000))
                    blad(QStringLiteral("stan pliku nie potwierdzony: ") + d.sciezka);
            }
            break;
        }
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void sekwencje_data()
    {
        QTest::addColumn<quint32>("ziarno");
        QTest::addColumn<int>("kroki");
        for (const quint32 z : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QStringLiteral("ziarno %1").arg(z))) << z << 90;
    }

    void sekwencje()
    {
        QFETCH(quint32, ziarno);
        QFETCH(int, kroki);
        TForm1 &o = *okno_;
        los_.seed(ziarno);
        dokumenty_.clear();
        dziennik_.clear();
        bledy_.clear();
        QTemporaryDir folder(sciezka(QStringLiteral("sekwencje-XXXXXX")));
        o.dokumenty->zegar_plikow = {500, 700};
        // Once the new bytes are written and synced: the new file's sync
        // (in place, the copy's), never the document's own.
        o.dokumenty->przed_krokiem_pliku = [this](marlune::dokumenty::KrokPliku krok, const QString &p) {
            if (krok == marlune::dokumenty::KrokPliku::Synchronizacja)
                w_czasie_zapisu(okno_->biezacy_plik, p);
        };
        // The other program acts inside the write, which a write lease
        // would hold back until the write has ended: none is granted here.
        o.dokumenty->blad_kroku_pliku = [](marlune::dokumenty::KrokPliku krok, const QString &) {
            return krok == marlune::dokumenty::KrokPliku::Dzierzawa ? EAGAIN : 0;
        };
        const auto bez_haka = qScopeGuard([&] {
            o.dokumenty->przed_krokiem_pliku = nullptr;
            o.dokumenty->blad_kroku_pliku = nullptr;
        });
        // A page in UTF-8 with a second name (written in place), one in
        // ISO-8859-2 (written through a new file, with the code page's
        // question for characters it lacks), a style sheet with the UTF-8
        // mark and a byte that is no UTF-8, and a page whose last character
        // was cut off.
        const std::pair<const char *, QByteArray> pliki[] = {
            {"a.html", "<meta charset=\"utf-8\">\n<p>ala ma kota</p>\n"},
            {"b.html", "<meta charset=\"iso-8859-2\">\n<p>\xbf\xf3\xb3w i \xb1</p>\n"},
            {"c.css", "\xEF\xBB\xBF" "body { color: red; } /* caf\xe9 */\np { margin: 0; }\n"},
            {"d.html", "<meta charset=\"utf-8\">\n<p>za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87</p>\n<p>ko\xc5"},
        };
        for (const auto &[nazwa, bajty] : pliki) {
            const QString p = folder.filePath(QString::fromLatin1(nazwa));
            QVERIFY(test::zapisz(p, bajty));
            Dokument &d = dokumenty_.emplace_back();
            d.sciezka = p;
            d.poczatek = bajty;
            d.bom = bajty.startsWith("\xEF\xBB\xBF");
            d.znane = bajty;
            QCOMPARE(otworz_plik_w_karcie(o, p), WynikOtwarcia::Otwarty);
        }
        const QString a = dokumenty_[0].sciezka;
        QCOMPARE(::link(QFile::encodeName(a).constData(), QFile::encodeName(a + QStringLiteral(".twarde")).constData()), 0);
        const platform::ObslugaKomunikatu poprzednia =
            platform::ustaw_obsluge_komunikatow([this](const platform::Komunikat &k) { return odpowiedz(k); });
        const auto przywroc = qScopeGuard([&] { platform::ustaw_obsluge_komunikatow(poprzednia); });

        for (int n = 0; n < kroki; ++n) {
            krok();
            // Every open editor's text is what its file will get.
            for (const Dokument &d : dokumenty_)
                if (!edytor(d))
                    blad(QStringLiteral("dokument bez karty: ") + d.sciezka);
            if (!bledy_.isEmpty()) {
                // The whole report: QtTest cuts a long message short.
                const QString raport = QStringLiteral("ziarno %1, krok %2:\n%3\n--\n%4")
                                           .arg(ziarno)
                                           .arg(n)
                                           .arg(bledy_.join(QLatin1Char('\n')),
                                                dziennik_.mid(std::max<qsizetype>(0, dziennik_.size() - 30))
                                                    .join(QLatin1Char('\n')));
                std::fprintf(stderr, "%s\n", qPrintable(raport));
                QFAIL(qPrintable(raport));
            }
        }
    }
};

MARLUNE_TEST_MAIN(TestSekwencjeZapisu)
#include "test_sekwencje_zapisu.moc"
