// Files a save must still write, and saves that fail with the reason said:
// a writable file in a folder where no file can be made (no permission,
// or the folder made immutable) is written in place, its copy of the old
// bytes and any kept file made in the temporary folder; names of 248 to
// 255 bytes get hidden and kept names that fit the file system's limit;
// a step that fails gives the reason in the message (no space, no
// permission, a name too long, ...); the saved file carries the old file's
// ACL and never the one its folder gives new files.
#include "ProgramTestow.h"

#include "InnyProgram.h"
#include "documents/Wewnetrzne.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;

namespace {

// An ACL as the system keeps it in "system.posix_acl_*": entries of tag,
// permission and id, sorted by tag.
QByteArray acl(std::initializer_list<std::array<quint32, 3>> wpisy)
{
    QByteArray b;
    auto dodaj = [&b](quint32 v, int bajty) {
        for (int i = 0; i < bajty; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    dodaj(2, 4);
    for (const auto &[znacznik, prawa, id] : wpisy) {
        dodaj(znacznik, 2);
        dodaj(prawa, 2);
        dodaj(id, 4);
    }
    return b;
}
constexpr quint32 ACL_WLASCICIEL = 0x01, ACL_UZYTKOWNIK = 0x02, ACL_GRUPA = 0x04, ACL_MASKA = 0x10, ACL_INNI = 0x20;
constexpr quint32 NIKT = 65534, BEZ_ID = 0xffffffff;

std::optional<QByteArray> atrybut(const QString &plik, const char *nazwa)
{
    char bufor[512];
    const ssize_t n = ::getxattr(QFile::encodeName(plik).constData(), nazwa, bufor, sizeof bufor);
    return n < 0 ? std::nullopt : std::optional<QByteArray>(QByteArray(bufor, n));
}

// A folder's immutable flag (chattr +i): no name in it can be made,
// removed or changed, root's included.
bool niezmienny(const QString &folder, bool wlacz)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flagi = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flagi) == 0;
    flagi = wlacz ? flagi | FS_IMMUTABLE_FL : flagi & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flagi) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

class TestBledyZapisu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_, tymczasowy_;
    QByteArray dawny_tmpdir_;

    // A page in a fresh folder, open in a tab and changed there; the
    // temporary folder is one of the test's own.
    TSynEdit *przygotuj_strone(const QString &nazwa, QString &plik, bool drugie_dowiazanie = false)
    {
        folder_ = std::make_unique<QTemporaryDir>(sciezka(QStringLiteral("bz-XXXXXX")));
        plik = folder_->filePath(nazwa);
        if (!test::zapisz(plik, test::STRONA_KROKOW))
            return nullptr;
        if (drugie_dowiazanie
            && ::link(QFile::encodeName(plik).constData(), QFile::encodeName(folder_->filePath(QStringLiteral("drugi.html"))).constData()) != 0)
            return nullptr;
        if (otworz_plik_w_karcie(*okno_, plik) != WynikOtwarcia::Otwarty)
            return nullptr;
        TSynEdit *e = okno_->aktywny_edytor();
        e->setCaretXY(1, 2);
        wpisz(QStringLiteral("<b>edytor</b>"));
        return e;
    }

    // A step the folder `folder` refuses, as one where no file can be made
    // (no permission): a new file or a new name in it.
    static bool odmowa_folderu(KrokPliku k, const QString &s, const QString &folder)
    {
        return (k == KrokPliku::Utworzenie || k == KrokPliku::Dowiazanie) && QFileInfo(s).absolutePath() == folder;
    }

    QStringList pliki_folderu(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private slots:
    void initTestCase() { przygotuj(); }
    void init()
    {
        utworz_okno();
        tymczasowy_ = std::make_unique<QTemporaryDir>(sciezka(QStringLiteral("tmp-XXXXXX")));
        dawny_tmpdir_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tymczasowy_->path()));
    }
    void cleanup()
    {
        zniszcz_okno();
        if (dawny_tmpdir_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", dawny_tmpdir_);
        if (folder_)
            niezmienny(folder_->path(), false);
        folder_.reset();
        tymczasowy_.reset();
    }

    // A writable file in a folder where no file can be made is written in
    // place; the copy of its old bytes waits in the temporary folder and is
    // gone after. Where no lease is granted either and another program
    // writes into the file during the write, the write stops, and that copy
    // stays in the temporary folder, readable by its owner only, where the
    // message says.
    void folder_bez_nowych_plikow_data()
    {
        QTest::addColumn<bool>("niezmienny_folder");
        QTest::addColumn<bool>("zmiana");
        QTest::newRow("brak uprawnień") << false << false;
        QTest::newRow("folder niezmienny") << true << false;
        QTest::newRow("brak uprawnień, zmiana w czasie zapisu") << false << true;
        QTest::newRow("folder niezmienny, zmiana w czasie zapisu") << true << true;
    }

    void folder_bez_nowych_plikow()
    {
        QFETCH(bool, niezmienny_folder);
        QFETCH(bool, zmiana);
        QString p;
        TSynEdit *e = przygotuj_strone(QStringLiteral("strona.html"), p);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QString folder = folder_->path();
        if (niezmienny_folder && !niezmienny(folder, true))
            QSKIP("the file system or the process cannot make a folder immutable");
        o.dokumenty->blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            if (!niezmienny_folder && odmowa_folderu(k, s, folder))
                return EACCES;
            return zmiana && k == KrokPliku::Dzierzawa ? EAGAIN : 0;
        };
        // Between the first and the second write call over the file.
        o.dokumenty->przed_krokiem_pliku = [&, n = 0](KrokPliku k, const QString &s) mutable {
            if (zmiana && k == KrokPliku::Zapis && s == p && n++ == 1)
                QCOMPARE(test::zmien_plik(test::ZmianaPliku::Nadpisz, p), test::SkutekZmiany::Zrobiona);
        };
        o.dokumenty->porcja_zapisu = 40;
        struct stat przed {};
        QCOMPARE(::stat(QFile::encodeName(p).constData(), &przed), 0);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        niezmienny(folder, false);
        const QByteArray tekst = e->bajty_utf8().toByteArray();
        QCOMPARE(e->Modified(), zmiana);
        struct stat po {};
        QCOMPARE(::stat(QFile::encodeName(p).constData(), &po), 0);
        QCOMPARE(po.st_ino, przed.st_ino);
        QCOMPARE(pliki_folderu(folder), QStringList{QStringLiteral("strona.html")});
        const QString zachowany = tymczasowy_->filePath(QStringLiteral("strona (zachowany).html"));
        if (zmiana) {
            QCOMPARE(komunikaty_->teksty().size(), 1);
            QVERIFY(komunikaty_->teksty()[0].endsWith(QStringLiteral("sprzed zapisywania, jest w pliku '") + zachowany
                                                      + QStringLiteral("'.")));
            QCOMPARE(test::czytaj(p).mid(test::NADPISANE_OD, test::ZAMIANA_KROKOW.size()), test::ZAMIANA_KROKOW);
            QCOMPARE(test::czytaj(zachowany), test::STRONA_KROKOW);
            QCOMPARE(pliki_folderu(tymczasowy_->path()), QStringList{QStringLiteral("strona (zachowany).html")});
            struct stat z {};
            QCOMPARE(::stat(QFile::encodeName(zachowany).constData(), &z), 0);
            QCOMPARE(z.st_mode & 07777, mode_t(0600));
        } else {
            QCOMPARE(test::czytaj(p), tekst);
            QCOMPARE(komunikaty_->teksty(), QStringList());
            QCOMPARE(pliki_folderu(tymczasowy_->path()), QStringList());
        }
    }

    // The copy of the old bytes of a file written in place, in a folder
    // where no file can be made, goes to the temporary folder: one that
    // TMPDIR names but that does not exist leaves it to /tmp (never the
    // root); one that is full, read-only or refuses new files is named in
    // the message, and nothing is written.
    void folder_tymczasowy_data()
    {
        QTest::addColumn<QString>("stan");
        QTest::addColumn<QString>("przyczyna");
        QTest::newRow("brak folderu") << "brak" << QString();
        QTest::newRow("pełny") << "pelny" << "Brak miejsca na dysku.";
        QTest::newRow("tylko do odczytu") << "tylko" << "System plików jest tylko do odczytu.";
        QTest::newRow("niezmienny") << "niezmienny" << "Brak uprawnień.";
    }

    void folder_tymczasowy()
    {
        QFETCH(QString, stan);
        QFETCH(QString, przyczyna);
        QString p;
        TSynEdit *e = przygotuj_strone(QStringLiteral("strona.html"), p);
        QVERIFY(e);
        TForm1 &o = *okno_;
        const QString folder = folder_->path(), tymczasowy = tymczasowy_->path();
        if (stan == QLatin1String("brak"))
            qputenv("TMPDIR", QFile::encodeName(tymczasowy + QStringLiteral("/brak")));
        if (stan == QLatin1String("niezmienny") && !niezmienny(tymczasowy, true))
            QSKIP("the file system or the process cannot make a folder immutable");
        const auto odblokuj = qScopeGuard([&] { niezmienny(tymczasowy, false); });
        o.dokumenty->blad_kroku_pliku = [&](KrokPliku k, const QString &s) {
            const QString w = QFileInfo(s).absolutePath();
            if (odmowa_folderu(k, s, folder))
                return EACCES;
            if (stan == QLatin1String("pelny") && k == KrokPliku::Zapis && w == tymczasowy)
                return ENOSPC;
            if (stan == QLatin1String("tylko") && k == KrokPliku::Utworzenie && w == tymczasowy)
                return EROFS;
            return 0;
        };
        QStringList nowe;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
            if (k == KrokPliku::Utworzenie && QFileInfo(s).absolutePath() != folder)
                nowe << s;
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        niezmienny(tymczasowy, false);
        QCOMPARE(nowe.size(), 1);
        if (przyczyna.isEmpty()) {
            QVERIFY2(nowe.front().startsWith(QStringLiteral("/tmp/.strona.html.")), qPrintable(nowe.front()));
            QVERIFY(!QFileInfo::exists(nowe.front()));
            QCOMPARE(komunikaty_->teksty(), QStringList());
            QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
            QVERIFY(!e->Modified());
        } else {
            QCOMPARE(komunikaty_->teksty(),
                     QStringList{QStringLiteral("Nie można zapisać pliku '") + p
                                 + QStringLiteral("'.\r\nNie można utworzyć kopii poprzedniej zawartości pliku w "
                                                  "folderze tymczasowym '")
                                 + tymczasowy + QStringLiteral("'.\r\n") + przyczyna});
            QCOMPARE(test::czytaj(p), test::STRONA_KROKOW);
            QVERIFY(e->Modified());
        }
        QCOMPARE(pliki_folderu(tymczasowy), QStringList());
        QCOMPARE(pliki_folderu(folder), QStringList{QStringLiteral("strona.html")});
    }

    // A name of 248 to 255 bytes (Polish letters take two, emoji four,
    // in two UTF-16 units): the hidden names of a save and the names of
    // kept files are cut, at a character's end, to fit.
    void dlugie_nazwy_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("w_miejscu");
        QTest::addColumn<bool>("bez_wymiany");
        QTest::addColumn<bool>("zachowany");
        const QString n248 = QStringLiteral("a") + QString(121, QChar(0x17C)) + QStringLiteral(".html");
        const QString n255 = QString(125, QChar(0x17C)) + QStringLiteral(".html");
        const QString bez_kropki = QString(127, QChar(0x17C)) + QStringLiteral("a");
        // The cut lands in an emoji's middle at one of four offsets.
        const QString emoji = QString::fromUcs4(U"\U0001F600", 1).repeated(61);
        std::vector<std::pair<QString, QByteArray>> nazwy{
            {n248, "248 bajtów"}, {n255, "255 bajtów"}, {bez_kropki, "255 bajtów bez rozszerzenia"}};
        for (const char *przed : {"", "a", "ab", "abc"})
            nazwy.push_back({QLatin1String(przed) + emoji + QStringLiteral(".html"), QByteArray("emoji po ") + przed});
        for (const auto &[nazwa, opis] : nazwy) {
            QTest::addRow("%s", opis.constData()) << nazwa << false << false << false;
            QTest::addRow("%s, w miejscu", opis.constData()) << nazwa << true << false << false;
            QTest::addRow("%s, bez wymiany", opis.constData()) << nazwa << false << true << false;
            QTest::addRow("%s, zachowany", opis.constData()) << nazwa << false << false << true;
            QTest::addRow("%s, zachowany bez wymiany", opis.constData()) << nazwa << false << true << true;
        }
    }

    void dlugie_nazwy()
    {
        QFETCH(QString, nazwa);
        QFETCH(bool, w_miejscu);
        QFETCH(bool, bez_wymiany);
        QFETCH(bool, zachowany);
        QVERIFY(QFile::encodeName(nazwa).size() >= 248 && QFile::encodeName(nazwa).size() <= 255);
        QString p;
        TSynEdit *e = przygotuj_strone(nazwa, p, w_miejscu);
        QVERIFY(e);
        TForm1 &o = *okno_;
        o.dokumenty->blad_kroku_pliku = [bez_wymiany](KrokPliku k, const QString &) {
            return bez_wymiany && (k == KrokPliku::Wymiana || k == KrokPliku::BezZastapienia) ? EINVAL : 0;
        };
        QByteArray po_zmianie;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku k, const QString &s) {
            // After the last look, right before the new file takes the name.
            if (zachowany && po_zmianie.isEmpty() && k == KrokPliku::Wymiana && s == p) {
                QCOMPARE(test::zmien_plik(test::ZmianaPliku::Dopisz, p), test::SkutekZmiany::Zrobiona);
                po_zmianie = test::czytaj(p);
            }
        };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->przed_krokiem_pliku = nullptr;
        QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
        QVERIFY(!e->Modified());
        QStringList oczekiwane{nazwa};
        if (w_miejscu)
            oczekiwane << QStringLiteral("drugi.html");
        if (zachowany) {
            QCOMPARE(komunikaty_->teksty().size(), 1);
            const QString t = komunikaty_->teksty()[0];
            const QString znacznik = QStringLiteral("została zachowana w pliku '");
            const QString z = t.mid(t.indexOf(znacznik) + znacznik.size()).chopped(2);
            const QString nazwa_z = QFileInfo(z).fileName();
            QVERIFY2(QFile::encodeName(nazwa_z).size() <= 255, qPrintable(nazwa_z));
            QCOMPARE(QFile::decodeName(QFile::encodeName(nazwa_z)), nazwa_z);
            // Cut from the name's own part, at a character's end.
            const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
            const QString rozszerzenie = kropka > 0 ? nazwa.mid(kropka) : QString();
            QVERIFY2(nazwa_z.endsWith(QStringLiteral(" (zachowany)") + rozszerzenie), qPrintable(nazwa_z));
            QVERIFY(nazwa.startsWith(nazwa_z.left(nazwa_z.indexOf(QStringLiteral(" (zachowany)")))));
            QCOMPARE(test::czytaj(z), po_zmianie);
            oczekiwane << nazwa_z;
        } else {
            QCOMPARE(komunikaty_->teksty(), QStringList());
        }
        oczekiwane.sort();
        QCOMPARE(pliki_folderu(folder_->path()), oczekiwane);
    }

    // Any name cut to any number of bytes: the longest start of it, ended
    // at a character's end, that fits (never half an emoji).
    void nazwa_przycieta_na_granicy_znaku()
    {
        const QList<QString> znaki{QStringLiteral("a"), QString(QChar(0x17C)), QString(QChar(0x20AC)),
                                   QString::fromUcs4(U"\U0001F600", 1), QString::fromUcs4(U"\U0001D11E", 1)};
        QRandomGenerator los(68);
        for (int proba = 0; proba < 300; ++proba) {
            QString nazwa;
            QList<qsizetype> granice{0};
            for (int i = los.bounded(1, 12); i > 0; --i) {
                nazwa += znaki[los.bounded(int(znaki.size()))];
                granice << nazwa.size();
            }
            const qsizetype bajty = QFile::encodeName(nazwa).size();
            for (qsizetype limit = 0; limit <= bajty + 1; ++limit) {
                const QString wynik = marlune::dokumenty::przytnij_nazwe(nazwa, limit);
                // The longest start at a character's end within the limit.
                qsizetype oczekiwana = 0;
                for (const qsizetype g : granice)
                    if (QFile::encodeName(nazwa.left(g)).size() <= limit)
                        oczekiwana = g;
                QVERIFY2(wynik == nazwa.left(oczekiwana),
                         qPrintable(QStringLiteral("%1 do %2 bajtów: %3").arg(nazwa).arg(limit).arg(wynik)));
            }
        }
    }

    // A step that fails: the message says why, nothing is written and
    // nothing of the save is left beside.
    void przyczyna_w_komunikacie_data()
    {
        QTest::addColumn<int>("krok");
        QTest::addColumn<int>("blad");
        QTest::addColumn<QString>("przyczyna");
        QTest::newRow("brak miejsca") << int(KrokPliku::Zapis) << ENOSPC << "Brak miejsca na dysku.";
        QTest::newRow("przydział") << int(KrokPliku::Zapis) << EDQUOT << "Wyczerpany przydział miejsca na dysku.";
        QTest::newRow("synchronizacja") << int(KrokPliku::Synchronizacja) << EIO << "Błąd wejścia-wyjścia.";
        QTest::newRow("nazwa za długa") << int(KrokPliku::Utworzenie) << ENAMETOOLONG << "Nazwa pliku jest za długa.";
        QTest::newRow("system tylko do odczytu") << int(KrokPliku::Utworzenie) << EROFS
                                                 << "System plików jest tylko do odczytu.";
        QTest::newRow("brak uprawnień do wymiany") << int(KrokPliku::Wymiana) << EACCES << "Brak uprawnień.";
        QTest::newRow("inny system plików") << int(KrokPliku::Zapis) << EXDEV << "Plik leży w innym systemie plików.";
        // A FUSE mount whose program has ended.
        QTest::newRow("system plików niedostępny")
            << int(KrokPliku::Zapis) << ENOTCONN
            << "System plików, w którym leży plik, jest niedostępny (na przykład zerwano połączenie z dyskiem "
               "sieciowym).";
        QTest::newRow("rzadki błąd") << int(KrokPliku::Synchronizacja) << EBADMSG << "Błąd systemu (EBADMSG, kod 74).";
    }

    void przyczyna_w_komunikacie()
    {
        QFETCH(int, krok);
        QFETCH(int, blad);
        QFETCH(QString, przyczyna);
        QString p;
        TSynEdit *e = przygotuj_strone(QStringLiteral("strona.html"), p);
        QVERIFY(e);
        TForm1 &o = *okno_;
        o.dokumenty->blad_kroku_pliku = [&](KrokPliku k, const QString &) { return int(k) == krok ? blad : 0; };
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        o.dokumenty->blad_kroku_pliku = nullptr;
        QCOMPARE(komunikaty_->teksty(),
                 QStringList{QStringLiteral("Nie można zapisać pliku '") + p + QStringLiteral("'.\r\n") + przyczyna});
        QCOMPARE(test::czytaj(p), test::STRONA_KROKOW);
        QVERIFY(e->Modified());
        QCOMPARE(pliki_folderu(folder_->path()), QStringList{QStringLiteral("strona.html")});
    }

    // "Zapisz jako..." under a name longer than the file system allows.
    void nazwa_ponad_granice()
    {
        QString p;
        QVERIFY(przygotuj_strone(QStringLiteral("strona.html"), p));
        TForm1 &o = *okno_;
        const QString dluga = folder_->filePath(QString(130, QChar(0x17C)) + QStringLiteral(".html"));
        pliki_->wybierz({dluga}, 1);
        QVERIFY(o.uruchom(QStringLiteral("MenuItem117Click")));
        QVERIFY(!komunikaty_->teksty().isEmpty());
        QCOMPARE(komunikaty_->teksty()[0],
                 QStringLiteral("Nie można zapisać pliku '") + dluga + QStringLiteral("'.\r\nNazwa pliku jest za długa."));
        QCOMPARE(pliki_folderu(folder_->path()), QStringList{QStringLiteral("strona.html")});
    }

    // A folder whose default ACL grants another user everything: a file
    // with no ACL of its own gets none from it when saved, and one with
    // its own keeps that one.
    void acl_folderu_data()
    {
        QTest::addColumn<bool>("wlasne_acl");
        QTest::newRow("plik bez ACL") << false;
        QTest::newRow("plik z własnym ACL") << true;
    }

    void acl_folderu()
    {
        QFETCH(bool, wlasne_acl);
        QString p;
        TSynEdit *e = przygotuj_strone(QStringLiteral("strona.html"), p);
        QVERIFY(e);
        const QByteArray domyslne = acl({{ACL_WLASCICIEL, 7, BEZ_ID}, {ACL_UZYTKOWNIK, 7, NIKT}, {ACL_GRUPA, 5, BEZ_ID},
                                         {ACL_MASKA, 7, BEZ_ID}, {ACL_INNI, 5, BEZ_ID}});
        if (::setxattr(QFile::encodeName(folder_->path()).constData(), "system.posix_acl_default", domyslne.constData(),
                       size_t(domyslne.size()), 0)
            != 0)
            QSKIP("the file system keeps no ACLs");
        const QByteArray n = QFile::encodeName(p);
        QCOMPARE(::chmod(n.constData(), 0600), 0);
        const QByteArray wlasne = acl({{ACL_WLASCICIEL, 6, BEZ_ID}, {ACL_UZYTKOWNIK, 4, NIKT}, {ACL_GRUPA, 0, BEZ_ID},
                                       {ACL_MASKA, 4, BEZ_ID}, {ACL_INNI, 0, BEZ_ID}});
        if (wlasne_acl)
            QCOMPARE(::setxattr(n.constData(), "system.posix_acl_access", wlasne.constData(), size_t(wlasne.size()), 0), 0);
        struct stat przed {};
        QCOMPARE(::stat(n.constData(), &przed), 0);
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(komunikaty_->teksty(), QStringList());
        QCOMPARE(test::czytaj(p), e->bajty_utf8().toByteArray());
        struct stat po {};
        QCOMPARE(::stat(n.constData(), &po), 0);
        // Written anew, not in place.
        QVERIFY(po.st_ino != przed.st_ino);
        QCOMPARE(po.st_mode & 07777, przed.st_mode & 07777);
        QCOMPARE(atrybut(p, "system.posix_acl_access"), wlasne_acl ? std::optional<QByteArray>(wlasne) : std::nullopt);
    }
};

MARLUNE_TEST_MAIN(TestBledyZapisu)
#include "test_bledy_zapisu.moc"
