// The commands of the "Tekst" menu and of the "Tekst" page of the insertion
// toolbar. A menu item and its toolbar button run the same handler.
#include "Unit59.h"
#include "Wstawianie.h"
#include "documents/Straznicy.h"
#include "shell/Unit1.h"

namespace {

// How a command inserts.
enum class Forma {
    W, // wrap the selection in a tag pair
    G, // the same after a gate
    T, // a tag pair, or a CSS declaration in a CSS document
    S, // a span with a style, or a CSS declaration in a CSS document
    P, // a fixed tag pair
    V, // a void element
    D, // the tag-insertion dialog
};

enum class Bramka { Brak, Html5, Html4 };

struct Polecenie {
    const char *obsluga;
    Forma forma;
    const char *znacznik;    // tag name, or the start tag (S, P) or its opening (V)
    const char *koniec;      // end tag of P
    const char *deklaracja;  // CSS declaration of T and S
    Bramka bramka;
};

const Polecenie polecenia[] = {
    {"MenuItem31Click", Forma::T, "b", "", "font-weight: bold;", Bramka::Brak},
    {"MenuItem32Click", Forma::T, "i", "", "font-style: italic;", Bramka::Brak},
    {"MenuItem33Click", Forma::S, "<span style=\"text-decoration: underline\">", "",
     "text-decoration: underline;", Bramka::Brak},
    {"MenuItem55Click", Forma::S, "<span style=\"text-decoration: line-through\">", "",
     "text-decoration: line-through;", Bramka::Brak},
    {"MenuItem37Click", Forma::S, "<span style=\"font-size: larger\">", "", "font-size: larger;",
     Bramka::Brak},
    {"MenuItem53Click", Forma::S, "<span style=\"font-size: smaller\">", "",
     "font-size: smaller;", Bramka::Brak},
    {"MenuItem54Click", Forma::S, "<span style=\"font-family: monospace\">", "",
     "font-family: monospace;", Bramka::Brak},
    {"MenuItem36Click", Forma::W, "code", "", "", Bramka::Brak},
    {"MenuItem649Click", Forma::D, "p", "", "", Bramka::Brak},
    {"MenuItem180Click", Forma::W, "q", "", "", Bramka::Brak},
    {"MenuItem181Click", Forma::W, "blockquote", "", "", Bramka::Brak},
    {"MenuItem49Click", Forma::W, "cite", "", "", Bramka::Brak},
    {"MenuItem183Click", Forma::W, "samp", "", "", Bramka::Brak},
    {"MenuItem182Click", Forma::W, "address", "", "", Bramka::Brak},
    {"MenuItem51Click", Forma::W, "dfn", "", "", Bramka::Brak},
    {"MenuItem173Click", Forma::W, "kbd", "", "", Bramka::Brak},
    {"MenuItem174Click", Forma::W, "var", "", "", Bramka::Brak},
    {"MenuItem178Click", Forma::W, "abbr", "", "", Bramka::Brak},
    {"MenuItem179Click", Forma::G, "acronym", "", "", Bramka::Html4},
    {"MenuItem175Click", Forma::W, "ins", "", "", Bramka::Brak},
    {"MenuItem176Click", Forma::W, "del", "", "", Bramka::Brak},
    {"MenuItem56Click", Forma::W, "em", "", "", Bramka::Brak},
    {"MenuItem57Click", Forma::W, "strong", "", "", Bramka::Brak},
    {"MenuItem503Click", Forma::G, "mark", "", "", Bramka::Html5},
    {"MenuItem546Click", Forma::P, "<bdo dir=\"rtl\">", "</bdo>", "", Bramka::Brak},
    {"MenuItem497Click", Forma::G, "details", "", "", Bramka::Html5},
    {"MenuItem498Click", Forma::G, "summary", "", "", Bramka::Html5},
    {"MenuItem114Click", Forma::W, "pre", "", "", Bramka::Brak},
    {"MenuItem35Click", Forma::W, "sup", "", "", Bramka::Brak},
    {"MenuItem34Click", Forma::W, "sub", "", "", Bramka::Brak},
    {"MenuItem46Click", Forma::V, "<br", "", "", Bramka::Brak},
    {"MenuItem650Click", Forma::V, "<wbr", "", "", Bramka::Html5},
    {"MenuItem651Click", Forma::S, "<span style=\"white-space: nowrap\">", "",
     "white-space: nowrap;", Bramka::Brak},
};

bool przejdz_bramke(TForm1 &okno, Bramka b)
{
    switch (b) {
    case Bramka::Html5: return bramka_html5(okno);
    case Bramka::Html4: return bramka_html4(okno);
    case Bramka::Brak: break;
    }
    return true;
}

bool dokument_css(const TForm1 &okno)
{
    return okno.rodzaj_dokumentu == QLatin1String("CSS");
}

void deklaracja_css(TForm1 &okno, QObject *nadawca, const QString &deklaracja)
{
    const QString przed = ustaw_styl(okno, nadawca);
    okno.aktywny_edytor()->setSelText(przed + deklaracja);
}

// Start tag and end tag around the selection, or the empty pair with the
// caret moved back before the end tag.
void para(TForm1 &okno, const QString &poczatek, const QString &koniec)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (e->SelAvail()) {
        e->setSelText(poczatek + e->SelText() + koniec);
    } else {
        e->setSelText(poczatek + koniec);
        przesun_kursor_w_wierszu(okno, -int(koniec.size()));
    }
}

void wykonaj(TForm1 &okno, const Polecenie &p, QObject *nadawca)
{
    const QString znacznik = QString::fromUtf8(p.znacznik);
    switch (p.forma) {
    case Forma::W:
        wstaw_znacznik_wokol_zaznaczenia(okno, znacznik);
        return;
    case Forma::G:
        if (zablokowane_tylko_do_odczytu(okno) || !przejdz_bramke(okno, p.bramka))
            return;
        wstaw_znacznik_wokol_zaznaczenia(okno, znacznik);
        return;
    case Forma::T:
        if (zablokowane_tylko_do_odczytu(okno))
            return;
        if (dokument_css(okno))
            deklaracja_css(okno, nadawca, QString::fromUtf8(p.deklaracja));
        else
            wstaw_znacznik_wokol_zaznaczenia(okno, znacznik);
        break;
    case Forma::S:
        if (zablokowane_tylko_do_odczytu(okno))
            return;
        if (dokument_css(okno))
            deklaracja_css(okno, nadawca, QString::fromUtf8(p.deklaracja));
        else
            para(okno, znacznik, QStringLiteral("</span>"));
        break;
    case Forma::P:
        if (zablokowane_tylko_do_odczytu(okno))
            return;
        para(okno, znacznik, QString::fromUtf8(p.koniec));
        break;
    case Forma::V:
        if (zablokowane_tylko_do_odczytu(okno))
            return;
        if (przejdz_bramke(okno, p.bramka))
            okno.aktywny_edytor()->setSelText(znacznik + okno.zamkniecie_znacznika_pustego
                                              + QLatin1Char('>'));
        break;
    case Forma::D:
        if (zablokowane_tylko_do_odczytu(okno))
            return;
        okienko_wstawiania_znacznika(okno, znacznik);
        return;
    }
    daj_fokus_edytorowi(okno);
}

} // namespace

void zarejestruj_formatowanie_tekstu(TForm1 &okno)
{
    for (const Polecenie &p : polecenia) {
        const QString obsluga = QString::fromLatin1(p.obsluga);
        // The trail id is the unit and the menu item's number.
        const QString id = QStringLiteral("1:")
                           + obsluga.mid(8, obsluga.size() - 8 - 5); // "MenuItem" .. "Click"
        okno.rejestr.dodaj(obsluga, [&okno, &p, id](QObject *nadawca) {
            okno.slad(id);
            wykonaj(okno, p, nadawca);
        });
    }
}
