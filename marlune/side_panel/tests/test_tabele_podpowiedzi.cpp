// The tag snippets and the attribute table: which rows each HTML version
// gets, which rows may wrap a selection, and what tidy says of every row
// and every attribute in a document of the version it is offered to.
#include "ProgramTestow.h"

#include "side_panel/TabelePodpowiedzi.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace marlune;

namespace {

// Builds the version record from a language name. "PHP z HTML 5" and "PHP z HTML 4" get the same
// kind and mode, so only the panel text still tells them apart.
WersjaDokumentu wersja(const char *jezyk)
{
    const QString j = QString::fromUtf8(jezyk);
    WersjaDokumentu w;
    w.jezyk_panelu = QStringLiteral(" Język dokumentu: ") + j;
    // CSS and XML count as XHTML mode here, and that is what gives the CSS row of
    // liczba_wierszy_data() the XHTML counts.
    w.tryb_xhtml = j.contains(QStringLiteral("XHTML")) || j == QStringLiteral("CSS")
                   || j == QStringLiteral("XML");
    // HTML 5 is compared in full, so "PHP z HTML 5" passes on to the PHP branch. XHTML and HTML 4
    // both end as "HTML" and differ in tryb_xhtml.
    w.rodzaj_dokumentu = j == QStringLiteral("HTML 5")    ? QStringLiteral("HTML 5")
                         : j.startsWith(QStringLiteral("PHP")) ? QStringLiteral("PHP")
                         : j == QStringLiteral("CSS")     ? QStringLiteral("CSS")
                         : j == QStringLiteral("XML")     ? QStringLiteral("XML")
                                                          : QStringLiteral("HTML");
    return w;
}

// Takes each row's text up to the first space: "a href=\"\"" gives "a" and "br" gives "br". Order
// and repeats are kept, which the sorting check needs.
QStringList elementy_tabeli(const QStringList &wiersze)
{
    QStringList wynik;
    for (const QString &w : wiersze)
        wynik << w.section(QLatin1Char(' '), 0, 0);
    return wynik;
}

// tidy's messages on a document, in English whatever the user's locale.
QString tidy_c(const QByteArray &dokument)
{
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("t.html")));
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write");
    f.write(dokument);
    // Closed before tidy starts, so buffered text is on disk when the other process reads it.
    f.close();
    QProcess p;
    // The system environment is copied and then changed, so PATH and the rest stay available to
    // the child process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // HTML_TIDY names a configuration file. An empty one keeps the user's own settings from
    // changing the messages.
    env.insert(QStringLiteral("HTML_TIDY"), QStringLiteral("/dev/null"));
    p.setProcessEnvironment(env);
    // With -q and -e tidy leaves out the cleaned page and its general remarks. The messages go to
    // standard error, which is what is read below.
    p.start(QStringLiteral("tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), f.fileName()});
    if (!p.waitForFinished(::marlune::testy::limit_ms(30000)))
        return QStringLiteral("tidy did not finish");
    return QString::fromUtf8(p.readAllStandardError());
}

} // namespace

class TestTabelePodpowiedzi : public QObject {
    Q_OBJECT
private slots:
    void liczba_wierszy_data();
    void liczba_wierszy();
    void wiersze_a();
    void elementy_jednej_wersji();
    void puste_i_zamykane();
    void polskie_litery();
    void atrybuty_ze_znacznikami();
    void tidy_zna_wiersze_i_atrybuty_data();
    void tidy_zna_wiersze_i_atrybuty();
};

void TestTabelePodpowiedzi::liczba_wierszy_data()
{
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<int>("wierszy");
    QTest::addColumn<int>("obejmujacych");
    // The counts pin the size of the table: 301 rows, 183 of which may wrap a selection. Adding or
    // removing a row means changing them here, along with the PHP row that shares them.
    QTest::newRow("HTML 5") << "HTML 5" << 301 << 183;
    QTest::newRow("PHP z HTML 5") << "PHP z HTML 5" << 301 << 183;
    QTest::newRow("XHTML") << "XHTML" << 189 << 147;
    QTest::newRow("PHP z XHTML") << "PHP z XHTML" << 189 << 147;
    QTest::newRow("HTML 4") << "HTML 4" << 189 << 147;
    QTest::newRow("PHP z HTML 4") << "PHP z HTML 4" << 189 << 147;
    QTest::newRow("CSS gets the XHTML rows") << "CSS" << 189 << 147;
}

void TestTabelePodpowiedzi::liczba_wierszy()
{
    QFETCH(QString, jezyk);
    QFETCH(int, wierszy);
    QFETCH(int, obejmujacych);
    const WersjaDokumentu w = wersja(jezyk.toUtf8().constData());
    const QStringList wiersze = wiersze_dla_wersji(w);
    QCOMPARE(wiersze.size(), wierszy);
    QCOMPARE(wiersze_znacznikow_obejmujacych(w).size(), obejmujacych);
    // A set drops repeats, so equal sizes mean that no row is offered twice.
    QCOMPARE(QSet<QString>(wiersze.begin(), wiersze.end()).size(), wiersze.size());
    for (const QString &r : wiersze) {
        // A leading digit would be a version mark left on the row. front() needs a row that is not
        // empty.
        QVERIFY2(!r.front().isDigit(), qPrintable(r));
        QVERIFY2(!r.contains(QLatin1Char('<')) && !r.contains(QLatin1Char('>')), qPrintable(r));
    }
    // Table order is element order in ASCII.
    const QStringList e = elementy_tabeli(wiersze);
    // Equal neighbours are allowed because one element may have several rows. The loop starts at
    // 1, as each name is compared with the one before it.
    for (qsizetype i = 1; i < e.size(); ++i)
        QVERIFY2(e[i - 1].toLatin1() <= e[i].toLatin1(), qPrintable(e[i]));
}

void TestTabelePodpowiedzi::wiersze_a()
{
    auto a = [](const char *j) {
        QStringList w = wiersze_dla_wersji(wersja(j));
        // The space after the letter matters: it keeps the rows of the element a and drops those
        // of abbr or address.
        w.removeIf([](const QString &r) { return !r.startsWith(QStringLiteral("a ")); });
        return w;
    };
    const QStringList nowe = {QStringLiteral("a href=\"\""), QStringLiteral("a href=\"\" target=\"\""),
                              QStringLiteral("a id=\"\"")};
    QCOMPARE(a("XHTML"), nowe);
    QCOMPARE(a("HTML 5"), nowe);
    QCOMPARE(a("HTML 4"), (QStringList{QStringLiteral("a href=\"\""), QStringLiteral("a href=\"\" target=\"\""),
                                        QStringLiteral("a name=\"\"")}));
    QCOMPARE(wiersze_dla_wersji(wersja("XHTML")).first(), QStringLiteral("a href=\"\""));
}

void TestTabelePodpowiedzi::elementy_jednej_wersji()
{
    const QStringList h5 = elementy_tabeli(wiersze_dla_wersji(wersja("HTML 5")));
    const QStringList h4 = elementy_tabeli(wiersze_dla_wersji(wersja("HTML 4")));
    const QStringList x = elementy_tabeli(wiersze_dla_wersji(wersja("XHTML")));
    QVERIFY(h5.contains(QStringLiteral("u")));
    QVERIFY(!h4.contains(QStringLiteral("u")) && !x.contains(QStringLiteral("u")));
    // These eleven belong to HTML 4 and XHTML and must be absent from HTML 5, the reverse of u
    // above.
    for (const char *n : {"tt", "big", "center", "strike", "dir", "acronym", "applet", "basefont",
                          "font", "frameset", "noframes"}) {
        const QString s = QString::fromLatin1(n);
        QVERIFY2(!h5.contains(s) && h4.contains(s) && x.contains(s), n);
    }
    // The wrapping rows drop void elements by their name.
    const QStringList obejmujace = elementy_tabeli(wiersze_znacznikow_obejmujacych(wersja("HTML 5")));
    QVERIFY(!obejmujace.contains(QStringLiteral("br")));
    QVERIFY(!obejmujace.contains(QStringLiteral("input")));
    QVERIFY(!obejmujace.contains(QStringLiteral("wbr")));
    QVERIFY(obejmujace.contains(QStringLiteral("b")));
    QCOMPARE(obejmujace.first(), QStringLiteral("a"));
}

void TestTabelePodpowiedzi::puste_i_zamykane()
{
    QVERIFY(znacznik_pusty("img") && znacznik_pusty("br") && znacznik_pusty("input"));
    QVERIFY(znacznik_zamykany("div") && znacznik_zamykany("strong"));
    // Both lookups take exact lower-case names. "im" is only the start of img, so a search by
    // prefix would fail here, and the empty name belongs to neither group.
    for (const char *n : {"Img", "BR", "Input", "DIV", "", "im"})
        QVERIFY2(!znacznik_pusty(n) && !znacznik_zamykany(n), n);
    QCOMPARE(nazwa_elementu_wiersza("br"), QByteArrayView("br"));
    QCOMPARE(nazwa_elementu_wiersza("a href=\"\""), QByteArrayView("a"));
}

void TestTabelePodpowiedzi::polskie_litery()
{
    const QStringList w = wiersze_dla_wersji(wersja("HTML 5"));
    QVERIFY(w.contains(QStringLiteral("input type=\"submit\" value=\"Wyślij\" title=\"\"")));
    QVERIFY(w.contains(QStringLiteral("input type=\"reset\" value=\"Wyczyść\" title=\"\"")));
}

void TestTabelePodpowiedzi::atrybuty_ze_znacznikami()
{
    const QStringList a = atrybuty_elementu(QStringLiteral("a"));
    QVERIFY(a.contains(QStringLiteral("href=\"\"")));
    // The attribute list keeps its version digit, unlike the rows. As the tidy test below reads
    // it, 5 is for HTML 5 only, 4 for versions other than HTML 5, and 3 for XHTML only.
    QVERIFY(a.contains(QStringLiteral("4name=\"\"")));
    QVERIFY(a.contains(QStringLiteral("5download=\"\"")));
    QVERIFY(a.contains(QStringLiteral("3xml:lang=\"\"")));
    QVERIFY(a.contains(QStringLiteral("onclick=\"\"")));
    // Here letter case does not matter, although the two tag lookups above are exact.
    QCOMPARE(atrybuty_elementu(QStringLiteral("A")), a);
    QVERIFY(atrybuty_elementu(QStringLiteral("nieznany")).isEmpty());
    QVERIFY(atrybuty_elementu(QString()).isEmpty());
    QVERIFY(atrybuty_elementu(QStringLiteral("marquee")).isEmpty());
}

void TestTabelePodpowiedzi::tidy_zna_wiersze_i_atrybuty_data()
{
    QTest::addColumn<QString>("jezyk");
    QTest::addColumn<QString>("doctype");
    // The Transitional doctypes allow the older presentational elements, such as font and center,
    // that these versions are offered. Each string also opens the html element, which the test
    // closes.
    QTest::newRow("HTML 4") << "HTML 4"
                            << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                               "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html>";
    QTest::newRow("XHTML") << "XHTML"
                           << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\">";
    QTest::newRow("HTML 5") << "HTML 5" << "<!DOCTYPE html>\n<html>";
}

void TestTabelePodpowiedzi::tidy_zna_wiersze_i_atrybuty()
{
    QFETCH(QString, jezyk);
    QFETCH(QString, doctype);
    if (QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty())
        QSKIP("tidy is not installed (scripts/setup.sh)");
    const QByteArray j = jezyk.toUtf8();
    const WersjaDokumentu w = wersja(j.constData());
    const bool html5 = jezyk == QStringLiteral("HTML 5");
    const bool xhtml = jezyk == QStringLiteral("XHTML");
    // All rows and attributes go into one document, so tidy runs once for each version.
    QString d = doctype + QStringLiteral("<head><title>t</title></head><body>\n");
    QStringList nazwy;
    for (const QString &r : wiersze_dla_wersji(w)) {
        const QString n = r.section(QLatin1Char(' '), 0, 0);
        // Several rows share an element. Its name is kept once, so the attribute loop visits it a
        // single time.
        if (!nazwy.contains(n))
            nazwy << n;
        d += QLatin1Char('<') + r + QLatin1Char('>');
        // An end tag is added only for elements that take one; a void element such as br is left
        // without.
        if (znacznik_zamykany(n.toLatin1()))
            d += QStringLiteral("</") + n + QLatin1Char('>');
        d += QLatin1Char('\n');
    }
    // Every attribute the attribute list keeps for this version, on each
    // element of the version.
    for (const QString &n : std::as_const(nazwy)) {
        QString znacznik = QLatin1Char('<') + n;
        for (QString a : atrybuty_elementu(n)) {
            const QChar z = a.front();
            // For HTML 4, "5download" and "3xml:lang" are skipped while "4name" stays. An
            // attribute without a digit passes in every version.
            if ((z == QLatin1Char('5') && !html5) || (z == QLatin1Char('4') && html5)
                || (z == QLatin1Char('3') && !xhtml))
                continue;
            // The digit is the table's mark and not part of the name, so "4name" is written as
            // name.
            if (z.isDigit())
                a.remove(0, 1);
            znacznik += QLatin1Char(' ') + a;
        }
        // The element carries all its kept attributes at once and gets no end tag, since only the
        // names are being judged.
        d += znacznik + QStringLiteral(">\n");
    }
    d += QStringLiteral("</body></html>\n");
    const QString wynik = tidy_c(d.toUtf8());
    QStringList zle;
    // Only messages about unknown names count. A page made of every element in a row is bound to
    // bring others, such as complaints about nesting, and they are passed over.
    for (const QString &l : wynik.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("proprietary attribute")) || l.contains(QStringLiteral("is not recognized")))
            zle << l;
    QVERIFY2(zle.isEmpty(), qPrintable(zle.join(QLatin1Char('\n'))));
}

MARLUNE_TEST_MAIN(TestTabelePodpowiedzi)
#include "test_tabele_podpowiedzi.moc"
