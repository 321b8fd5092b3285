// A file step of a save failing once, each in turn, on every path of the
// save: a step that fails with anything but "no such file" is never taken
// for no file, for an unchanged file or for another program's change. The
// save either stops with the step's reason said and the file under the
// name as it was (bytes, mode, owner, group, ACL and extended attributes,
// inode, other names), or goes on by another way and saves with all of that kept;
// nothing of its own is left beside. And the guards of a write in place:
// a failed put-back of the old text keeps its copy, a failed cut stops the
// write, a failed step of the reading back is never taken as done, and a
// file one byte short of the text is never taken for it.
#include "ProgramTestow.h"

#include "KrokiZapisu.h"

#include <QDir>
#include <QScopeGuard>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using marlune::dokumenty::KrokPliku;

namespace {

constexpr gid_t GRUPA_NIKOGO = 65534;
constexpr char ATRYBUT_TESTU[] = "user.marlune.test";
const QByteArray WARTOSC_ATRYBUTU_TESTU("wartość atrybutu");

// Every extended attribute of a file (its ACL among them), by name.
std::map<QByteArray, QByteArray> atrybuty_testu(const QString &plik)
{
    std::map<QByteArray, QByteArray> wynik;
    const QByteArray n = QFile::encodeName(plik);
    char nazwy[4096], wartosc[4096];
    const ssize_t d = ::listxattr(n.constData(), nazwy, sizeof nazwy);
    for (const QByteArray &nazwa : QByteArray(nazwy, std::max<ssize_t>(d, 0)).split('\0')) {
        const ssize_t w = nazwa.isEmpty() ? -1 : ::getxattr(n.constData(), nazwa.constData(), wartosc, sizeof wartosc);
        if (w >= 0)
            wynik[nazwa] = QByteArray(wartosc, w);
    }
    return wynik;
}

// An ACL as the system keeps it in "system.posix_acl_access": the owner
// reads and writes, user 65534 reads, no one else.
QByteArray acl_testu()
{
    QByteArray b;
    auto dodaj = [&b](quint32 v, int bajty) {
        for (int i = 0; i < bajty; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    dodaj(2, 4);
    const quint32 bez_id = 0xffffffff;
    for (const auto &[znacznik, prawa, id] : {std::array<quint32, 3>{0x01, 6, bez_id}, {0x02, 4, 65534},
                                              {0x04, 0, bez_id}, {0x10, 4, bez_id}, {0x20, 0, bez_id}}) {
        dodaj(znacznik, 2);
        dodaj(prawa, 2);
        dodaj(id, 4);
    }
    return b;
}

// The reason a save's message gives for each error met here.
QString powod_bledu_kroku(int blad)
{
    switch (blad) {
    case EIO: return QStringLiteral("Błąd wejścia-wyjścia.");
    case EACCES: return QStringLiteral("Brak uprawnień.");
    case ESTALE:
        return QStringLiteral("System plików, w którym leży plik, jest niedostępny (na przykład zerwano połączenie z "
                              "dyskiem sieciowym).");
    case EINTR: return QStringLiteral("Błąd systemu (EINTR, kod 4).");
    }
    return {};
}

} // namespace

class TestBledyKrokow : public QObject, private test::KrokiZapisu {
    Q_OBJECT

    // The file as the save found it.
    struct Wzor {
        ino_t wezel = 0;
        mode_t tryb = 0;
        std::map<QByteArray, QByteArray> atrybuty;
    };

    // A fresh folder with the page (0600, group 65534, an extended
    // attribute and an ACL), open in a tab and changed there; its state never trusted
    // by its times, so that every look reads it.
    TSynEdit *przygotuj_strone(const test::WarunkiZapisu &w, const Pliki &p, Wzor &wzor)
    {
        QDir(p.folder).removeRecursively();
        QDir().mkpath(p.folder);
        const QByteArray cel = QFile::encodeName(p.cel);
        if (!test::zapisz(p.cel, test::STRONA_KROKOW) || !test::zapisz(p.zachowany, ZACHOWANY_WCZESNIEJ) || ::chmod(cel.constData(), 0600) != 0
            || ::chown(cel.constData(), 0, GRUPA_NIKOGO) != 0
            || ::setxattr(cel.constData(), ATRYBUT_TESTU, WARTOSC_ATRYBUTU_TESTU.constData(), size_t(WARTOSC_ATRYBUTU_TESTU.size()), 0) != 0)
            return nullptr;
        if (w.droga == test::DrogaZapisu::Dowiazanie && ::symlink("cel.html", QFile::encodeName(p.nazwa).constData()) != 0)
            return nullptr;
        if (w.droga == test::DrogaZapisu::WMiejscu && ::link(cel.constData(), QFile::encodeName(p.twarde).constData()) != 0)
            return nullptr;
        // An ACL too, where the file system keeps them.
        const QByteArray acl = acl_testu();
        if (::setxattr(cel.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0
            && errno != ENOTSUP)
            return nullptr;
        struct stat st {};
        if (::stat(cel.constData(), &st) != 0)
            return nullptr;
        wzor.wezel = st.st_ino;
        wzor.tryb = st.st_mode & 07777;
        wzor.atrybuty = atrybuty_testu(p.cel);
        if (!wzor.atrybuty.count(ATRYBUT_TESTU))
            return nullptr;
        TForm1 &o = *okno_;
        o.dokumenty->zegar_plikow = {0, 3600000};
        ustaw_system(w);
        if (otworz_plik_w_karcie(o, p.nazwa) != marlune::WynikOtwarcia::Otwarty)
            return nullptr;
        TSynEdit *e = o.aktywny_edytor();
        if (w.krotszy) {
            const int od = int(test::STRONA_KROKOW.indexOf("<p>ala"));
            e->setSelection(od, int(test::STRONA_KROKOW.indexOf("<p>drugi")));
            e->setSelText(QString());
        } else {
            e->setCaretXY(1, 2);
            wpisz(QStringLiteral("<b>edytor</b>"));
        }
        return e;
    }

    // The files the folder holds of its own: the page's names.
    static QStringList wlasne(const test::WarunkiZapisu &w)
    {
        QStringList n{QStringLiteral("strona.html"), QStringLiteral("strona (zachowany).html")};
        if (w.droga == test::DrogaZapisu::Dowiazanie)
            n << QStringLiteral("cel.html");
        if (w.droga == test::DrogaZapisu::WMiejscu)
            n << QStringLiteral("strona.html.twarde");
        n.sort();
        return n;
    }

    // A save stopped by an input-output error: it says so, the old text
    // is whole under the name, the document stays unsaved and nothing of
    // the save's own is left beside.
    void zapis_przerwany_bledem_we_wy(const test::WarunkiZapisu &w, const Pliki &p, const Wzor &stary, TSynEdit *e)
    {
        QCOMPARE(komunikaty_->teksty(), QStringList{QStringLiteral("Nie można zapisać pliku '") + p.nazwa
                                                    + QStringLiteral("'.\r\nBłąd wejścia-wyjścia.")});
        QCOMPARE(sprawdz_plik(w, p, stary, false, {}), QString());
        QVERIFY(e->Modified());
        QStringList jest = QDir(p.folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        jest.sort();
        QCOMPARE(jest, wlasne(w));
    }

    // What is wrong with the file and the folder after a save that either
    // failed (`zapisany` false: the old text) or saved `tekst`; empty where
    // nothing is.
    QString sprawdz_plik(const test::WarunkiZapisu &w, const Pliki &p, const Wzor &wzor, bool zapisany,
                         const QByteArray &tekst)
    {
        QString b;
        struct stat st {};
        const QByteArray cel = QFile::encodeName(p.cel);
        if (::stat(cel.constData(), &st) != 0)
            return QStringLiteral(" brak pliku;");
        if (test::czytaj(p.cel) != (zapisany ? tekst : test::STRONA_KROKOW))
            b += zapisany ? QStringLiteral(" plik bez tekstu edytora;") : QStringLiteral(" plik bez dawnego tekstu;");
        if ((st.st_mode & 07777) != wzor.tryb)
            b += QStringLiteral(" tryb %1;").arg(st.st_mode & 07777, 0, 8);
        if (st.st_uid != 0 || st.st_gid != GRUPA_NIKOGO)
            b += QStringLiteral(" właściciel %1:%2;").arg(st.st_uid).arg(st.st_gid);
        if (atrybuty_testu(p.cel) != wzor.atrybuty)
            b += QStringLiteral(" atrybuty lub ACL zmienione;");
        // The file written over itself, or (failed) the old one, keeps its
        // inode; a file with a second name keeps it too.
        const bool ten_sam_wezel = !zapisany || w.droga == test::DrogaZapisu::WMiejscu;
        if (ten_sam_wezel && st.st_ino != wzor.wezel)
            b += QStringLiteral(" inny węzeł;");
        if (w.droga == test::DrogaZapisu::WMiejscu) {
            struct stat drugi {};
            if (::stat(QFile::encodeName(p.twarde).constData(), &drugi) != 0 || drugi.st_ino != st.st_ino
                || st.st_nlink != 2)
                b += QStringLiteral(" druga nazwa odłączona;");
        }
        if (w.droga == test::DrogaZapisu::Dowiazanie) {
            struct stat l {};
            if (::lstat(QFile::encodeName(p.nazwa).constData(), &l) != 0 || !S_ISLNK(l.st_mode)
                || QFileInfo(p.nazwa).symLinkTarget() != p.cel)
                b += QStringLiteral(" dowiązanie symboliczne zastąpione;");
        }
        if (test::czytaj(p.zachowany) != ZACHOWANY_WCZESNIEJ)
            b += QStringLiteral(" plik zachowany wcześniej zmieniony;");
        return b;
    }

private slots:
    void initTestCase()
    {
        przygotuj();
        const QString plik = sciezka(QStringLiteral("atrybut"));
        const QByteArray n = QFile::encodeName(plik);
        const bool atrybuty = test::zapisz(plik, "x") && ::setxattr(n.constData(), ATRYBUT_TESTU, "1", 1, 0) == 0;
        QFile::remove(plik);
        if (::geteuid() != 0)
            QSKIP("Bez uprawnień roota nie można nadać plikowi grupy innej niż własna.");
        if (!atrybuty)
            QSKIP("System plików folderu testów nie obsługuje atrybutów rozszerzonych user.*.");
    }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void kazdy_krok_raz_data()
    {
        QTest::addColumn<int>("droga");
        QTest::addColumn<bool>("bez_wymiany");
        QTest::addColumn<bool>("bez_dowiazan");
        QTest::addColumn<bool>("bez_dzierzawy");
        QTest::addColumn<bool>("krotszy");
        const int nowy = int(test::DrogaZapisu::NowyPlik), w_miejscu = int(test::DrogaZapisu::WMiejscu),
                  dowiazanie = int(test::DrogaZapisu::Dowiazanie);
        QTest::newRow("nowy plik z wymianą") << nowy << false << false << false << false;
        QTest::newRow("nowy plik bez wymiany") << nowy << true << false << false << false;
        QTest::newRow("nowy plik bez wymiany i dowiązań") << nowy << true << true << false << false;
        QTest::newRow("dowiązanie symboliczne") << dowiazanie << false << false << false << false;
        QTest::newRow("w miejscu z dzierżawą") << w_miejscu << false << false << false << false;
        QTest::newRow("w miejscu bez dzierżawy") << w_miejscu << false << false << true << false;
        QTest::newRow("w miejscu, tekst krótszy") << w_miejscu << false << false << true << true;
    }

    // Every step of the save fails once, with each error NFS gives in
    // passing, the others made.
    void kazdy_krok_raz()
    {
        QFETCH(int, droga);
        QFETCH(bool, bez_wymiany);
        QFETCH(bool, bez_dowiazan);
        QFETCH(bool, bez_dzierzawy);
        QFETCH(bool, krotszy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu(droga);
        w.bez_wymiany = bez_wymiany;
        w.bez_dowiazan = bez_dowiazan;
        w.bez_dzierzawy = bez_dzierzawy;
        w.krotszy = krotszy;
        w.porcja_zapisu = 40;
        w.porcja_odczytu = 48;
        TForm1 &o = *okno_;
        Dokumenty &d = *o.dokumenty;
        const auto bez_hakow = qScopeGuard([&] {
            d.przed_krokiem_pliku = nullptr;
            d.blad_kroku_pliku = nullptr;
        });

        // The steps of the save with none failing.
        std::vector<KrokZapisu> wzor;
        {
            const Pliki p = pliki(w, sciezka(QStringLiteral("wzor")));
            Wzor stary;
            TSynEdit *e = przygotuj_strone(w, p, stary);
            QVERIFY(e);
            const QByteArray tekst = e->bajty_utf8().toByteArray();
            d.przed_krokiem_pliku = [&](KrokPliku k, const QString &s) { wzor.push_back({k, s}); };
            komunikaty_->wyczysc();
            QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
            d.przed_krokiem_pliku = nullptr;
            QCOMPARE(komunikaty_->teksty(), QStringList());
            QCOMPARE(sprawdz_plik(w, p, stary, true, tekst), QString());
            zamknij_karte();
        }
        QVERIFY(!wzor.empty());

        QStringList bledy;
        for (size_t i = 0; i < wzor.size(); ++i) {
            for (const int blad : {EIO, EACCES, ESTALE, EINTR}) {
                const Pliki p = pliki(w, sciezka(QStringLiteral("krok")));
                Wzor stary;
                TSynEdit *e = przygotuj_strone(w, p, stary);
                QVERIFY(e);
                const QByteArray tekst = e->bajty_utf8().toByteArray();
                size_t licznik = 0;
                std::vector<KrokZapisu> kroki;
                KrokPliku nieudany = KrokPliku::Stat;
                const auto system = d.blad_kroku_pliku;
                d.przed_krokiem_pliku = [&](KrokPliku k, const QString &s) { kroki.push_back({k, s}); };
                d.blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
                    if (licznik++ == i) {
                        nieudany = k;
                        return blad;
                    }
                    return system(k, s);
                };
                komunikaty_->wyczysc();
                komunikaty_->ustaw_domyslna(platform::IDNO);
                QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
                d.przed_krokiem_pliku = nullptr;
                d.blad_kroku_pliku = system;
                const QStringList teksty = komunikaty_->teksty();
                // Saved by another way, or stopped with the step's reason;
                // or saved, the old text it could not remove named, whole.
                const QString nie_usunieto = QStringLiteral("Plik '") + p.nazwa
                                             + QStringLiteral("' został zapisany, ale nie można usunąć pliku '");
                const QString koniec_nie_usunieto =
                    QStringLiteral("', który zawiera jego poprzednią zawartość.\r\n") + powod_bledu_kroku(blad);
                const bool nieusuniety = nieudany == KrokPliku::Usuniecie && teksty.size() == 1
                                         && teksty[0].startsWith(nie_usunieto) && teksty[0].endsWith(koniec_nie_usunieto);
                const bool zapisany = teksty.isEmpty() || nieusuniety;
                QString b;
                if (nieusuniety
                    && test::czytaj(teksty[0].sliced(nie_usunieto.size()).chopped(koniec_nie_usunieto.size()))
                           != test::STRONA_KROKOW)
                    b += QStringLiteral(" nieusunięty plik bez dawnego tekstu;");
                if (!zapisany
                    && teksty != QStringList{QStringLiteral("Nie można zapisać pliku '") + p.nazwa + QStringLiteral("'.\r\n")
                                             + powod_bledu_kroku(blad)})
                    b += QStringLiteral(" komunikat: ") + teksty.join(QStringLiteral(" | ")) + QLatin1Char(';');
                if (e->Modified() != !zapisany)
                    b += zapisany ? QStringLiteral(" dokument niezapisany;") : QStringLiteral(" dokument bez zmian;");
                b += sprawdz_plik(w, p, stary, zapisany, tekst);
                // Nothing of the save's own is left but the old text a
                // failed removal named.
                {
                    QStringList jest = QDir(p.folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
                    jest.sort();
                    QStringList ma_byc = wlasne(w);
                    if (nieusuniety) {
                        const QFileInfo f(teksty[0].sliced(nie_usunieto.size()).chopped(koniec_nie_usunieto.size()));
                        if (f.absolutePath() == QFileInfo(p.cel).absolutePath())
                            ma_byc << f.fileName();
                        ma_byc.sort();
                    }
                    if (jest != ma_byc)
                        b += QStringLiteral(" w folderze: ") + jest.join(QStringLiteral(", ")) + QLatin1Char(';');
                }
                if (!b.isEmpty()) {
                    QStringList opis;
                    for (size_t j = 0; j < kroki.size(); ++j)
                        opis << QStringLiteral("%1%2 %3").arg(j == i ? QStringLiteral("> ") : QString(),
                                                              QString::fromLatin1(test::nazwa_kroku(kroki[j].krok)),
                                                              QFileInfo(kroki[j].sciezka).fileName());
                    bledy << QStringLiteral("krok %1 (%2 %3), %4:%5\n  kroki: %6")
                                 .arg(i)
                                 .arg(QString::fromLatin1(test::nazwa_kroku(wzor[i].krok)),
                                      QFileInfo(wzor[i].sciezka).fileName(),
                                      QString::fromLatin1(::strerrorname_np(blad)), b, opis.join(QStringLiteral(", ")));
                }
                zamknij_karte();
            }
        }
        zglos(bledy);
    }

    // In place: the write over the file fails once some of the editor's
    // bytes went in, and putting the old text back fails too. The copy of
    // the old text stays, whole, readable by its owner only, and the
    // message names it.
    void przywrocenie_nieudane()
    {
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu::WMiejscu;
        w.porcja_zapisu = 40;
        const Pliki p = pliki(w, sciezka(QStringLiteral("przywrocenie")));
        Wzor stary;
        TSynEdit *e = przygotuj_strone(w, p, stary);
        QVERIFY(e);
        Dokumenty &d = *okno_->dokumenty;
        const auto system = d.blad_kroku_pliku;
        int zapisy = 0;
        // The second write call over the file, and the first of the
        // put-back.
        d.blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Zapis && s == p.cel && ++zapisy >= 2 && zapisy <= 3)
                return zapisy == 2 ? ENOSPC : EIO;
            return system(k, s);
        };
        komunikaty_->wyczysc();
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        d.blad_kroku_pliku = system;
        const QStringList t = komunikaty_->teksty();
        QCOMPARE(t.size(), 1);
        QVERIFY2(t[0].startsWith(QStringLiteral("Nie można zapisać pliku '") + p.nazwa
                                 + QStringLiteral("'.\r\nBrak miejsca na dysku.")),
                 qPrintable(t[0]));
        const QString kopia = test::plik_po(t[0], QStringLiteral("Poprzednia zawartość pliku została zachowana w pliku '"));
        QVERIFY2(!kopia.isEmpty(), qPrintable(t[0]));
        QCOMPARE(test::czytaj(kopia), test::STRONA_KROKOW);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(kopia).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        QVERIFY(e->Modified());
    }

    void obciecie_nieudane_data()
    {
        QTest::addColumn<bool>("bez_dzierzawy");
        QTest::newRow("z dzierżawą") << false;
        QTest::newRow("bez dzierżawy") << true;
    }

    // In place, the text shorter than the file: the cut fails. The write
    // stops with the reason, and the file keeps its old text (never the
    // new one followed by the old tail, taken for another program's bytes).
    void obciecie_nieudane()
    {
        QFETCH(bool, bez_dzierzawy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu::WMiejscu;
        w.krotszy = true;
        w.bez_dzierzawy = bez_dzierzawy;
        const Pliki p = pliki(w, sciezka(QStringLiteral("obciecie")));
        Wzor stary;
        TSynEdit *e = przygotuj_strone(w, p, stary);
        QVERIFY(e);
        Dokumenty &d = *okno_->dokumenty;
        const auto system = d.blad_kroku_pliku;
        bool raz = false;
        d.blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Obciecie && s == p.cel && !raz) {
                raz = true;
                return EIO;
            }
            return system(k, s);
        };
        komunikaty_->wyczysc();
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        d.blad_kroku_pliku = system;
        QVERIFY(raz);
        zapis_przerwany_bledem_we_wy(w, p, stary, e);
    }

    void odczyt_zwrotny_nieudany_data()
    {
        QTest::addColumn<int>("krok");
        QTest::addColumn<bool>("krotszy");
        QTest::newRow("odczyt") << int(KrokPliku::Odczyt) << false;
        QTest::newRow("odczyt, tekst krótszy") << int(KrokPliku::Odczyt) << true;
        QTest::newRow("stat") << int(KrokPliku::Stat) << false;
    }

    // In place without a lease, the file is read back once written: a
    // step of that reading fails. The bytes were never confirmed: the old
    // text goes back, the save says why, and nothing is left beside.
    void odczyt_zwrotny_nieudany()
    {
        QFETCH(int, krok);
        QFETCH(bool, krotszy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu::WMiejscu;
        w.bez_dzierzawy = true;
        w.krotszy = krotszy;
        const Pliki p = pliki(w, sciezka(QStringLiteral("odczyt")));
        Wzor stary;
        TSynEdit *e = przygotuj_strone(w, p, stary);
        QVERIFY(e);
        Dokumenty &d = *okno_->dokumenty;
        const auto system = d.blad_kroku_pliku;
        // Once the write over the file is synced, the first such step.
        bool zapisany = false, zsynchronizowany = false, raz = false;
        d.blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (s == p.cel) {
                if (k == KrokPliku::Zapis)
                    zapisany = true;
                else if (k == KrokPliku::Synchronizacja && zapisany)
                    zsynchronizowany = true;
                else if (int(k) == krok && zsynchronizowany && !raz) {
                    raz = true;
                    return EIO;
                }
            }
            return system(k, s);
        };
        komunikaty_->wyczysc();
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        d.blad_kroku_pliku = system;
        QVERIFY(raz);
        zapis_przerwany_bledem_we_wy(w, p, stary, e);
    }

    void bajt_za_malo_data()
    {
        QTest::addColumn<bool>("krotszy");
        QTest::newRow("tekst dłuższy") << false;
        QTest::newRow("tekst krótszy") << true;
    }

    // In place without a lease: once the write is synced, another program
    // cuts the file's last byte off. The reading back never takes the file
    // for the text: the write stops there, the document stays unsaved, and
    // the old text is kept where the message says.
    void bajt_za_malo()
    {
        QFETCH(bool, krotszy);
        test::WarunkiZapisu w;
        w.droga = test::DrogaZapisu::WMiejscu;
        w.bez_dzierzawy = true;
        w.krotszy = krotszy;
        const Pliki p = pliki(w, sciezka(QStringLiteral("bajt")));
        Wzor stary;
        TSynEdit *e = przygotuj_strone(w, p, stary);
        QVERIFY(e);
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        Dokumenty &d = *okno_->dokumenty;
        bool zapisany = false, uciety = false;
        d.po_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (s != p.cel || uciety)
                return;
            if (k == KrokPliku::Zapis)
                zapisany = true;
            else if (k == KrokPliku::Synchronizacja && zapisany)
                uciety = ::truncate(QFile::encodeName(p.cel).constData(), off_t(tekst.size() - 1)) == 0;
        };
        komunikaty_->wyczysc();
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        d.po_kroku_pliku = nullptr;
        QVERIFY(uciety);
        const QStringList t = komunikaty_->teksty();
        QCOMPARE(t.size(), 1);
        QVERIFY2(t[0].contains(QStringLiteral("zapisywanie przerwano")), qPrintable(t[0]));
        QVERIFY(e->Modified());
        const QString kopia = test::plik_po(t[0], QStringLiteral("sprzed zapisywania, jest w pliku '"));
        QVERIFY2(!kopia.isEmpty(), qPrintable(t[0]));
        QCOMPARE(test::czytaj(kopia), test::STRONA_KROKOW);
        QCOMPARE(test::czytaj(p.cel), tekst.first(tekst.size() - 1));
    }
};

MARLUNE_TEST_MAIN(TestBledyKrokow)
#include "test_bledy_krokow.moc"
