// What the link, frame and media dialogs generate, in real pages: tidy has
// nothing to say about it in HTML 4.01, XHTML 1.0 and HTML 5, and xmllint
// finds the XHTML pages valid against the W3C DTDs. Addresses come from
// files with awkward names. Marquee, embed and the ActiveX objects are
// outside the standards by design: they are checked for well-formedness.
#include "ProgramTestow.h"

#include "Sprawdzanie.h"

#include "html/Wstawianie.h"
#include "wizards_links/TekstyKreatorow.h"

#include <QTest>

using namespace odsylacze;

namespace {

using namespace test; // the standards and their pages

// Names a user may well give files: each must reach the page as an address
// that neither ends the attribute nor changes what it points at.
const char *const nazwy[] = {"a b.png", "x\" onerror=\"alert(1).png", "100%#1?.png",
                             "R&D <nowe>.png", "żółw\n.png"};

QString adres(const char *nazwa)
{
    return ExtractRelativePath2(QStringLiteral("/strona/index.html"),
                                QStringLiteral("/strona/pliki/") + QString::fromUtf8(nazwa));
}

QString zamkniecie(Standard s)
{
    return s == XHTML ? QStringLiteral(" /") : QString();
}

// The markup of the standard dialogs for one standard, inside paragraphs.
QString tresc(Standard s)
{
    QStringList t;
    for (const char *n : nazwy) {
        Odsylacz o;
        o.adres = adres(n);
        o.tekst = QStringLiteral("Ala & <b>kot</b>");
        o.cel = QStringLiteral("_blank");
        o.klasa = QStringLiteral("k\" onclick=\"x");
        o.opis = QStringLiteral("\"Opis\" & <więcej>");
        t << QStringLiteral("<p>") + tekst_odsylacza(o).tekst + QStringLiteral("</p>");
        o.obrazek = adres(n);
        o.rozmiar = QStringLiteral("width=\"12\" height=\"4\" ");
        o.zamkniecie = zamkniecie(s);
        QString z_obrazkiem = tekst_odsylacza(o).tekst;
        // The user writes the alternative text next.
        z_obrazkiem.replace(QLatin1String("alt=\"\""), QLatin1String("alt=\"logo\""));
        t << QStringLiteral("<p>") + z_obrazkiem + QStringLiteral("</p>");
    }
    OdsylaczPocztowy p;
    p.odbiorca = QStringLiteral("a@b.pl");
    p.kopia = QStringLiteral("c d@e.pl\"");
    p.ukryta_kopia = QStringLiteral("f@g.pl?x=<y>&z#");
    p.temat = QStringLiteral("Ala & kot \"<>\"");
    p.tresc = QStringLiteral("Dzień\ndobry");
    p.opis = QStringLiteral("o\"");
    p.klasa = QStringLiteral("k\"");
    p.tekst = QStringLiteral("<napisz> & wyślij");
    t << QStringLiteral("<p>") + tekst_odsylacza_pocztowego(p).tekst + QStringLiteral("</p>");
    t << QStringLiteral("<p>") + tekst_etykiety(QStringLiteral("kontakt"), QStringLiteral("K & <b>"),
                                                s != HTML4, false)
             + QStringLiteral("</p>");
    // Identifiers go in as typed: the page is checked with one a service gives.
    for (int i = 0; i < komunikatory().size(); ++i)
        t << QStringLiteral("<p>") + tekst_statusu(i, QStringLiteral("jan.kowalski_12"), zamkniecie(s))
                 + QStringLiteral("</p>");
    return t.join(QLatin1Char('\n'));
}

} // namespace

class TestStandardy : public QObject {
    Q_OBJECT

    static void sprawdz(const QString &dokument, bool xhtml)
    {
        // HTML 5 gives video and audio `muted`; tidy's table of attributes lacks it.
        const QString uwagi =
            test::sprawdz_strone(dokument, xhtml, {QStringLiteral("proprietary attribute \"muted\"")});
        QVERIFY2(uwagi.isEmpty(), qPrintable(uwagi + QLatin1Char('\n') + dokument));
    }

private slots:
    void strony_data()
    {
        QTest::addColumn<int>("standard");
        QTest::newRow("HTML 4.01 Transitional") << int(HTML4);
        QTest::newRow("XHTML 1.0 Transitional") << int(XHTML);
        QTest::newRow("HTML 5") << int(HTML5);
    }
    void strony()
    {
        QFETCH(int, standard);
        const Standard s = Standard(standard);
        sprawdz(strona(s, false, tresc(s)), s == XHTML);
    }

    void ramki_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("uklad");
        for (int u = 1; u <= 10; ++u) {
            QTest::addRow("HTML 4.01 Frameset, layout %d", u) << int(HTML4) << u;
            QTest::addRow("XHTML 1.0 Frameset, layout %d", u) << int(XHTML) << u;
        }
    }
    void ramki()
    {
        QFETCH(int, standard);
        QFETCH(int, uklad);
        Ramki r;
        r.uklad = uklad;
        r.suwaki = uklad % 3;
        r.bez_skalowania = uklad % 2;
        r.xhtml = standard == XHTML;
        r.zamkniecie = zamkniecie(Standard(standard));
        QString t = tekst_ramek(r).tekst;
        // The user fills the empty noframes section.
        t.replace(QLatin1String("\n    \n"), QLatin1String("\n    <body><p>Ramki</p></body>\n"));
        sprawdz(strona(Standard(standard), true, t), standard == XHTML);
    }

    void media_html5()
    {
        QStringList t;
        for (bool wideo : {true, false}) {
            ElementMedialny m;
            m.wideo = wideo;
            for (const char *n : nazwy)
                m.zrodla.append({adres(n), wideo ? typ_mime_wideo(QStringLiteral("a.webm"))
                                                 : typ_mime_audio(QStringLiteral("a.m4a"))});
            m.zrodla.append({QStringLiteral("bez/typu"), QString()});
            m.wczytywanie = 1;
            m.autoodtwarzanie = m.petla = m.wyciszenie = m.wymiary = true;
            m.plakat = adres(nazwy[1]);
            t << tekst_elementu_medialnego(m);
        }
        sprawdz(strona(HTML5, false, t.join(QLatin1Char('\n'))), false);
    }

    // Outside the standards by design: the pages must still be well formed.
    void niestandardowe_data()
    {
        QTest::addColumn<QString>("znaczniki");
        Marquee m;
        m.zachowanie = 3;
        m.kierunek = 2;
        m.z_powtorzeniami = m.ze_skokiem = m.z_opoznieniem = true;
        m.kolor = 0x00FFFF;
        QTest::newRow("marquee") << tekst_marquee(m).tekst.replace(QLatin1String("></"), QLatin1String(">t</"));
        ObiektFlash f;
        f.adres = adres(nazwy[1]);
        f.jakosc = 1;
        f.zamkniecie = QStringLiteral(" /");
        QTest::newRow("flash") << tekst_flash(f);
        QTest::newRow("media player") << tekst_odtwarzacza(adres(nazwy[2]), QStringLiteral(" /"), false);
    }
    void niestandardowe()
    {
        QFETCH(QString, znaczniki);
        const QString dokument = strona(XHTML, false, QStringLiteral("<div>") + znaczniki + QStringLiteral("</div>"));
        const QString bledy = test::uruchom_sprawdzanie(
            QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--loaddtd")},
            dokument, {});
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy + QLatin1Char('\n') + dokument));
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestStandardy)
#include "test_standardy.moc"
