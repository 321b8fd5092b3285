// The texts the link, frame and media dialogs generate, as plain functions
// of the fields: the examples and edge cases of each dialog, the escaping
// of what the user typed and the labels collected from a document.
#include "ProgramTestow.h"

#include "wizards_links/TekstyKreatorow.h"

#include <QTest>

using namespace odsylacze;

// Holds the markup and messages returned by the odsylacze functions to literal expected strings,
// so a change in attribute order, spacing or escaping fails a row. Qt Test runs a slot ending in
// _data first, to declare columns and fill rows, then calls the slot without that ending once for
// each row; it fetches the columns by name, fills a field structure, calls the function under test
// and compares. Generators that place the cursor return a Wstawka, the text with an offset into
// it, while the checkers return a message that is empty when the input is accepted. The slots keep
// nothing in the test object, so rows and tests do not depend on one another.
Q_DECLARE_METATYPE(odsylacze::Odsylacz)
Q_DECLARE_METATYPE(odsylacze::OdsylaczPocztowy)

class TestTeksty : public QObject {
    Q_OBJECT

private slots:
    // --- link -----------------------------------------------------------------

    void odsylacz_data()
    {
        // A column of a structure type works only because the type is declared as a metatype above
        // the class; QFETCH later asks for it by this name and exactly this type.
        QTest::addColumn<Odsylacz>("o");
        QTest::addColumn<QString>("oczekiwany");
        // Offset into the generated text where typing should go on, or -1 when the link already
        // has its text and leaves no gap to fill.
        QTest::addColumn<int>("kursor");
        // Fills the two fields the rows usually differ in and leaves the rest at their defaults.
        // Rows that need more copy or extend the result before it is streamed in.
        auto o = [](const char *adres, const char *tekst) {
            Odsylacz w;
            w.adres = QString::fromUtf8(adres);
            w.tekst = QString::fromUtf8(tekst);
            return w;
        };
        // The link text may hold markup: the b tags pass through while the lone ampersand becomes
        // &amp;. The mailto and anchor generators below differ, as they escape tags too.
        Odsylacz pelny = o("http://a.pl/?x=1&y=2", "<b>Ala</b> & kot");
        pelny.cel = QStringLiteral("_blank");
        pelny.klasa = QStringLiteral("k");
        pelny.opis = QStringLiteral("Opis & więcej");
        QTest::newRow("all fields") << pelny
            << "<a href=\"http://a.pl/?x=1&amp;y=2\" target=\"_blank\" class=\"k\" "
               "title=\"Opis &amp; więcej\"><b>Ala</b> &amp; kot</a>" << -1;
        // An ampersand that already starts an entity is not escaped again, so &amp; does not grow
        // into &amp;amp; when an encoded address is pasted.
        QTest::newRow("entity kept") << o("a.html?x=1&amp;y=2", "t")
                                     << "<a href=\"a.html?x=1&amp;y=2\">t</a>" << -1;
        // The opening tag <a href="#top"> is 15 characters long, so offset 15 lies between the two
        // tags, where the missing text belongs.
        QTest::newRow("empty text") << o("#top", "") << "<a href=\"#top\"></a>" << 15;
        Odsylacz bez_celu = pelny;
        // The field cel still holds _blank from the copy; the flag alone has to keep the target
        // attribute out. Class and title vanish because their fields are empty, not through a
        // flag.
        bez_celu.z_celem = false;
        bez_celu.klasa.clear();
        bez_celu.opis.clear();
        QTest::newRow("target refused")
            << bez_celu << "<a href=\"http://a.pl/?x=1&amp;y=2\"><b>Ala</b> &amp; kot</a>" << -1;
        // Once a picture is set it replaces the link text, so "ignored" must not appear in the
        // expected markup.
        Odsylacz obrazek = o("http://a.pl/", "ignored");
        obrazek.obrazek = QStringLiteral("img/a%20b.png");
        // The size goes in verbatim, right before alt, so it carries its own trailing blank.
        // Without that blank the two attributes would run together.
        obrazek.rozmiar = QStringLiteral("width=\"120\" height=\"60\" ");
        obrazek.zamkniecie = QStringLiteral(" /");
        // Offset 95 is the gap between the quotes of alt: 23 characters of the a tag, 10 of <img
        // src=", 13 of the address, 20 up to the size, 24 of the size and 5 of alt=".
        QTest::newRow("picture xhtml")
            << obrazek
            << "<a href=\"http://a.pl/\"><img src=\"img/a%20b.png\" style=\"border: 0\" "
               "width=\"120\" height=\"60\" alt=\"\" /></a>" << 95;
        // Dropping the size takes away its 24 characters, so the cursor moves from 95 to 71. The
        // slash stands after the cursor and does not affect it.
        obrazek.zamkniecie.clear();
        obrazek.rozmiar.clear();
        QTest::newRow("picture html4 without size")
            << obrazek << "<a href=\"http://a.pl/\"><img src=\"img/a%20b.png\" style=\"border: 0\" alt=\"\"></a>"
            << 71;
        // A typed quote cannot end an attribute.
        Odsylacz cudzyslow = o("a\" onclick=\"x", "t");
        cudzyslow.cel = QStringLiteral("w\"");
        cudzyslow.klasa = QStringLiteral("k\" x=\"");
        cudzyslow.opis = QStringLiteral("\"");
        QTest::newRow("quotes")
            << cudzyslow
            << "<a href=\"a&quot; onclick=&quot;x\" target=\"w&quot;\" class=\"k&quot; x=&quot;\" "
               "title=\"&quot;\">t</a>" << -1;
        // In PHP the field may be code: it stays as typed.
        Odsylacz php = o("<?php echo \"a.php\"; ?>", "t");
        php.php = true;
        QTest::newRow("php") << php << "<a href=\"&lt;?php echo \"a.php\"; ?&gt;\">t</a>" << -1;
    }
    void odsylacz()
    {
        QFETCH(Odsylacz, o);
        QFETCH(QString, oczekiwany);
        QFETCH(int, kursor);
        const Wstawka w = tekst_odsylacza(o);
        QCOMPARE(w.tekst, oczekiwany);
        QCOMPARE(w.kursor, kursor);
        // For a picture the offset is checked by content as well as by number: five characters
        // back starts alt=", and the sixth character is the closing quote. Rows without a picture
        // are left out, as they have no alt.
        if (kursor >= 0 && !o.obrazek.isEmpty())
            QCOMPARE(w.tekst.mid(kursor - 5, 6), QStringLiteral("alt=\"\""));
    }

    // An empty message means the address is accepted. Only a mailto address has its form checked;
    // otherwise it is enough that something follows the scheme.
    void adres_odsylacza_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("komunikat");
        const QString brak = QStringLiteral("Nie wpisano adresu URL lub etykiety.");
        const QString email = QStringLiteral("Niepoprawny adres e-mail.");
        QTest::newRow("empty") << "" << brak;
        // A bare scheme counts as nothing typed, whatever its letter case, and so gets the same
        // message as an empty field.
        QTest::newRow("prefix") << "https://" << brak;
        QTest::newRow("prefix upper case") << "HTTPS://" << brak;
        QTest::newRow("javascript alone") << "javascript:" << brak;
        QTest::newRow("host") << "https://marlune.pl" << "";
        QTest::newRow("label") << "#top" << "";
        QTest::newRow("mailto without at") << "mailto:a.pl" << email;
        // The mailto prefix is recognised in any letter case; the rest must then hold both an at
        // sign and a dot. Here a@b lacks the dot.
        QTest::newRow("mailto without dot") << "MailTo:a@b" << email;
        QTest::newRow("mailto fine") << "mailto:a@b.pl" << "";
        // No scheme at all is fine: a single letter is a valid relative address.
        QTest::newRow("no mailto") << "a" << "";
    }
    void adres_odsylacza()
    {
        QFETCH(QString, adres);
        QFETCH(QString, komunikat);
        QCOMPARE(sprawdz_adres_odsylacza(adres).komunikat, komunikat);
    }

    // The document is given as raw bytes, since the labels are collected from UTF-8 text, and each
    // label comes back with a leading # so that it can serve as a link address.
    void etykiety_data()
    {
        QTest::addColumn<QByteArray>("dokument");
        QTest::addColumn<QStringList>("etykiety");
        // Anchors by name, quoted or bare and in either letter case, count together with the id of
        // another element. The result is sorted, so dol comes first although top stands first in
        // the document.
        QTest::newRow("three kinds")
            << QByteArray("<p><a name=\"top\">t</a></p>\r\n<A NAME=dol>x</a>\r\n<div id=\"menu\">m</div>")
            << QStringList{"#dol", "#menu", "#top"};
        // A name with no value must not swallow the attribute after it and offer href as a label.
        // The next row shows the cost of this rule: a bare value that really is href is dropped
        // too.
        QTest::newRow("href right after name") << QByteArray("<a name= href=\"y\">") << QStringList{};
        QTest::newRow("href in bare value") << QByteArray("<a name=href>") << QStringList{};
        // Labels that differ only in letter case count as one, and the spelling met first in the
        // document is kept.
        QTest::newRow("two letter cases, first stays")
            << QByteArray("<a id=\"Dol\">\n<p id=\"dol\">") << QStringList{"#Dol"};
        QTest::newRow("a id once") << QByteArray("<a id=\"k\">") << QStringList{"#k"};
        // An empty id still gives an entry, the bare #. An unclosed value two rows below ends the
        // same way.
        QTest::newRow("empty value") << QByteArray("<p id=\"\">") << QStringList{"#"};
        QTest::newRow("single quotes") << QByteArray("<p id='s' class=\"c\">") << QStringList{"#s"};
        // A value is read within one line. The closing quote of "a stands on the next line, so
        // neither a nor b reaches the label.
        QTest::newRow("no end on the line") << QByteArray("<p id=\"a\nb\">") << QStringList{"#"};
        QTest::newRow("utf-8") << QByteArray("<p id=\"żółw\">") << QStringList{"#żółw"};
        // Only a blank may stand before id. That keeps data-id from matching, and it also leaves
        // out an id that follows a tab.
        QTest::newRow("no blank before id") << QByteArray("<p\tid=\"t\"><p data-id=\"x\">")
                                            << QStringList{};
        QTest::newRow("sorted") << QByteArray("<p id=\"b\"> <p id=\"A\"> <p id=\"c\">")
                                << QStringList{"#A", "#b", "#c"};
    }
    void etykiety()
    {
        QFETCH(QByteArray, dokument);
        QFETCH(QStringList, etykiety);
        QCOMPARE(zbierz_etykiety(dokument), etykiety);
    }

    // --- mailto link ---------------------------------------------------------------

    void pocztowy_data()
    {
        QTest::addColumn<OdsylaczPocztowy>("o");
        QTest::addColumn<QString>("oczekiwany");
        // The underscore in do_ is needed because do is a C++ keyword.
        auto o = [](const char *do_, const char *tekst) {
            OdsylaczPocztowy w;
            w.odbiorca = QString::fromUtf8(do_);
            w.tekst = QString::fromUtf8(tekst);
            return w;
        };
        // Header text is percent-encoded before it enters the address: the blanks give %20 and the
        // ampersand %26. A bare ampersand would end the subject and start another query part.
        OdsylaczPocztowy temat = o("a@b.pl", "napisz");
        temat.temat = QStringLiteral("Ala & kot");
        QTest::newRow("subject") << temat
                                 << "<a href=\"mailto:a@b.pl?subject=Ala%20%26%20kot\">napisz</a>";
        QTest::newRow("recipient only") << o("a@b.pl", "x") << "<a href=\"mailto:a@b.pl\">x</a>";
        OdsylaczPocztowy kopia = o("a@b.pl", "x");
        kopia.kopia = QStringLiteral("c@d.pl");
        QTest::newRow("copy only") << kopia << "<a href=\"mailto:a@b.pl?cc=c@d.pl\">x</a>";
        // The row above already holds its own copy of the structure, so this one can be extended
        // without changing it. The first query part follows a question mark and later ones an
        // escaped ampersand, which is why bcc alone, two rows on, starts with ?.
        kopia.ukryta_kopia = QStringLiteral("e@f.pl");
        QTest::newRow("copy and blind copy")
            << kopia << "<a href=\"mailto:a@b.pl?cc=c@d.pl&amp;bcc=e@f.pl\">x</a>";
        OdsylaczPocztowy ukryta = o("a@b.pl", "x");
        ukryta.ukryta_kopia = QStringLiteral("e@f.pl");
        QTest::newRow("blind copy only") << ukryta << "<a href=\"mailto:a@b.pl?bcc=e@f.pl\">x</a>";
        OdsylaczPocztowy cialo = o("a@b.pl", "x");
        // Letters outside ASCII are encoded byte by byte from UTF-8, so ń becomes %C5%84. The
        // single line feed turns into %0D%0A, the line break that mailto addresses use.
        cialo.tresc = QStringLiteral("Dzień dobry\nżółw");
        QTest::newRow("body only, line break as CR LF")
            << cialo
            << "<a href=\"mailto:a@b.pl?body=Dzie%C5%84%20dobry%0D%0A%C5%BC%C3%B3%C5%82w\">x</a>";
        OdsylaczPocztowy wszystko = o("a@b.pl", "<b>x</b>");
        wszystko.temat = QStringLiteral("T");
        wszystko.ukryta_kopia = QStringLiteral("e@f.pl");
        // A break that is already CR LF must come out as one %0D%0A, not as a doubled carriage
        // return. This row also fixes the order of the query parts: subject, bcc, body.
        wszystko.tresc = QStringLiteral("a\r\nb");
        wszystko.klasa = QStringLiteral("k");
        wszystko.opis = QStringLiteral("o\"");
        QTest::newRow("everything")
            << wszystko
            << "<a href=\"mailto:a@b.pl?subject=T&amp;bcc=e@f.pl&amp;body=a%0D%0Ab\" class=\"k\" "
               "title=\"o&quot;\">&lt;b&gt;x&lt;/b&gt;</a>";
        OdsylaczPocztowy spacje = o("a@b.pl", "x");
        // Blanks are content: the subject is tested for being empty, not trimmed, so two blanks
        // give %20%20.
        spacje.temat = QStringLiteral("  ");
        QTest::newRow("blank subject") << spacje << "<a href=\"mailto:a@b.pl?subject=%20%20\">x</a>";
        // Typed addresses cannot add query parts or leave the attribute.
        OdsylaczPocztowy obce = o("a@b.pl?bcc=x@y.pl", "x");
        // The question mark of the recipient becomes %3F, so its bcc stays part of the address,
        // and the quote in the copy becomes %22. At signs and equals signs are left readable.
        obce.kopia = QStringLiteral("c@d.pl\" onclick=\"z#%");
        QTest::newRow("addresses encoded")
            << obce << "<a href=\"mailto:a@b.pl%3Fbcc=x@y.pl?cc=c@d.pl%22%20onclick=%22z%23%25\">x</a>";
        OdsylaczPocztowy php = o("<?php echo $a; ?>", "x");
        php.php = true;
        QTest::newRow("php") << php << "<a href=\"mailto:<?php echo $a; ?>\">x</a>";
    }
    void pocztowy()
    {
        QFETCH(OdsylaczPocztowy, o);
        QFETCH(QString, oczekiwany);
        const Wstawka w = tekst_odsylacza_pocztowego(o);
        QCOMPARE(w.tekst, oczekiwany);
        // Every row above has a link text, so none asks for a cursor position; the empty text has
        // its own test below.
        QCOMPARE(w.kursor, -1);
    }

    void pocztowy_pusty_tekst()
    {
        OdsylaczPocztowy o;
        o.odbiorca = QStringLiteral("a@b.pl");
        const Wstawka w = tekst_odsylacza_pocztowego(o);
        // The text up to the cursor must be exactly the opening tag. An offset of -1 would fail
        // here as well, because left() then returns the whole string with its closing tag.
        QCOMPARE(w.tekst.left(w.kursor), QStringLiteral("<a href=\"mailto:a@b.pl\">"));
    }

    void pocztowy_sprawdzanie_data()
    {
        QTest::addColumn<QString>("odbiorca");
        QTest::addColumn<QString>("kopia");
        QTest::addColumn<QString>("ukryta");
        QTest::addColumn<QString>("komunikat");
        // Number of the field at fault: 1 recipient, 2 copy, 3 blind copy, and 0 when nothing is
        // refused.
        QTest::addColumn<int>("pole");
        QTest::newRow("no recipient") << "" << "" << "" << "Nie wpisano adresu e-mail odbiorcy wiadomości." << 1;
        QTest::newRow("recipient without dot")
            << "a@b" << "" << "" << "Niepoprawny adres e-mail odbiorcy wiadomości." << 1;
        // The two copies are optional, so an empty one passes, but whatever is typed there must
        // look like an address. The recipient is valid in this row, which leaves the copy as the
        // only cause.
        QTest::newRow("copy") << "a@b.pl" << "c" << ""
                              << "Niepoprawny adres e-mail odbiorcy kopii wiadomości." << 2;
        QTest::newRow("blind copy") << "a@b.pl" << "" << "e.pl"
                                    << "Niepoprawny adres e-mail odbiorcy ukrytej kopii wiadomości." << 3;
        QTest::newRow("fine") << "a@b.pl" << "c@d.pl" << "" << "" << 0;
    }
    void pocztowy_sprawdzanie()
    {
        QFETCH(QString, odbiorca);
        QFETCH(QString, kopia);
        QFETCH(QString, ukryta);
        QFETCH(QString, komunikat);
        QFETCH(int, pole);
        OdsylaczPocztowy o;
        o.odbiorca = odbiorca;
        o.kopia = kopia;
        o.ukryta_kopia = ukryta;
        const Odmowa w = sprawdz_odsylacz_pocztowy(o);
        QCOMPARE(w.komunikat, komunikat);
        QCOMPARE(w.pole, pole);
    }

    // --- anchor and badge ---------------------------------------------------------------

    void etykieta()
    {
        // The third argument picks the attribute that carries the label: false writes name, true
        // writes id.
        QCOMPARE(tekst_etykiety(QStringLiteral("N"), QStringLiteral("T"), false, false),
                 QStringLiteral("<a name=\"N\">T</a>"));
        QCOMPARE(tekst_etykiety(QStringLiteral("N"), QString(), true, false),
                 QStringLiteral("<a id=\"N\"></a>"));
        // Unlike in a link, tags typed as the text are shown literally, and the label is escaped
        // so that its quote cannot close the attribute.
        QCOMPARE(tekst_etykiety(QStringLiteral("a&b\"c"), QStringLiteral("<i>x</i>"), true, false),
                 QStringLiteral("<a id=\"a&amp;b&quot;c\">&lt;i&gt;x&lt;/i&gt;</a>"));
    }

    void status_data()
    {
        // The service is an index into komunikatory(): 0 GG, 1 Tlen, 2 ICQ, 3 Skype, 4 Spik.
        // Reordering that list breaks these rows.
        QTest::addColumn<int>("usluga");
        QTest::addColumn<QString>("identyfikator");
        QTest::addColumn<QString>("zamkniecie");
        QTest::addColumn<QString>("oczekiwany");
        QTest::newRow("GG html4") << 0 << "12345" << ""
            << "<img src=\"http://status.gadu-gadu.pl/users/status.asp?id=12345&amp;styl=0\" "
               "style=\"border: 0\" alt=\"Status GG\">";
        QTest::newRow("Skype xhtml") << 3 << "jan.k" << " /"
            << "<img src=\"http://mystatus.skype.com/smallicon/jan.k\" style=\"border: 0\" "
               "alt=\"Status Skype\" />";
        // As typed, neither encoded nor escaped; only a double quote cannot end the attribute.
        QTest::newRow("ICQ as typed") << 2 << "a&b c\"#?%" << ""
            << "<img src=\"http://status.icq.com/online.gif?icq=a&b c&quot;#?%&amp;img=5\" "
               "style=\"border: 0\" alt=\"Status ICQ\">";
        QTest::newRow("GG blank and ampersand") << 0 << "123 &x" << ""
            << "<img src=\"http://status.gadu-gadu.pl/users/status.asp?id=123 &x&amp;styl=0\" "
               "style=\"border: 0\" alt=\"Status GG\">";
        // The counterpart of the rows above: since nothing is encoded, an identifier the user has
        // already encoded is not encoded a second time, and %20 and &amp; survive.
        QTest::newRow("Skype encoded by the user") << 3 << "jan%20k&amp;" << " /"
            << "<img src=\"http://mystatus.skype.com/smallicon/jan%20k&amp;\" style=\"border: 0\" "
               "alt=\"Status Skype\" />";
        QTest::newRow("Tlen") << 1 << "ala" << ""
            << "<img src=\"http://status.tlen.pl/?u=ala&amp;t=1\" style=\"border: 0\" alt=\"Status Tlen\">";
        QTest::newRow("Spik") << 4 << "ala" << ""
            << "<img src=\"http://status.spik.pl/status.html?login=ala&amp;styl=0\" "
               "style=\"border: 0\" alt=\"Status Spik\">";
    }
    void status()
    {
        QFETCH(int, usluga);
        QFETCH(QString, identyfikator);
        QFETCH(QString, zamkniecie);
        QFETCH(QString, oczekiwany);
        QCOMPARE(tekst_statusu(usluga, identyfikator, zamkniecie), oczekiwany);
        // The caption of a service must lead back to the same index, so two services cannot share
        // one caption.
        QCOMPARE(komunikator(QString::fromUtf8(komunikatory().at(usluga).podpis)), usluga);
    }

    // --- frameset ---------------------------------------------------------------------------

    void ramki_data()
    {
        QTest::addColumn<int>("uklad");
        QTest::addColumn<int>("suwaki");
        QTest::addColumn<bool>("bez_skalowania");
        QTest::addColumn<bool>("xhtml");
        QTest::addColumn<QString>("oczekiwany");
        // Scroll bars go by number: 0 auto, 1 yes, 2 no. The noframes section holds one line of
        // four blanks, and test_standardy.cpp looks for exactly that line to put a body there, so
        // changing its indent breaks that test too.
        QTest::newRow("layout 1") << 1 << 0 << true << false
            << "<frameset rows=\"20%,*%\">\n"
               "  <frame noresize=\"noresize\" name=\"gorna\" src=\"gorna.html\" scrolling=\"auto\">\n"
               "  <frameset cols=\"25%,*%\">\n"
               "    <frame noresize=\"noresize\" name=\"lewa\" src=\"lewa.html\" scrolling=\"auto\">\n"
               "    <frame noresize=\"noresize\" name=\"glowna\" src=\"glowna.html\" scrolling=\"auto\">\n"
               "  </frameset>\n  <noframes>\n    \n  </noframes>\n</frameset>";
        // XHTML names frames by id alone.
        QTest::newRow("layout 10 xhtml, yes") << 10 << 1 << false << true
            << "<frameset cols=\"*%,25%\">\n"
               "  <frame id=\"glowna\" src=\"glowna.html\" scrolling=\"yes\" />\n"
               "  <frame id=\"prawa\" src=\"prawa.html\" scrolling=\"yes\" />\n"
               "  <noframes>\n    \n  </noframes>\n</frameset>";
        // The same layout as in the first row, to show that nested frames also switch from name to
        // id and get the closing slash.
        QTest::newRow("layout 1 xhtml, nested") << 1 << 2 << true << true
            << "<frameset rows=\"20%,*%\">\n"
               "  <frame noresize=\"noresize\" id=\"gorna\" src=\"gorna.html\" scrolling=\"no\" />\n"
               "  <frameset cols=\"25%,*%\">\n"
               "    <frame noresize=\"noresize\" id=\"lewa\" src=\"lewa.html\" scrolling=\"no\" />\n"
               "    <frame noresize=\"noresize\" id=\"glowna\" src=\"glowna.html\" scrolling=\"no\" />\n"
               "  </frameset>\n  <noframes>\n    \n  </noframes>\n</frameset>";
        // The nested columns are the middle row, so the bottom frame must follow the inner closing
        // tag, and noframes comes last inside the outer frameset.
        QTest::newRow("layout 9, no") << 9 << 2 << false << false
            << "<frameset rows=\"20%,*%,15%\">\n"
               "  <frame name=\"gorna\" src=\"gorna.html\" scrolling=\"no\">\n"
               "  <frameset cols=\"25%,*%\">\n"
               "    <frame name=\"lewa\" src=\"lewa.html\" scrolling=\"no\">\n"
               "    <frame name=\"glowna\" src=\"glowna.html\" scrolling=\"no\">\n"
               "  </frameset>\n"
               "  <frame name=\"dolna\" src=\"dolna.html\" scrolling=\"no\">\n"
               "  <noframes>\n    \n  </noframes>\n</frameset>";
    }
    void ramki()
    {
        QFETCH(int, uklad);
        QFETCH(int, suwaki);
        QFETCH(bool, bez_skalowania);
        QFETCH(bool, xhtml);
        QFETCH(QString, oczekiwany);
        Ramki r;
        r.uklad = uklad;
        r.suwaki = suwaki;
        r.bez_skalowania = bez_skalowania;
        r.xhtml = xhtml;
        r.zamkniecie = xhtml ? QStringLiteral(" /") : QString();
        const Wstawka w = tekst_ramek(r);
        QCOMPARE(w.tekst, oczekiwany);
        // The cursor stands at the first size, ready to be changed. Of the layouts used above only
        // 10 starts with *%; a new row for a layout that starts with 25%, such as 2, needs this
        // check extended.
        QCOMPARE(w.tekst.mid(w.kursor, 3), uklad == 10 ? QStringLiteral("*%,") : QStringLiteral("20%"));
    }

    // Every layout's frames, in order, with the sizes of the table.
    void uklady_ramek()
    {
        // One string for each layout: r or c for rows or columns, the sizes, a colon and then the
        // contents, with a nested frameset in brackets. Layout 1 reads as two rows, the top frame
        // over a second row split into the columns lewa and glowna.
        const char *oczekiwane[] = {
            "r20%,*%:gorna,[c25%,*%:lewa,glowna]",
            "c25%,*%:lewa,[r20%,*%:gorna,glowna]",
            "r20%,*%:gorna,glowna",
            "c25%,*%:lewa,[r20%,*%,15%:gorna,glowna,dolna]",
            "c25%,*%:lewa,glowna",
            "r20%,*%,15%:gorna,glowna,dolna",
            "r20%,*%:gorna,[c25%,*%,25%:lewa,glowna,prawa]",
            "r20%,*%,15%:gorna,[c25%,*%,25%:lewa,glowna,prawa],dolna",
            "r20%,*%,15%:gorna,[c25%,*%:lewa,glowna],dolna",
            "c*%,25%:glowna,prawa",
        };
        // Layouts are numbered from 1 and the array from 0, hence n - 1 below. The bound has to
        // grow together with the array.
        for (int n = 1; n <= 10; ++n) {
            const UkladRamek &u = uklad_ramek(n);
            QStringList czesci;
            // An element with an empty frame name stands for a nested frameset, which brings its
            // own direction, sizes and list of frames.
            for (const ElementRamek &e : u.zawartosc)
                czesci << (e.ramka.isEmpty() ? QStringLiteral("[") + (e.wiersze ? "r" : "c")
                                                   + e.rozmiary + QLatin1Char(':')
                                                   + e.ramki.join(QLatin1Char(',')) + QLatin1Char(']')
                                             : e.ramka);
            QCOMPARE((u.wiersze ? "r" : "c") + u.rozmiary + QLatin1Char(':') + czesci.join(QLatin1Char(',')),
                     QString::fromLatin1(oczekiwane[n - 1]));
        }
    }

    // --- marquee ------------------------------------------------------------------------------

    void marquee_data()
    {
        QTest::addColumn<int>("zachowanie");
        QTest::addColumn<int>("kierunek");
        QTest::addColumn<int>("powtorzenia");  // 0: not ticked
        QTest::addColumn<uint>("kolor");
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<int>("skok");
        QTest::addColumn<int>("opoznienie");
        QTest::addColumn<QString>("oczekiwany");
        // The column is declared as uint and the streamed type must match it exactly, so the
        // colour constants are uint too and do not go in as plain int.
        const uint brak = marlune::clNone;
        QTest::newRow("nothing") << 0 << 0 << 0 << brak << false << 0 << 0 << "<marquee></marquee>";
        // Colours keep red in the lowest byte: 0x00FFFF has red FF, green FF and blue 00, which is
        // #FFFF00 on the page. Behaviour 3 is alternate and direction 3 is up; a 0 in either
        // leaves the attribute out.
        QTest::newRow("example") << 3 << 3 << 3 << uint(0x00FFFF) << false << 5 << 100
            << "<marquee behavior=\"alternate\" direction=\"up\" loop=\"3\" style=\"background-color: "
               "#FFFF00\" scrollamount=\"5\" truespeed=\"truespeed\" scrolldelay=\"100\"></marquee>";
        // A ticked loop is written even when its count is 1, the smallest value.
        QTest::newRow("loop default") << 0 << 0 << 1 << brak << false << 0 << 0
                                      << "<marquee loop=\"1\"></marquee>";
        // The delay brings truespeed with it, and in the markup truespeed comes first.
        QTest::newRow("delay") << 0 << 0 << 0 << brak << false << 0 << 50
            << "<marquee truespeed=\"truespeed\" scrolldelay=\"50\"></marquee>";
        QTest::newRow("red rgb") << 1 << 1 << 0 << uint(0x0000FF) << true << 0 << 0
            << "<marquee behavior=\"scroll\" direction=\"left\" style=\"background-color: rgb(255,0,0)\"></marquee>";
        // Blue sits in the highest byte, so 0x800000 gives #000080. Read in page order it would
        // come out as a dark red.
        QTest::newRow("navy") << 2 << 4 << 0 << uint(0x800000) << false << 0 << 0
            << "<marquee behavior=\"slide\" direction=\"down\" style=\"background-color: #000080\"></marquee>";
        QTest::newRow("right") << 0 << 2 << 0 << brak << false << 0 << 0
                               << "<marquee direction=\"right\"></marquee>";
    }
    void marquee()
    {
        QFETCH(int, zachowanie);
        QFETCH(int, kierunek);
        QFETCH(int, powtorzenia);
        QFETCH(uint, kolor);
        QFETCH(bool, rgb);
        QFETCH(int, skok);
        QFETCH(int, opoznienie);
        QFETCH(QString, oczekiwany);
        Marquee m;
        m.zachowanie = zachowanie;
        m.kierunek = kierunek;
        m.z_powtorzeniami = powtorzenia > 0;
        // An unticked option still carries a count of at least 1. The expected text lacks the
        // attribute all the same, which shows that the tick decides and not the number; the scroll
        // amount and the delay work the same way.
        m.powtorzenia = std::max(1, powtorzenia);
        m.kolor = kolor;
        m.rgb = rgb;
        m.ze_skokiem = skok > 0;
        m.skok = std::max(1, skok);
        m.z_opoznieniem = opoznienie > 0;
        m.opoznienie = std::max(1, opoznienie);
        const Wstawka w = tekst_marquee(m);
        QCOMPARE(w.tekst, oczekiwany);
        // What follows the cursor must be the closing tag alone, so typing lands inside the
        // element. With no attributes that is offset 9.
        QCOMPARE(w.tekst.mid(w.kursor), QStringLiteral("</marquee>"));
    }

    // --- Flash and media player ---------------------------------------------------------------

    void flash()
    {
        ObiektFlash f;
        f.adres = QStringLiteral("film/a%20b.swf");
        f.zamkniecie = QStringLiteral(" /");
        const QStringList linie = tekst_flash(f).split(QLatin1Char('\n'));
        // The line count is checked before any line is indexed: QCOMPARE leaves the function on
        // failure, so a shorter result cannot be read past its end.
        QCOMPARE(linie.size(), 5);
        QCOMPARE(linie[0], QStringLiteral(
            "<object id=\"movie\" classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" "
            "codebase=\"https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab"
            "#version=6,0,0,0\" width=\"400\" height=\"300\">"));
        QCOMPARE(linie[1], QStringLiteral("  <param name=\"movie\" value=\"film/a%20b.swf\" />"));
        // The loop parameter is written even when looping is off, whereas the embed line in this
        // first pass has no quality attribute until one is chosen.
        QCOMPARE(linie[2], QStringLiteral("  <param name=\"loop\" value=\"false\" />"));
        QCOMPARE(linie[3], QStringLiteral(
            "  <embed src=\"film/a%20b.swf\" width=\"400\" height=\"300\" name=\"movie\" "
            "type=\"application/x-shockwave-flash\" "
            "pluginspage=\"https://www.macromedia.com/go/getflashplayer\" />"));
        QCOMPARE(linie[4], QStringLiteral("</object>"));
        // The same object goes round again with only these fields changed, so the size and the
        // movie name still come from the defaults.
        f.petla = true;
        f.jakosc = 0;
        f.zamkniecie.clear();
        f.adres = QStringLiteral("a\".swf");
        const QStringList inne = tekst_flash(f).split(QLatin1Char('\n'));
        QCOMPARE(inne[1], QStringLiteral("  <param name=\"movie\" value=\"a&quot;.swf\">"));
        QCOMPARE(inne[2], QStringLiteral("  <param name=\"loop\" value=\"true\">"));
        // Quality 0 is a real choice, low, and goes between the address and the width. It adds no
        // param line, so embed is still the fourth line.
        QVERIFY(inne[3].startsWith(QStringLiteral("  <embed src=\"a&quot;.swf\" quality=\"low\" width=")));
        QVERIFY(inne[3].endsWith(QStringLiteral("getflashplayer\">")));
    }

    void odtwarzacz()
    {
        const QStringList linie =
            tekst_odtwarzacza(QStringLiteral("a.mp3"), QStringLiteral(" /"), false).split(QLatin1Char('\n'));
        // The list is wrapped in parentheses because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces. Neighbouring literals join into one
        // line, so a lost comma between two elements would merge them.
        QCOMPARE(linie, QStringList({
            "<object id=\"mediaplayer1\" classid=\"clsid:22d6f312-b0f6-11d0-94ab-0080c74c7e95\" "
            "codebase=\"https://activex.microsoft.com/activex/controls/mplayer/en/nsmp2inf.cab"
            "#version=6,0,02,902\" standby=\"Loading Microsoft&reg; Windows&reg; Media Player "
            "components...\" type=\"application/x-oleobject\">",
            "  <param name=\"filename\" value=\"a.mp3\" />",
            "  <param name=\"animationatstart\" value=\"true\" />",
            "  <param name=\"transparentatstart\" value=\"true\" />",
            "  <param name=\"showcontrols\" value=\"true\" />",
            "  <param name=\"volume\" value=\"0\" />",
            "  <embed type=\"application/x-mplayer2\" "
            "pluginspage=\"https://www.microsoft.com/windows/mediaplayer/\" src=\"a.mp3\" "
            "name=\"mediaplayer1\" autostart=\"true\" />",
            "</object>"}));
    }

    // --- HTML 5 video and audio ------------------------------------------------------------------

    void typy_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wideo");
        QTest::addColumn<QString>("audio");
        QTest::newRow("upper case mp4") << "film.MP4" << "video/mp4" << "";
        QTest::newRow("webm") << "a/b.webm" << "video/webm" << "";
        QTest::newRow("rmvb") << "x.rmvb" << "application/vnd.rn-realmedia-vbr" << "";
        QTest::newRow("weba") << "a.weba" << "" << "audio/webm";
        QTest::newRow("aac") << "a.aac" << "" << "audio/aac";
        QTest::newRow("m4a") << "a.m4a" << "" << "audio/mp4";
        QTest::newRow("m4p") << "a.M4P" << "" << "audio/mp4";
        QTest::newRow("ogg") << "a.ogg" << "" << "audio/ogg";
        // Only what follows the last dot counts, so .part hides the mp4 before it and the type is
        // unknown, which both functions report as an empty string.
        QTest::newRow("other extension after") << "a.mp4.part" << "" << "";
        QTest::newRow("no extension") << "film" << "" << "";
        // A dot in a folder name is not an extension. Both kinds of slash end the folder part, as
        // the next row shows.
        QTest::newRow("dot in folder") << "a.mp4/film" << "" << "";
        QTest::newRow("dot in windows folder") << "C:\\a.mp3\\b" << "" << "";
    }
    void typy()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, wideo);
        QFETCH(QString, audio);
        // Each name goes through both tables, so a row also proves that a video extension gives no
        // audio type and the other way round.
        QCOMPARE(typ_mime_wideo(nazwa), wideo);
        QCOMPARE(typ_mime_audio(nazwa), audio);
    }

    void filtry()
    {
        // A filter is a chain of label and pattern pairs joined by a vertical bar. The label
        // repeats the patterns with a blank after each semicolon, while the pattern part has none.
        QCOMPARE(filtr_wideo(), QStringLiteral(
            "Pliki wideo (*.avi; *.dif; *.dv; *.m4v; *.mov; *.m4u; *.movie; *.mp4; *.mpe; *.mpeg; "
            "*.mpg; *.flv; *.mxu; *.qt; *.wmv; *.3gp; *.mkv; *.rm; *.rmvb; *.ogv; *.webm)|*.avi;*.dif;"
            "*.dv;*.m4v;*.mov;*.m4u;*.movie;*.mp4;*.mpe;*.mpeg;*.mpg;*.flv;*.mxu;*.qt;*.wmv;*.3gp;*.mkv;"
            "*.rm;*.rmvb;*.ogv;*.webm|Wszystkie pliki (*.*)|*.*"));
        const QStringList audio = filtr_audio().split(QLatin1Char('|'));
        QCOMPARE(audio.size(), 4);
        // 22 semicolons separate 23 patterns. Adding an audio extension to the list means changing
        // this number.
        QCOMPARE(audio[1].count(QLatin1Char(';')), 22);
        QVERIFY(audio[0].startsWith(QStringLiteral("Pliki audio (*.aif; *.aifc; ")));
        const QStringList oba = filtr_audio_wideo().split(QLatin1Char('|'));
        // Three pairs make six pieces, and the video label must open the second pair, at index 2.
        QCOMPARE(oba.size(), 6);
        QVERIFY(oba[2].startsWith(QStringLiteral("Pliki wideo")));
    }

    void element_data()
    {
        QTest::addColumn<bool>("wideo");
        QTest::addColumn<int>("opcje");  // 1 preload none, 2 size, 4 everything else
        QTest::addColumn<QString>("oczekiwany");
        // A source without a type is written without the type attribute, not with an empty one.
        // The closing sentence names the element, so it differs between video and audio.
        QTest::newRow("video defaults") << true << 0
            << "<video controls=\"controls\">\n  <source src=\"film.MP4\" type=\"video/mp4\">\n"
               "  <source src=\"b.xyz\">\n"
               "  Twoja przeglądarka nie obsługuje tagu \"video\".\n</video>";
        QTest::newRow("preload none") << true << 1
            << "<video controls=\"controls\" preload=\"none\">\n  <source src=\"film.MP4\" type=\"video/mp4\">\n"
               "  <source src=\"b.xyz\">\n  Twoja przeglądarka nie obsługuje tagu \"video\".\n</video>";
        QTest::newRow("everything") << true << 7
            << "<video controls=\"controls\" preload=\"none\" autoplay=\"autoplay\" poster=\"p.png\" "
               "width=\"240\" height=\"192\" loop=\"loop\" muted=\"muted\">\n"
               "  <source src=\"film.MP4\" type=\"video/mp4\">\n  <source src=\"b.xyz\">\n"
               "  Twoja przeglądarka nie obsługuje tagu \"video\".\n</video>";
        // The poster and the size are set here as well, but only video has such attributes, so
        // audio must leave them out. The type of a source is copied as given, even a video type.
        QTest::newRow("audio everything") << false << 7
            << "<audio controls=\"controls\" preload=\"none\" autoplay=\"autoplay\" loop=\"loop\" "
               "muted=\"muted\">\n  <source src=\"film.MP4\" type=\"video/mp4\">\n  <source src=\"b.xyz\">\n"
               "  Twoja przeglądarka nie obsługuje tagu \"audio\".\n</audio>";
    }
    void element()
    {
        QFETCH(bool, wideo);
        QFETCH(int, opcje);
        QFETCH(QString, oczekiwany);
        ElementMedialny m;
        m.wideo = wideo;
        m.zrodla = {{QStringLiteral("film.MP4"), typ_mime_wideo(QStringLiteral("film.MP4"))},
                    {QStringLiteral("b.xyz"), QString()}};
        // The options are bits, so 7 in the rows above turns on all three groups. A loading mode
        // of 2 is the one that writes preload="none".
        if (opcje & 1)
            m.wczytywanie = 2;
        // Only the switch is set: the 240 by 192 in the expected text comes from the defaults of
        // ElementMedialny.
        if (opcje & 2)
            m.wymiary = true;
        if (opcje & 4) {
            m.autoodtwarzanie = m.petla = m.wyciszenie = true;
            m.plakat = QStringLiteral("p.png");
        }
        QCOMPARE(tekst_elementu_medialnego(m), oczekiwany);
    }

    void pliki_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("komunikat");
        // Field to go back to: 1 is the main file, 2 the first alternative, and 0 means the names
        // are accepted.
        QTest::addColumn<int>("pole");
        const QString dwie = QStringLiteral("Wykryto dwie takie same nazwy plików.");
        const QString brak = QStringLiteral("Nie podano nazwy pliku.");
        QTest::newRow("three") << "x" << "x" << "x" << "Wykryto trzy takie same nazwy plików." << 1;
        QTest::newRow("first and second") << "x" << "x" << "" << dwie << 1;
        QTest::newRow("first and third") << "x" << "" << "x" << dwie << 1;
        // When only the two alternatives clash, the main name is not at fault and the answer
        // points at field 2.
        QTest::newRow("alternatives") << "x" << "y" << "y" << dwie << 2;
        // Repeats are looked for before a missing main name, so this row reports the clash and not
        // the empty first field.
        QTest::newRow("alternatives without primary") << "" << "y" << "y" << dwie << 2;
        // Empty fields do not count as equal names; otherwise this row would report three repeats.
        QTest::newRow("all empty") << "" << "" << "" << brak << 1;
        QTest::newRow("only alternative") << "" << "y" << "" << brak << 1;
        // Names are compared with letter case, since x and X can be two different files on a
        // server.
        QTest::newRow("case differs") << "x" << "X" << "" << "" << 0;
        QTest::newRow("fine") << "x" << "" << "" << "" << 0;
    }
    void pliki()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, komunikat);
        QFETCH(int, pole);
        const Odmowa w = sprawdz_pliki(a, b, c);
        QCOMPARE(w.komunikat, komunikat);
        QCOMPARE(w.pole, pole);
    }
};

// The class with Q_OBJECT lives in this source file and not in a header, so the code moc generates
// for it has to be included here, after the class; without it the program does not link.
MARLUNE_TEST_GUILESS_MAIN(TestTeksty)
#include "test_teksty.moc"
