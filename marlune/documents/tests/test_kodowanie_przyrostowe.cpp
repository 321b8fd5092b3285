// The encoding label is refreshed at every key; it keeps what it found in
// the text between keys and looks only around each change. Whatever the
// edits (typing into a declaration, deleting it, undo, a load), the label
// is the one a search of the whole text gives.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "shell/PasekStanu.h"

#include <QRandomGenerator>

using namespace marlune;

namespace {

// The label a search of the whole text gives after `poprzednia`.
QString oczekiwana(TSynEdit *e, bool css, const QString &poprzednia)
{
    const int w = znajdz_deklaracje(e->bajty_utf8(), css, 15);
    if (w < 1)
        return poprzednia;
    return etykieta_kodowania(w <= 5 ? StronaKodowa::UTF8 : w <= 10 ? StronaKodowa::ISO88592 : StronaKodowa::Windows1250);
}

} // namespace

class TestKodowaniePrzyrostowe : public QObject {
    Q_OBJECT
    test::Stanowisko st;

private slots:
    void initTestCase()
    {
        st.przygotuj();
        st.otworz();
    }
    void cleanupTestCase() { st.zamknij(); }

    void edycje_przy_deklaracjach_data()
    {
        QTest::addColumn<bool>("css");
        QTest::addColumn<quint32>("ziarno");
        for (quint32 z : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QStringLiteral("html %1").arg(z))) << false << z;
        QTest::newRow("css") << true << 7u;
    }

    // Random small edits next to declarations and their keywords: after
    // each the label equals the whole search's.
    void edycje_przy_deklaracjach()
    {
        QFETCH(bool, css);
        QFETCH(quint32, ziarno);
        TForm1 &okno = *st.okno;
        okno.rodzaj_dokumentu = css ? QStringLiteral("CSS") : QStringLiteral("HTML 5");
        TSynEdit *e = okno.aktywny_edytor();
        QString tekst = css ? QStringLiteral("@charset \"utf-8\";\np { color: red }\n")
                            : QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<html><head>"
                                             "<meta charset=\"windows-1250\"><meta http-equiv=\"Content-Type\" "
                                             "content=\"text/html; charset=utf-8\"></head>\n<body>ż</body></html>\n");
        e->setTextAll(tekst);
        okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::UTF8));
        uaktualnij_kodowanie(okno);
        QString etykieta = oczekiwana(e, css, etykieta_kodowania(StronaKodowa::UTF8));
        QCOMPARE(okno.StatusBar1->tekst(6), etykieta);
        const QStringList kawalki = {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("\""),
                                     QStringLiteral("="), QStringLiteral("charset"), QStringLiteral("encoding="),
                                     QStringLiteral("utf-8"), QStringLiteral("iso-8859-2"), QStringLiteral("@"),
                                     QStringLiteral("windows-1250"), QStringLiteral("\"utf-8\""), QStringLiteral(" "),
                                     QStringLiteral("CHARSET=\"Windows-1250")};
        QRandomGenerator los(ziarno);
        for (int krok = 0; krok < 400; ++krok) {
            const int dlugosc = e->Text().size();
            const int r = int(los.bounded(10));
            if (r < 5) {
                e->setCaretPos(int(los.bounded(dlugosc + 1)));
                e->setSelText(kawalki.at(int(los.bounded(kawalki.size()))));
            } else if (r < 8 && dlugosc > 0) {
                const int a = int(los.bounded(dlugosc));
                e->setSelection(a, std::min(dlugosc, a + 1 + int(los.bounded(12))));
                e->setSelText(QString());
            } else if (e->isUndoAvailable()) {
                e->undo();
            }
            uaktualnij_kodowanie(okno);
            etykieta = oczekiwana(e, css, etykieta);
            QCOMPARE(okno.StatusBar1->tekst(6), etykieta);
        }
    }

    // A load replaces the text without change notices, even with the same
    // length as before.
    void wczytanie_tej_samej_dlugosci()
    {
        TForm1 &okno = *st.okno;
        okno.rodzaj_dokumentu = QStringLiteral("HTML 5");
        TSynEdit *e = okno.aktywny_edytor();
        e->setTextAll(QStringLiteral("<meta charset=\"utf-8\">"));
        uaktualnij_kodowanie(okno);
        QCOMPARE(okno.StatusBar1->tekst(6), etykieta_kodowania(StronaKodowa::UTF8));
        const QByteArray inny("<meta charset=\"iso-8859-2\">");
        e->setTextAll(QStringLiteral("<meta charset=\"utf-8\">xxxxx"));
        QCOMPARE(e->bajty_utf8().size(), inny.size());
        uaktualnij_kodowanie(okno);
        e->ustaw_bajty_utf8(inny);
        uaktualnij_kodowanie(okno);
        QCOMPARE(okno.StatusBar1->tekst(6), etykieta_kodowania(StronaKodowa::ISO88592));
    }

    // What the label keeps is found on the editor by its type: a child of
    // another kind that bears its name is not taken for it.
    void obcy_obiekt_w_edytorze()
    {
        TForm1 &okno = *st.okno;
        okno.rodzaj_dokumentu = QStringLiteral("HTML 5");
        QVERIFY(otworz_nowa_karte(okno));
        TSynEdit *e = okno.aktywny_edytor();
        (new QObject(e))->setObjectName(QStringLiteral("PamiecDeklaracji"));
        e->setTextAll(QStringLiteral("<meta charset=\"iso-8859-2\">"));
        uaktualnij_kodowanie(okno);
        QCOMPARE(okno.StatusBar1->tekst(6), etykieta_kodowania(StronaKodowa::ISO88592));
        e->setTextAll(QStringLiteral("<meta charset=\"windows-1250\">"));
        uaktualnij_kodowanie(okno);
        QCOMPARE(okno.StatusBar1->tekst(6), etykieta_kodowania(StronaKodowa::Windows1250));
    }
};

MARLUNE_TEST_MAIN(TestKodowaniePrzyrostowe)
#include "test_kodowanie_przyrostowe.moc"
