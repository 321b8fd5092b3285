// What the CSS tools write, checked by a real CSS parser (node-css-tree):
// every plain value of the catalogue as a declaration of its property, and
// the menu's skeletons and the selector's rule with their slots filled.
#include "ProgramTestow.h"

#include "Wspolne.h"

#include "SprawdzanieCss.h"
#include "css/Katalog.h"
#include "css/PoleceniaCss.h"
#include "css/Unit29.h"

#include "css/Css.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <dialogi.h>

namespace {

// Properties the parser does not know (old aural and paged media ones and
// CSS 3 drafts that were dropped); their values are not checked.
const QStringList nieznane_parserowi = {
    "elevation", "marker-offset", "marks", "overflow-style", "page", "pitch", "pitch-range",
    "play-during", "punctuation-trim", "richness", "rotation", "rotation-point", "size",
    "speak-header", "speak-numeral", "speak-punctuation", "speech-rate", "stress", "target-new",
    "target-position", "text-outline", "text-wrap", "volume"};

// Values kept as the catalogue gives them although the parser's grammar
// wants more: "child" is an age that needs a gender after it.
const QStringList wartosci_niepelne = {"voice-family: child"};

} // namespace

class TestPoprawnoscCss : public QObject {
    Q_OBJECT
    test::Stanowisko s;

private slots:
    void initTestCase() { s.przygotuj(); }

    // One parser run for all of them: a failing item names itself.
    void wartosci_katalogu()
    {
        QStringList deklaracje;
        QSet<QString> pominiete;
        for (const css::WlasciwoscCss &w : css::katalog_css()) {
            const QString nazwa = css::bez_znaku_css3(QString::fromUtf8(w.klucz));
            if (nieznane_parserowi.contains(nazwa)) {
                pominiete << nazwa;
                continue;
            }
            for (const char *v : w.wartosci) {
                const QString wartosc = QString::fromUtf8(v);
                if (wartosc.startsWith(QLatin1Char('[')))
                    continue;
                const QString d = nazwa + QStringLiteral(": ") + css::bez_znaku_css3(wartosc);
                if (!wartosci_niepelne.contains(d))
                    deklaracje << d;
            }
        }
        QCOMPARE(pominiete.size(), nieznane_parserowi.size());
        QVERIFY(deklaracje.size() > 600);
        QCOMPARE(test::bledy_deklaracji(deklaracje.join(QStringLiteral("; "))), QString());
        // The check does find a wrong value.
        QVERIFY(!test::bledy_deklaracji(QStringLiteral("width: szeroko")).isEmpty());
    }

    // Declarations written by the "Style CSS" tab, each on a new line of one
    // rule, with the parameters a user would type.
    void deklaracje_zakladki()
    {
        s.otworz();
        TForm1 &o = *s.okno;
        TSynEdit *e = o.aktywny_edytor();
        ustaw_rodzaj(o, QStringLiteral("CSS"));
        const auto poprzedni = platform::ustaw_obsluge_koloru([](QColor &k) {
            k = QColor(0, 0, 128);
            return true;
        });
        struct Wybor {
            const char *p, *v, *e1, *e2;
        };
        const Wybor wybory[] = {
            {"width", "auto", "", ""},
            {"width", "[szerokość]", "10em", ""},
            {"height", "[w procentach]", "50", ""},
            {"background-image", "[URL]", "a.png", ""},
            {"counter-reset", "[identyfikator liczba]", "c", "2"},
            {"cue", "[URLprzed URLpo]", "a.wav", "b.wav"},
            {"azimuth", "[kąt]", "30", ""},
            {"transform (CSS 3)", "[rotate(kąt)]", "30deg", ""},
            {"filter (CSS 3)", "[blur(x)]", "2px", ""},
            {"clip", "[od góry, od prawej, od dołu, od lewej]", "0,10px,10px,0", ""},
            {"color", "[kolor]", "", ""},
            {"border-radius (CSS 3)", "[długość]", "5px", ""},
            {"box-shadow (CSS 3)", "[cień wewnętrzny]", "0 0 2px #000", ""},
            {"align-content (CSS 3)", "center", "", ""},
            {"background-attachment", "local (CSS 3)", "", ""},
            {"content", "[łańcuch znaków]", "x", ""},
            {"animation-timing-function (CSS 3)", "[cubic-bezier(n,n,n,n)]", "0.1,0.7,1,0.1", ""},
            {"text-overflow (CSS 3)", "[tekst zastępczy]", "...", ""},
            {"font-family", "[nazwa]", "", ""},
        };
        ustaw_stan(e, QStringLiteral("p {|\r\n}"));
        for (const Wybor &w : wybory) {
            const auto wiersz = [](QListWidget *l, const char *t) {
                for (int i = 0; i < l->count(); ++i)
                    if (l->item(i)->text() == QString::fromUtf8(t))
                        return i;
                return -1;
            };
            o.ListBox9->setCurrentRow(wiersz(o.ListBox9, w.p));
            o.ListBox10->setCurrentRow(wiersz(o.ListBox10, w.v));
            if (*w.e1)
                o.Edit1->setText(QString::fromUtf8(w.e1));
            if (*w.e2)
                o.Edit2->setText(QString::fromUtf8(w.e2));
            if (!o.ComboBox56->isHidden())
                o.ComboBox56->setEditText(QStringLiteral("'Times New Roman',serif"));
            o.Button1->click();
        }
        const QString arkusz = e->Text();
        QCOMPARE(arkusz.count(QLatin1Char(';')), int(std::size(wybory)));
        QVERIFY(arkusz.contains(QLatin1String("color: #000080;")));
        QCOMPARE(test::bledy_css(arkusz), QString());
        platform::ustaw_obsluge_koloru(poprzedni);
        s.zamknij();
    }

    // The skeletons in a style sheet, each slot filled as the user would.
    void szkielety()
    {
        s.otworz();
        TSynEdit *e = s.okno->aktywny_edytor();
        ustaw_rodzaj(*s.okno, QStringLiteral("CSS"));
        struct Wypelnienie {
            const char *obsluga;
            const char *w_kursorze;
            const char *reszta_z;   // a text left empty by the skeleton ...
            const char *reszta_na;  // ... and what fills it
        };
        const Wypelnienie wypelnienia[] = {
            {"MenuItem47Click", "utf-8", "", ""},
            {"MenuItem598Click", "a.css", "", ""},
            {"MenuItem603Click", "Lato", "url(\"\")", "url(\"lato.woff\")"},
            {"MenuItem604Click", "ruch", "   {}\r\n   {}", "   from {}\r\n   to {}"},
            {"MenuItem605Click", "screen", "   {}", "   p {}"},
            {"MenuItem805Click", "display: grid", "   {}", "   p {}"},
        };
        for (const char *nawiasy : {"1", "0"}) {
            test::zapisz_ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych",
                                    QLatin1String(nawiasy));
            for (const Wypelnienie &w : wypelnienia) {
                e->setTextAll(QString());
                s.okno->uruchom(QLatin1String(w.obsluga), s.okno.get());
                e->setSelText(QLatin1String(w.w_kursorze));
                QString t = e->Text();
                if (*w.reszta_z)
                    t.replace(QLatin1String(w.reszta_z), QLatin1String(w.reszta_na));
                if (QByteArray(w.obsluga) == "MenuItem805Click")
                    QVERIFY2(t.contains(QLatin1String("p {}")) && t.endsWith(QLatin1Char('}')),
                             qPrintable(t));
                QVERIFY2(test::bledy_css(t).isEmpty(), qPrintable(t + test::bledy_css(t)));
            }
            // The selector's rule with a declaration typed into it.
            int wiersz = 0;
            const QStringList regula =
                css::regula_selektora(QStringLiteral("a:hover, h1"), QLatin1String(nawiasy), &wiersz);
            QStringList linie = regula;
            linie[wiersz] += QStringLiteral("color: red;");
            QCOMPARE(test::bledy_css(linie.join(QStringLiteral("\r\n"))), QString());
        }
        s.zamknij();
    }
};

MARLUNE_TEST_MAIN(TestPoprawnoscCss)
#include "test_poprawnosc_css.moc"
