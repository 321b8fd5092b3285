// The name a screen reader reads for each tab's editor: its document's
// name as the tab shows it, through every command that names a document
// (new, open, "Zapisz", "Zapisz jako...", "Zapisz wszystkie", rename,
// closing) and in seeded sequences of them with the tab changed between.
#include "ProgramTestow.h"

#include "WspolneDodatki.h"

#include "documents/Wewnetrzne.h"

#include <QAccessible>
#include <QRandomGenerator>

namespace {

QString nazwa_dla_czytnika(TSynEdit *e)
{
    QAccessibleInterface *i = e ? QAccessible::queryAccessibleInterface(e) : nullptr;
    return i ? i->text(QAccessible::Name) : QStringLiteral("(brak edytora)");
}

// What tab i holds, by the window's own record of its file: the file's
// name, or "Bez nazwy".
QString nazwa_dokumentu(TForm1 &o, int i)
{
    const QString s = o.sciezki_kart.at(std::size_t(i));
    return s == marlune::BEZ_NAZWY ? s : QFileInfo(s).fileName();
}

// Every shown tab's editor is named after its document, the active one too.
QString niezgodne_nazwy(TForm1 &o)
{
    QStringList bledy;
    QTabWidget *p = o.PageControl1;
    for (int i = 0; i < p->count(); ++i) {
        if (!p->isTabVisible(i))
            continue;
        const QString n = nazwa_dla_czytnika(o.edytor_karty(i));
        if (n != nazwa_dokumentu(o, i))
            bledy << QStringLiteral("karta %1 \"%2\": edytor \"%3\", dokument \"%4\"")
                         .arg(i)
                         .arg(p->tabText(i), n, nazwa_dokumentu(o, i));
    }
    if (nazwa_dla_czytnika(o.aktywny_edytor()) != nazwa_dokumentu(o, p->currentIndex()))
        bledy << QStringLiteral("aktywny edytor \"%1\"").arg(nazwa_dla_czytnika(o.aktywny_edytor()));
    return bledy.join(QStringLiteral("; "));
}

} // namespace

class TestNazwyEdytorow : public QObject {
    Q_OBJECT
    QTemporaryDir katalog_;
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;
    std::unique_ptr<test::OdpowiedziDialogow> dialogi_;
    std::unique_ptr<test::OdpowiedziNazw> nazwy_;
    std::unique_ptr<test::OdpowiedziPlikow> pliki_;
    QString folder_;
    int licznik_ = 0;

    QString sciezka(const QString &nazwa) const { return folder_ + QLatin1Char('/') + nazwa; }
    // A file renamed away before is written there again.
    void otworz(const QString &nazwa)
    {
        if (!QFileInfo::exists(sciezka(nazwa)))
            QVERIFY(test::zapisz(sciezka(nazwa), "<p>x</p>\r\n"));
        pliki_->wybierz({sciezka(nazwa)});
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem4Click")));
    }
    void zapisz_jako(const QString &nazwa)
    {
        pliki_->wybierz({sciezka(nazwa)});
        QVERIFY(okno_->uruchom(QStringLiteral("MenuItem117Click")));
    }
    void zmien_nazwe(const QString &nazwa)
    {
        nazwy_->teksty = {nazwa};
        test::poz(*okno_, "MenuItem757")->trigger();
    }
    void pisz()
    {
        okno_->aktywny_edytor()->setSelText(QStringLiteral("x"));
        marlune::dokumenty::odswiez_stan(*okno_);
    }

private slots:
    void initTestCase() { test::przygotuj_srodowisko(katalog_); }
    void init()
    {
        folder_ = katalog_.filePath(QStringLiteral("f%1").arg(++licznik_));
        QVERIFY(QDir().mkpath(folder_));
        for (const char *n : {"a.html", "R&D.css", "dwa słowa.js"})
            QVERIFY(test::zapisz(sciezka(QString::fromUtf8(n)), "<p>x</p>\r\n"));
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        // Unsaved changes are given up when their tab closes.
        komunikaty_->ustaw_domyslna(platform::IDNO);
        dialogi_ = std::make_unique<test::OdpowiedziDialogow>();
        nazwy_ = std::make_unique<test::OdpowiedziNazw>();
        pliki_ = std::make_unique<test::OdpowiedziPlikow>();
        okno_ = std::make_unique<TForm1>();
    }
    void cleanup()
    {
        okno_.reset();
        pliki_.reset();
        nazwy_.reset();
        dialogi_.reset();
        komunikaty_.reset();
    }

    // One user's way through the commands, each name as the reader hears it.
    void po_poleceniach()
    {
        TForm1 &o = *okno_;
        TSynEdit *pierwszy = o.aktywny_edytor();
        QCOMPARE(nazwa_dla_czytnika(pierwszy), QStringLiteral("Bez nazwy"));
        otworz(QStringLiteral("a.html"));
        QCOMPARE(o.aktywny_edytor(), pierwszy); // into the untouched tab
        QCOMPARE(nazwa_dla_czytnika(pierwszy), QStringLiteral("a.html"));
        // The tab's mark of a change is no part of the name.
        pisz();
        QCOMPARE(test::podpis(o), QStringLiteral("*a.html"));
        QCOMPARE(nazwa_dla_czytnika(pierwszy), QStringLiteral("a.html"));
        zapisz_jako(QStringLiteral("Q&A.html"));
        QCOMPARE(test::podpis(o), QStringLiteral("Q&&A.html"));
        QCOMPARE(nazwa_dla_czytnika(pierwszy), QStringLiteral("Q&A.html"));
        zmien_nazwe(QStringLiteral("żółw.html"));
        QCOMPARE(nazwa_dla_czytnika(pierwszy), QStringLiteral("żółw.html"));

        QVERIFY(o.uruchom(QStringLiteral("MenuItem563Click")));
        TSynEdit *drugi = o.aktywny_edytor();
        QVERIFY(drugi != pierwszy);
        QCOMPARE(nazwa_dla_czytnika(drugi), QStringLiteral("Bez nazwy"));
        pisz();
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click"))); // untitled: "Zapisz jako...", cancelled
        QCOMPARE(nazwa_dla_czytnika(drugi), QStringLiteral("Bez nazwy"));
        pliki_->wybierz({sciezka(QStringLiteral("nowy.html"))});
        QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
        QCOMPARE(nazwa_dla_czytnika(drugi), QStringLiteral("nowy.html"));
        otworz(QStringLiteral("R&D.css"));
        QCOMPARE(nazwa_dla_czytnika(o.aktywny_edytor()), QStringLiteral("R&D.css"));

        // Another tab taken: its own editor, under its own name.
        test::pasek(o)->setCurrentIndex(0);
        QCOMPARE(o.aktywny_edytor(), pierwszy);
        QCOMPARE(nazwa_dla_czytnika(o.aktywny_edytor()), QStringLiteral("żółw.html"));
        QCOMPARE(niezgodne_nazwy(o), QString());

        // The last document closed leaves an empty, untitled tab.
        QVERIFY(o.uruchom(QStringLiteral("MenuItem672Click")));
        QCOMPARE(liczba_dokumentow(o), 1);
        QCOMPARE(nazwa_dla_czytnika(o.aktywny_edytor()), QStringLiteral("Bez nazwy"));
        QCOMPARE(niezgodne_nazwy(o), QString());
        QVERIFY(komunikaty_->teksty().size() <= 1); // at most the question about "nowy.html"'s tab
    }

    // Seeded sequences of the commands against the window's record of its
    // documents: after every step each editor has its document's name.
    void sekwencje_data()
    {
        QTest::addColumn<quint32>("ziarno");
        for (quint32 z : {1u, 2u, 3u})
            QTest::addRow("ziarno %u", z) << z;
    }
    void sekwencje()
    {
        QFETCH(quint32, ziarno);
        TForm1 &o = *okno_;
        QRandomGenerator los(ziarno);
        const QStringList pliki = {QStringLiteral("a.html"), QStringLiteral("R&D.css"), QStringLiteral("dwa słowa.js")};
        QStringList kroki;
        int nowe = 0;
        auto nowa_nazwa = [&] { return QStringLiteral("n%1 &%2.html").arg(ziarno).arg(++nowe); };
        for (int krok = 0; krok < 40; ++krok) {
            switch (los.bounded(9)) {
            case 0:
                kroki << QStringLiteral("nowy");
                QVERIFY(o.uruchom(QStringLiteral("MenuItem563Click")));
                break;
            case 1: {
                const QString n = pliki.at(los.bounded(int(pliki.size())));
                kroki << QStringLiteral("otwórz ") + n;
                otworz(n);
                break;
            }
            case 2:
                kroki << QStringLiteral("pisz");
                pisz();
                break;
            case 3: {
                const QString n = nowa_nazwa();
                kroki << QStringLiteral("zapisz (jako ") + n + QLatin1Char(')');
                pliki_->kolejka.clear();
                pliki_->wybierz({sciezka(n)});
                QVERIFY(o.uruchom(QStringLiteral("MenuItem6Click")));
                break;
            }
            case 4: {
                const QString n = nowa_nazwa();
                kroki << QStringLiteral("zapisz jako ") + n;
                zapisz_jako(n);
                break;
            }
            case 5: {
                const QString n = nowa_nazwa();
                kroki << QStringLiteral("zmień nazwę na ") + n;
                zmien_nazwe(n);
                break;
            }
            case 7: {
                // Every untitled document gets a name, the other tabs' too.
                kroki << QStringLiteral("zapisz wszystkie");
                for (int i = 0; i < 5; ++i)
                    pliki_->wybierz({sciezka(nowa_nazwa())});
                QVERIFY(o.uruchom(QStringLiteral("MenuItem727Click")));
                break;
            }
            case 6:
                kroki << QStringLiteral("zamknij");
                QVERIFY(o.uruchom(QStringLiteral("MenuItem601Click")));
                break;
            default: {
                QList<int> widoczne;
                for (int i = 0; i < o.PageControl1->count(); ++i)
                    if (o.PageControl1->isTabVisible(i))
                        widoczne << i;
                const int i = widoczne.at(los.bounded(int(widoczne.size())));
                kroki << QStringLiteral("karta %1").arg(i);
                test::pasek(o)->setCurrentIndex(i);
                break;
            }
            }
            pliki_->kolejka.clear();
            nazwy_->teksty.clear();
            const QString bledy = niezgodne_nazwy(o);
            QVERIFY2(bledy.isEmpty(), qPrintable(QStringLiteral("ziarno %1, kroki: %2\n%3")
                                                     .arg(ziarno)
                                                     .arg(kroki.join(QStringLiteral(", ")), bledy)));
        }
    }
};

MARLUNE_TEST_MAIN(TestNazwyEdytorow)

#include "test_nazwy_edytorow.moc"
