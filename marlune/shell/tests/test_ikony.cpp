// Pictures of the toolbar buttons: one row of data per button, icon names
// the installed fallback theme really has, drawn pictures that show at 1x
// and 2x, and the user's own theme before the fallback.
#include "ProgramTestow.h"

#include "shell/Ikony.h"
#include "shell/TabelaMenu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace marlune;

namespace {

// Pixels a picture covers: a blank or nearly blank one is a fault.
int pokryte(const QPixmap &obraz)
{
    const QImage i = obraz.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (qAlpha(i.pixel(x, y)) > 64)
                ++n;
    return n;
}

} // namespace

class TestIkony : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        przygotuj_motyw_ikon();
        if (!QFile::exists(QStringLiteral("/usr/share/icons/breeze/index.theme")))
            QFAIL("breeze-icon-theme is not installed (scripts/setup.sh)");
    }

    void jeden_wiersz_na_przycisk()
    {
        QSet<QString> przyciski, odstepy;
        for (int i = 0; i < liczba_przyciskow; ++i)
            (tabela_przyciskow[i].odstep ? odstepy : przyciski) << QString::fromLatin1(tabela_przyciskow[i].nazwa);
        QSet<QString> wiersze;
        for (int i = 0; i < liczba_ikon; ++i) {
            const QString n = QString::fromLatin1(tabela_ikon[i].przycisk);
            QVERIFY2(przyciski.contains(n), qPrintable(n));
            QVERIFY2(!wiersze.contains(n), qPrintable(n));
            wiersze << n;
            // Only the two narrow drop-downs show nothing but their arrow.
            const bool waski = n == QLatin1String("SpeedButton62") || n == QLatin1String("SpeedButton69");
            QCOMPARE(*tabela_ikon[i].rysunek == 0, waski);
            QCOMPARE(ikona_przycisku(n).isNull(), waski);
        }
        QCOMPARE(wiersze, przyciski);
    }

    void nazwy_z_motywu_data()
    {
        QTest::addColumn<QString>("nazwa");
        QSet<QString> bylo;
        for (int i = 0; i < liczba_ikon; ++i) {
            const QString n = QString::fromLatin1(tabela_ikon[i].motyw);
            if (!n.isEmpty() && !bylo.contains(n)) {
                bylo << n;
                QTest::newRow(tabela_ikon[i].motyw) << n;
            }
        }
    }
    void nazwy_z_motywu()
    {
        QFETCH(QString, nazwa);
        QVERIFY(QIcon::hasThemeIcon(nazwa));
        QVERIFY(pokryte(QIcon::fromTheme(nazwa).pixmap(QSize(16, 16), 1.0)) > 8);
    }

    // Every drawn picture, the stand-ins of theme icons included, covers
    // some of its square at both densities, drawn at the pixels asked for.
    void rysunki_data()
    {
        QTest::addColumn<QString>("rysunek");
        QSet<QString> bylo;
        for (int i = 0; i < liczba_ikon; ++i) {
            const QString r = QString::fromUtf8(tabela_ikon[i].rysunek);
            if (!r.isEmpty() && !bylo.contains(r)) {
                bylo << r;
                QTest::newRow(tabela_ikon[i].przycisk) << r;
            }
        }
    }
    void rysunki()
    {
        QFETCH(QString, rysunek);
        const QIcon ikona = rysowana_ikona(rysunek);
        const QPixmap x1 = ikona.pixmap(QSize(16, 16), 1.0);
        const QPixmap x2 = ikona.pixmap(QSize(16, 16), 2.0);
        QCOMPARE(x1.size(), QSize(16, 16));
        QCOMPARE(x2.size(), QSize(32, 32));
        QCOMPARE(x2.devicePixelRatio(), 2.0);
        const int n1 = pokryte(x1), n2 = pokryte(x2);
        QVERIFY2(n1 >= 6, qPrintable(QString::number(n1)));
        // Drawn anew at 2x: about four times the pixels, never a copy of 1x.
        QVERIFY2(n2 > 2 * n1, qPrintable(QStringLiteral("%1 %2").arg(n1).arg(n2)));
        QVERIFY(pokryte(ikona.pixmap(QSize(16, 16), 1.0, QIcon::Disabled)) > 0);
    }

    // A mark drawn over a theme icon, and over its stand-in without one.
    void znak_nad_ikona()
    {
        const QIcon js = QIcon::fromTheme(QStringLiteral("text-x-javascript"));
        const QImage sama = js.pixmap(QSize(16, 16), 1.0).toImage();
        const QImage ze_znakiem = rysowana_ikona(QStringLiteral("JS+zakaz"), js).pixmap(QSize(16, 16), 1.0).toImage();
        QVERIFY(sama != ze_znakiem.convertToFormat(sama.format()));
        QVERIFY(pokryte(rysowana_ikona(QStringLiteral("JS+zakaz")).pixmap(QSize(16, 16), 1.0)) > 10);
    }

    // The user's theme gives the names it has; the rest come from the fallback.
    void motyw_uzytkownika_wygrywa()
    {
        QTemporaryDir katalog;
        QVERIFY(katalog.isValid());
        const QString motyw = katalog.filePath(QStringLiteral("moj"));
        QVERIFY(QDir().mkpath(motyw + QStringLiteral("/16x16/actions")));
        QFile indeks(motyw + QStringLiteral("/index.theme"));
        QVERIFY(indeks.open(QIODevice::WriteOnly));
        indeks.write("[Icon Theme]\nName=moj\nDirectories=16x16/actions\n\n"
                     "[16x16/actions]\nSize=16\nType=Fixed\n");
        indeks.close();
        QImage czerwony(16, 16, QImage::Format_ARGB32);
        czerwony.fill(Qt::red);
        QVERIFY(czerwony.save(motyw + QStringLiteral("/16x16/actions/document-save.png")));

        const QStringList sciezki = QIcon::themeSearchPaths();
        const QString dotad = QIcon::themeName();
        QIcon::setThemeSearchPaths(QStringList(sciezki) << katalog.path());
        QIcon::setThemeName(QStringLiteral("moj"));
        const QImage zapisz = ikona_przycisku(QStringLiteral("SpeedButton15")).pixmap(QSize(16, 16), 1.0).toImage();
        const QIcon cofnij = ikona_przycisku(QStringLiteral("SpeedButton6"));
        QIcon::setThemeName(dotad);
        QIcon::setThemeSearchPaths(sciezki);
        QCOMPARE(zapisz.pixelColor(8, 8), QColor(Qt::red));
        QVERIFY(pokryte(cofnij.pixmap(QSize(16, 16), 1.0)) > 8);
    }

    void ciemna_paleta_ciemny_motyw_zapasowy()
    {
        const QPalette dotad = QApplication::palette();
        QPalette ciemna = dotad;
        ciemna.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        QApplication::setPalette(ciemna);
        przygotuj_motyw_ikon();
        const QString ciemny = QIcon::fallbackThemeName();
        QApplication::setPalette(dotad);
        przygotuj_motyw_ikon();
        QCOMPARE(ciemny, QStringLiteral("breeze-dark"));
        QCOMPARE(QIcon::fallbackThemeName(), QStringLiteral("breeze"));
    }
};

MARLUNE_TEST_MAIN(TestIkony)
#include "test_ikony.moc"
