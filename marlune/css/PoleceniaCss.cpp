/*
 * Inserts ready-made CSS and style-related HTML skeletons into the active editor, chosen by the
 * name of a menu handler. A table maps each name to a template and an insertion kind; one function
 * turns the template into final text and a caret offset from settings passed to it, without
 * touching the window. Another reads those settings from the window, asks for the skeleton and
 * inserts it in the way its kind demands.
 */
#include "PoleceniaCss.h"

#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

namespace {

enum class Wariant : unsigned char {
    Jeden,    // one form
    Nawiasy,  // brace setting "1": the first form
    Xhtml,    // tryb_xhtml 1: the first form
};

// "|" marks the caret, "{/}" the void-element closer, "\n" a line break.
struct Polecenie {
    const char *obsluga;
    css::Szkielet::Rodzaj rodzaj;
    const char *tekst;
    // Needed whenever the variant is not the single form; with the single form it stays null and
    // is not read.
    const char *inny = nullptr;
    Wariant wariant = Wariant::Jeden;
};

constexpr Polecenie polecenia[] = {
    {"MenuItem293Click", css::Szkielet::Blok,
     "<style type=\"text/css\">\n  /* <![CDATA[ */\n    |\n  /* ]]> */\n</style>",
     "<style type=\"text/css\">\n  <!--\n    |\n  -->\n</style>", Wariant::Xhtml},
    {"MenuItem599Click", css::Szkielet::Wiersz,
     "<link rel=\"Stylesheet\" href=\"|\" type=\"text/css\"{/}>"},
    {"MenuItem606Click", css::Szkielet::Wiersz,
     "<link rel=\"Alternate stylesheet\" href=\"|\" type=\"text/css\" title=\"\"{/}>"},
    {"MenuItem598Click", css::Szkielet::Wiersz, "@import url(\"|\");"},
    {"MenuItem47Click", css::Szkielet::Wiersz, "@charset \"|\";"},
    {"MenuItem603Click", css::Szkielet::Blok,
     "@font-face {\n  font-family: |;\n  src: url(\"\");\n}",
     "@font-face \n{\n  font-family: |;\n  src: url(\"\");\n}", Wariant::Nawiasy},
    {"MenuItem604Click", css::Szkielet::Blok, "@keyframes | {\n   {}\n   {}\n}",
     "@keyframes |\n{\n   {}\n   {}\n}", Wariant::Nawiasy},
    {"MenuItem605Click", css::Szkielet::Blok, "@media | {\n   {}\n}", "@media |\n{\n   {}\n}",
     Wariant::Nawiasy},
    // A block like @media's: "@supports();" alone is no CSS.
    {"MenuItem805Click", css::Szkielet::Blok, "@supports (|) {\n   {}\n}",
     "@supports (|)\n{\n   {}\n}", Wariant::Nawiasy},
    {"MenuItem240Click", css::Szkielet::Atrybut, "style=\"\""},
    {"MenuItem116Click", css::Szkielet::Atrybut, "class=\"\""},
};

// Null for a name that is not in the table; the comparison is exact, letter case included.
const Polecenie *znajdz(const QString &obsluga)
{
    for (const Polecenie &p : polecenia)
        if (obsluga == QLatin1String(p.obsluga))
            return &p;
    return nullptr;
}

} // namespace

std::optional<css::Szkielet> css::szkielet(const QString &obsluga, const QString &nawiasy,
                                           int tryb_xhtml, const QString &zamkniecie)
{
    const Polecenie *p = znajdz(obsluga);
    if (!p)
        return std::nullopt;
    bool pierwsza = true;
    if (p->wariant == Wariant::Nawiasy)
        pierwsza = nawiasy == QLatin1String("1");
    else if (p->wariant == Wariant::Xhtml)
        pierwsza = tryb_xhtml == 1;
    QString t = QString::fromUtf8(pierwsza ? p->tekst : p->inny);
    // The closer goes in before the caret is measured, so the offset and the length both refer to
    // the final text. The "{}" pairs in the block templates are not touched.
    t.replace(QStringLiteral("{/}"), zamkniecie);
    Szkielet s;
    s.rodzaj = p->rodzaj;
    // Attribute templates hold no bar and leave -1 here; line and block templates need one,
    // because their insertion uses the offset.
    s.kursor = t.indexOf(QLatin1Char('|'));
    if (s.kursor >= 0)
        t.remove(s.kursor, 1);
    s.tekst = t;
    return s;
}

QStringList css::obslugi_polecen_css()
{
    QStringList w;
    for (const Polecenie &p : polecenia)
        w << QLatin1String(p.obsluga);
    return w;
}

// Returns without inserting, and without moving the focus, when editing is blocked or the name is
// unknown.
void css::wykonaj_polecenie_css(TForm1 &okno, const QString &obsluga)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    const auto s = szkielet(obsluga, ustawienie_profesjonalne_nawiasy_klamrowe(), okno.tryb_xhtml,
                            okno.zamkniecie_znacznika_pustego);
    if (!s)
        return;
    TSynEdit *e = okno.aktywny_edytor();
    switch (s->rodzaj) {
    case Szkielet::Atrybut:
        wstaw_atrybut(okno, s->tekst);
        break;
    case Szkielet::Wiersz:
        e->setSelText(s->tekst);
        // Counts back from the end of the inserted text: "@charset "";" has 12 characters with the
        // caret offset at 10, so the shift is -2, between the quotes.
        przesun_kursor_w_wierszu(okno, -int(s->tekst.size() - s->kursor));
        break;
    case Szkielet::Blok:
        // Indentation and caret from where the selection starts.
        wstaw_tekst(okno, s->tekst, s->kursor, true);
        break;
    }
    daj_fokus_edytorowi(okno);
}
