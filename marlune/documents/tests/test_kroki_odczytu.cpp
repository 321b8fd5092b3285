// Another program acting before each file step of an open in turn (every
// stat, open and read, as Dokumenty::przed_krokiem_pliku announces them;
// the file read in small pieces), with every kind of change: an append, a
// rewrite of the same size with the modification time put back, a replace
// by rename, a truncate, a delete. What the editor shows and what it
// remembers of the file come from one version of it: the text is the file
// as it stood before the change or after it, the remembered bytes are that
// text's, and a stat the editor trusts never stands for other bytes. The
// next save then asks exactly when the file holds other bytes than those
// shown.
#include "ProgramTestow.h"

#include "InnyProgram.h"
#include "documents/Wewnetrzne.h"

using test::ZmianaPliku;

#include <QDir>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using marlune::WynikOtwarcia;
using marlune::dokumenty::KrokPliku;

class TestKrokiOdczytu : public QObject, private test::PrzyrzadDokumentow {
    Q_OBJECT

    QString plik_;

    // The open with the other program acting before step `i` (-1: none);
    // `kroki` gets the steps.
    QString przypadek(ZmianaPliku z, int i, int &kroki)
    {
        TForm1 &o = *okno_;
        QFile::remove(plik_);
        if (!test::zapisz(plik_, test::STRONA_KROKOW))
            return QStringLiteral("nie przygotowano pliku");
        // Times count as old enough at once: the state is trusted as taken.
        o.dokumenty->zegar_plikow = {0, 0};
        o.dokumenty->porcja_odczytu = 32;
        int licznik = 0;
        bool udana = true;
        std::optional<QByteArray> po_zmianie;
        o.dokumenty->przed_krokiem_pliku = [&](KrokPliku, const QString &) {
            if (licznik++ != i)
                return;
            udana = test::zmien_plik(z, plik_) == test::SkutekZmiany::Zrobiona;
            po_zmianie = test::plik_na_dysku(plik_);
        };
        const auto bez_haka = qScopeGuard([&] { o.dokumenty->przed_krokiem_pliku = nullptr; });
        komunikaty_->wyczysc();
        komunikaty_->ustaw_domyslna(platform::IDNO);
        const WynikOtwarcia w = otworz_plik_w_karcie(o, plik_);
        o.dokumenty->przed_krokiem_pliku = nullptr;
        kroki = licznik;
        if (!udana)
            return QStringLiteral("zmiana nie nastąpiła");
        if (w != WynikOtwarcia::Otwarty) {
            // Only a file gone before it was opened is not opened.
            if (z == ZmianaPliku::Usun && komunikaty_->teksty().size() == 1
                && komunikaty_->teksty()[0] == QStringLiteral("Nie można otworzyć pliku '") + plik_ + QStringLiteral("'."))
                return {};
            return QStringLiteral("nie otwarto: ") + komunikaty_->teksty().join(QStringLiteral(" | "));
        }
        QString blad;
        if (!komunikaty_->teksty().isEmpty())
            blad += QStringLiteral(" komunikat: ") + komunikaty_->teksty().join(QStringLiteral(" | "));
        TSynEdit *e = o.aktywny_edytor();
        const QByteArray pokazany = e->bajty_utf8().toByteArray();
        if (pokazany != test::STRONA_KROKOW && (!po_zmianie || pokazany != *po_zmianie))
            blad += QStringLiteral(" pokazany tekst nie jest żadną wersją pliku: ") + QString::fromUtf8(pokazany);
        const auto s = e->property(marlune::dokumenty::STAN_PLIKU).value<marlune::dokumenty::StanPliku>();
        marlune::dokumenty::SkrotTresci skrot;
        skrot.dodaj(pokazany);
        if (!s.ta_sama_tresc(skrot))
            blad += QStringLiteral(" zapamiętane bajty nie są pokazanymi;");
        struct stat st {};
        const std::optional<QByteArray> teraz = test::plik_na_dysku(plik_);
        if (teraz && marlune::dokumenty::stat_pliku(o.dokumenty->zegar_plikow, plik_, st) && s.ten_sam(st)
            && *teraz != pokazany)
            blad += QStringLiteral(" zaufany stan pliku stoi za innymi bajtami;");

        // The next save asks exactly when the file holds other bytes.
        o.dokumenty->zegar_plikow = {0, 3600000};
        e->setCaretXY(1, 1);
        wpisz(QStringLiteral("y"));
        komunikaty_->wyczysc();
        o.uruchom(QStringLiteral("MenuItem6Click"));
        const bool pyta = !komunikaty_->teksty().isEmpty()
                          && komunikaty_->teksty()[0].contains(QStringLiteral("został zmieniony przez inny program"));
        const bool powinno = teraz && *teraz != pokazany;
        if (pyta != powinno)
            blad += pyta ? QStringLiteral(" zapis pyta bez powodu;") : QStringLiteral(" zapis nie pyta;");
        e->setModified(false);
        o.uruchom(QStringLiteral("MenuItem601Click"));
        return blad;
    }

private slots:
    void initTestCase()
    {
        przygotuj();
        plik_ = sciezka(QStringLiteral("otwierany.html"));
    }
    void init() { utworz_okno(); }
    void cleanup() { zniszcz_okno(); }

    void przed_kazdym_krokiem()
    {
        int n = 0;
        QVERIFY2(przypadek(ZmianaPliku::Dopisz, -1, n).isEmpty(), "otwarcie bez innego programu się nie udało");
        QVERIFY(n > 5);
        QStringList bledy;
        for (int i = 0; i < n; ++i) {
            for (const ZmianaPliku z : {ZmianaPliku::Dopisz, ZmianaPliku::Nadpisz, ZmianaPliku::Zastap, ZmianaPliku::Obetnij, ZmianaPliku::Usun}) {
                int kroki = 0;
                const QString b = przypadek(z, i, kroki);
                if (!b.isEmpty())
                    bledy << QStringLiteral("krok %1, %2:%3").arg(i).arg(QString::fromUtf8(test::nazwa_zmiany(z)), b);
            }
        }
        if (!bledy.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(bledy.join(QLatin1Char('\n'))));
            QFAIL(qPrintable(QStringLiteral("%1 przypadków: ").arg(bledy.size()) + bledy.first()));
        }
    }

    // Each step of an open failing once in turn, with each error NFS gives
    // in passing: the file opens with its very text and no message, or is
    // not opened and one message says it cannot be; a failed look is never
    // taken for a missing file (no "cannot find", no question about an
    // interrupted save), and the file stays as it was with nothing beside.
    void kazdy_krok_raz()
    {
        QFile::remove(plik_);
        QVERIFY(test::zapisz(plik_, test::STRONA_KROKOW));
        int n = 0;
        {
            TForm1 &o = *okno_;
            o.dokumenty->zegar_plikow = {0, 0};
            o.dokumenty->porcja_odczytu = 32;
            o.dokumenty->przed_krokiem_pliku = [&](KrokPliku, const QString &) { ++n; };
            QCOMPARE(otworz_plik_w_karcie(o, plik_), WynikOtwarcia::Otwarty);
            o.dokumenty->przed_krokiem_pliku = nullptr;
        }
        QVERIFY(n > 5);
        const QString nie_otwarto = QStringLiteral("Nie można otworzyć pliku '") + plik_ + QStringLiteral("'.");
        QStringList bledy;
        for (int i = 0; i < n; ++i) {
            for (const int blad : {EIO, EACCES, ESTALE, EINTR}) {
                zniszcz_okno();
                utworz_okno();
                TForm1 &o = *okno_;
                o.dokumenty->zegar_plikow = {0, 0};
                o.dokumenty->porcja_odczytu = 32;
                int licznik = 0;
                o.dokumenty->blad_kroku_pliku = [&](KrokPliku, const QString &) { return licznik++ == i ? blad : 0; };
                const WynikOtwarcia w = otworz_plik_w_karcie(o, plik_);
                o.dokumenty->blad_kroku_pliku = nullptr;
                const QStringList t = komunikaty_->teksty();
                QString b;
                if (w == WynikOtwarcia::Otwarty) {
                    if (!t.isEmpty())
                        b += QStringLiteral(" komunikat: ") + t.join(QStringLiteral(" | "));
                    if (o.aktywny_edytor()->bajty_utf8().toByteArray() != test::STRONA_KROKOW)
                        b += QStringLiteral(" pokazany tekst nie jest plikiem;");
                } else if (t.size() != 1 || !t[0].startsWith(nie_otwarto)) {
                    b += QStringLiteral(" nie otwarto: ") + t.join(QStringLiteral(" | "));
                }
                if (test::plik_na_dysku(plik_) != std::optional(test::STRONA_KROKOW))
                    b += QStringLiteral(" plik zmieniony;");
                const QStringList obok = QDir(QFileInfo(plik_).absolutePath())
                                             .entryList({QStringLiteral(".otwierany*")}, QDir::Files | QDir::Hidden);
                if (!obok.isEmpty())
                    b += QStringLiteral(" obok: ") + obok.join(QStringLiteral(", "));
                if (!b.isEmpty())
                    bledy << QStringLiteral("krok %1, %2:%3").arg(i).arg(QString::fromLatin1(::strerrorname_np(blad)), b);
            }
        }
        if (!bledy.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(bledy.join(QLatin1Char('\n'))));
            QFAIL(qPrintable(QStringLiteral("%1 przypadków: ").arg(bledy.size()) + bledy.first()));
        }
    }
};

MARLUNE_TEST_MAIN(TestKrokiOdczytu)
#include "test_kroki_odczytu.moc"
