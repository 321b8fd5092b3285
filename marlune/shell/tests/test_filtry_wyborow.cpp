// The filters of the main window's file choosers (open, save for every
// document kind, save as) and the picture and media filters, read where the
// program defines them, through Qt's own dialog: every filter line lists
// exactly the files its patterns name. The runs over every command and
// every dialog check each chooser they open, and every file field of the
// dialogs, the same way.
#include "ProgramTestow.h"

#include "Magazyn.h"
#include "OknoPlikow.h"
#include "html/PoleceniaWlasne.h"
#include "shell/FiltrZapisu.h"
#include "shell/OknoPliku.h"
#include "shell/Unit1.h"
#include "wizards_links/TekstyKreatorow.h"

#include <QSet>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(platform::ZapytanieOPlik)

class TestFiltryWyborow : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;

private slots:
    void initTestCase()
    {
        test::przygotuj_srodowisko(katalog_);
        okno_ = std::make_unique<TForm1>();
    }
    void cleanupTestCase() { okno_.reset(); }

    void filtry_data()
    {
        using Z = platform::ZapytanieOPlik;
        QTest::addColumn<Z>("zapytanie");
        const TForm1 &o = *okno_;
        const auto dodaj = [](const QString &nazwa, const Z &z) { QTest::newRow(qPrintable(nazwa)) << z; };
        dodaj(QStringLiteral("Otwórz"), marlune::zapytanie_o_plik(o.OpenDialog1, Z::OtworzWiele));
        dodaj(QStringLiteral("Zapisz jako"), marlune::zapytanie_o_plik(o.SaveDialog2, Z::Zapisz));
        dodaj(QStringLiteral("Wybierz plik"), marlune::zapytanie_o_plik(o.OpenDialog2, Z::Otworz));
        dodaj(QStringLiteral("Wybierz plik graficzny"), marlune::zapytanie_o_plik(o.OpenPictureDialog1, Z::Otworz));
        QSet<QString> zapisy;
        for (const char *rodzaj : {"HTML", "HTML 5", "CSS", "JS", "SQL", "PHP", "XML"})
            for (int xhtml : {0, 1})
                for (const char *rozszerzenie : {"0", "1"}) {
                    const auto f = marlune::filtr_okna_zapisu(QString::fromLatin1(rodzaj), xhtml,
                                                              QString::fromLatin1(rozszerzenie));
                    if (!f || zapisy.contains(f->filtr))
                        continue;
                    zapisy.insert(f->filtr);
                    TFileDialog d = o.SaveDialog1;
                    d.Filter = f->filtr;
                    dodaj(QStringLiteral("Zapisz %1, XHTML %2, .xhtml %3")
                              .arg(QLatin1String(rodzaj))
                              .arg(xhtml)
                              .arg(QLatin1String(rozszerzenie)),
                          marlune::zapytanie_o_plik(d, Z::Zapisz));
                }
        const auto wybor = [](const QString &filtr) {
            Z z;
            z.filtr = filtr;
            return z;
        };
        dodaj(QStringLiteral("obrazek"), wybor(filtr_obrazkow()));
        dodaj(QStringLiteral("wideo"), wybor(odsylacze::filtr_wideo()));
        dodaj(QStringLiteral("audio"), wybor(odsylacze::filtr_audio()));
        dodaj(QStringLiteral("audio, wideo"), wybor(odsylacze::filtr_audio_wideo()));
        dodaj(QStringLiteral("obrazek zastępczy"), wybor(odsylacze::filtr_plakatu()));
    }
    void filtry()
    {
        QFETCH(platform::ZapytanieOPlik, zapytanie);
        QVERIFY(!zapytanie.filtr.isEmpty());
        const QStringList bledy = test::bledy_filtrow(zapytanie);
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
    }
};

MARLUNE_TEST_MAIN(TestFiltryWyborow)
#include "test_filtry_wyborow.moc"
