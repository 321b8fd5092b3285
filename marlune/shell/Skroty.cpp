/*
 * Keeps menu shortcuts as 16-bit codes, a virtual-key code in the low byte and modifier bits above
 * it, and carries them to the main menu, the pop-up menus and the toolbar hints. Codes convert to
 * and from Qt key sequences and texts such as "Shift+Ctrl+Z". A menu item holds its code in the
 * property "skrot", and the later steps read that property, not the store. The order therefore
 * counts: the main menu gets its codes first, from the default table or from the store, and only
 * then can the pop-up items and the hints take theirs from it. After a change in the main menu
 * both of these have to be renewed.
 */
#include "Skroty.h"

#include "Funkcje.h"
#include "Start.h"
#include "TabelaMenu.h"
#include "Unit1.h"
#include "Ustawienia.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QToolButton>

namespace marlune {
namespace {

// Virtual-key codes the menus can carry, with their Qt keys and their
// names; a key whose name is empty has no text (a shortcut on it still
// fires, but the editor shows and offers no such combination).
struct Klawisz {
    // A null name means that the name is derived from the code, while an empty one means that the
    // key has no text. nazwa_klawisza relies on this difference, so the two must not be swapped.
    quint8 vk;
    // Held as int because the codes of letters, digits and function keys are found by adding an
    // offset to a Qt key.
    int qt;
    const char *nazwa;
    // Qt gives a keypad key the same key value as its twin in the main row and tells them apart by
    // a modifier. Both 0x61 and '1' map to Qt::Key_1, so without this flag the way back to a code
    // would be ambiguous.
    bool klawiatura_numeryczna = false;
};

// Searched by code, and in skrot_z_klawisza by Qt key together with the keypad flag, where the
// first match wins. Each such pair must stay unique: Qt::Key_Minus stands here twice, but once as
// a keypad key (0x6D) and once not (0xBD). The names are UTF-8 because of the arrows.
constexpr Klawisz klawisze_specjalne[] = {
    {0x08, Qt::Key_Backspace, "BkSp"},  {0x09, Qt::Key_Tab, "Tab"},
    {0x0D, Qt::Key_Return, "Enter"},    {0x13, Qt::Key_Pause, ""},
    {0x1B, Qt::Key_Escape, "Esc"},      {0x20, Qt::Key_Space, "Spacja"},
    {0x21, Qt::Key_PageUp, "PgUp"},     {0x22, Qt::Key_PageDown, "PgDn"},
    {0x23, Qt::Key_End, "End"},         {0x24, Qt::Key_Home, "Home"},
    {0x25, Qt::Key_Left, "←"},     {0x26, Qt::Key_Up, "↑"},
    {0x27, Qt::Key_Right, "→"},    {0x28, Qt::Key_Down, "↓"},
    {0x2D, Qt::Key_Insert, "Ins"},      {0x2E, Qt::Key_Delete, "Del"},
    {0x60, Qt::Key_0, "0", true},       {0x61, Qt::Key_1, "1", true},
    {0x62, Qt::Key_2, "2", true},       {0x63, Qt::Key_3, "3", true},
    {0x64, Qt::Key_4, "4", true},       {0x65, Qt::Key_5, "5", true},
    {0x66, Qt::Key_6, "6", true},       {0x67, Qt::Key_7, "7", true},
    {0x68, Qt::Key_8, "8", true},       {0x69, Qt::Key_9, "9", true},
    {0x6A, Qt::Key_Asterisk, "", true}, {0x6B, Qt::Key_Plus, "", true},
    {0x6D, Qt::Key_Minus, "", true},    {0x6E, Qt::Key_Period, "", true},
    {0x6F, Qt::Key_Slash, "", true},
    {0xB4, Qt::Key_LaunchMail, "klawisz multimed. E-mail"},
    {0xBA, Qt::Key_Semicolon, ""},      {0xBB, Qt::Key_Equal, ""},
    {0xBC, Qt::Key_Comma, ""},          {0xBD, Qt::Key_Minus, ""},
    {0xBE, Qt::Key_Period, ""},         {0xBF, Qt::Key_Slash, ""},
    {0xC0, Qt::Key_QuoteLeft, ""},      {0xDB, Qt::Key_BracketLeft, ""},
    {0xDC, Qt::Key_Backslash, ""},      {0xDD, Qt::Key_BracketRight, ""},
    {0xDE, Qt::Key_Apostrophe, ""},
};

// Letters, digits and F1 to F24 follow from their codes (no name kept:
// the name is the letter, the digit or "F" and the number).
bool klawisz_vk(quint8 vk, Klawisz &wynik)
{
    // The virtual-key codes of digits and capital letters equal their ASCII codes, and Qt numbers
    // these keys without gaps, so an offset is enough.
    if (vk >= '0' && vk <= '9') {
        wynik = {vk, Qt::Key_0 + (vk - '0'), nullptr};
        return true;
    }
    if (vk >= 'A' && vk <= 'Z') {
        wynik = {vk, Qt::Key_A + (vk - 'A'), nullptr};
        return true;
    }
    // The 24 codes 0x70 to 0x87 follow Qt::Key_F1 in step: 0x7B is 11 past 0x70 and gives F12.
    if (vk >= 0x70 && vk <= 0x87) {
        wynik = {vk, Qt::Key_F1 + (vk - 0x70), nullptr};
        return true;
    }
    for (const Klawisz &k : klawisze_specjalne)
        if (k.vk == vk) {
            wynik = k;
            return true;
        }
    // The result is left untouched here, so callers may read it only after true.
    return false;
}

// Takes a key filled in by klawisz_vk. The table name wins even when it is empty; otherwise 0x71
// gives "F2" (0x71 - 0x70 + 1), and a letter or digit is its own code read as a character.
QString nazwa_klawisza(const Klawisz &k)
{
    if (k.nazwa)
        return QString::fromUtf8(k.nazwa);
    if (k.vk >= 0x70 && k.vk <= 0x87)
        return QLatin1Char('F') + QString::number(k.vk - 0x70 + 1);
    return QString(QLatin1Char(char(k.vk)));
}

// The writer and the loader both take the key from here, so they cannot end up using different
// places in the store.
QString klucz_skrotow()
{
    return klucz_skrotow_klawiaturowych;
}

int poziom_sciezki(const QString &sciezka)
{
    return int(sciezka.count(QLatin1Char('.'))) + 1;
}

} // namespace

// Splits the code into key and modifiers. 16462 is 0x404E: the low byte 0x4E is 'N', and 0x4000 is
// left for the modifier tests. Zero and codes with an unknown key give an empty sequence, which as
// a shortcut means none.
QKeySequence klawisz_ze_skrotu(quint16 skrot)
{
    Klawisz k;
    if (skrot == 0 || !klawisz_vk(quint8(skrot & 0xFF), k))
        return {};
    Qt::KeyboardModifiers mod;
    if (skrot & SKROT_SHIFT)
        mod |= Qt::ShiftModifier;
    if (skrot & SKROT_CTRL)
        mod |= Qt::ControlModifier;
    if (skrot & SKROT_ALT)
        mod |= Qt::AltModifier;
    if (skrot & SKROT_META)
        mod |= Qt::MetaModifier;
    // The keypad flag is no bit of the code but follows from the key itself; without it keypad 1
    // would become the 1 of the main row.
    if (k.klawiatura_numeryczna)
        mod |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mod, Qt::Key(k.qt)));
}

// The way back from klawisz_ze_skrotu, with 0 for whatever has no code. The keypad's Enter has a
// Qt key of its own but no separate code here: it shares 0x0D with Return, so it comes back as
// Return.
quint16 skrot_z_klawisza(const QKeySequence &klawisz)
{
    // A code has room for one key press, so an empty sequence and one of several presses both give
    // 0.
    if (klawisz.count() != 1)
        return 0;
    const QKeyCombination kombinacja = klawisz[0];
    const int qt = kombinacja.key();
    const Qt::KeyboardModifiers mod = kombinacja.keyboardModifiers();
    // Keypad digits must miss the digit range below and reach the table, where they have the codes
    // 0x60 to 0x69. Letters and function keys ignore the flag.
    const bool numeryczna = mod & Qt::KeypadModifier;
    quint8 vk = 0;
    if (qt >= Qt::Key_A && qt <= Qt::Key_Z)
        vk = quint8('A' + (qt - Qt::Key_A));
    else if (qt >= Qt::Key_0 && qt <= Qt::Key_9 && !numeryczna)
        vk = quint8('0' + (qt - Qt::Key_0));
    else if (qt >= Qt::Key_F1 && qt <= Qt::Key_F24)
        vk = quint8(0x70 + (qt - Qt::Key_F1));
    else if (qt == Qt::Key_Enter)
        vk = 0x0D;
    else
        for (const Klawisz &k : klawisze_specjalne)
            if (k.qt == qt && k.klawiatura_numeryczna == numeryczna) {
                vk = k.vk;
                break;
            }
    // No key matched. Returning before the modifiers are added keeps a code from holding modifier
    // bits without a key.
    if (vk == 0)
        return 0;
    quint16 wynik = vk;
    if (mod & Qt::ShiftModifier)
        wynik |= SKROT_SHIFT;
    if (mod & Qt::ControlModifier)
        wynik |= SKROT_CTRL;
    if (mod & Qt::AltModifier)
        wynik |= SKROT_ALT;
    if (mod & Qt::MetaModifier)
        wynik |= SKROT_META;
    return wynik;
}

// Text for hints, such as "Shift+Ctrl+Z" for Shift, Ctrl and 'Z'. The result is empty for 0, for
// an unknown key and for a key without a name, even if modifiers are set, so nobody gets to see a
// bare "Ctrl+".
QString tekst_skrotu(quint16 skrot)
{
    Klawisz k;
    if (skrot == 0 || !klawisz_vk(quint8(skrot & 0xFF), k))
        return {};
    const QString nazwa = nazwa_klawisza(k);
    if (nazwa.isEmpty())
        return {};
    // The order Shift, Ctrl, Meta, Alt is part of the format: skrot_z_tekstu_skrotu tries the
    // prefixes once each in the same order.
    QString t;
    if (skrot & SKROT_SHIFT)
        t += QStringLiteral("Shift+");
    if (skrot & SKROT_CTRL)
        t += QStringLiteral("Ctrl+");
    if (skrot & SKROT_META)
        t += QStringLiteral("Meta+");
    if (skrot & SKROT_ALT)
        t += QStringLiteral("Alt+");
    return t + nazwa;
}

// Reads what tekst_skrotu writes, and 0 stands for text it cannot read. The match is exact in case
// and order: "Shift+Ctrl+A" is read, but "Ctrl+Shift+A" leaves "Shift+A" as the key name, which no
// key has.
quint16 skrot_z_tekstu_skrotu(const QString &tekst)
{
    static const struct {
        const char *przedrostek;
        quint16 bit;
    } przedrostki[] = {{"Shift+", SKROT_SHIFT}, {"Ctrl+", SKROT_CTRL}, {"Meta+", SKROT_META},
                       {"Alt+", SKROT_ALT}};
    QStringView reszta(tekst);
    quint16 bity = 0;
    for (const auto &p : przedrostki) {
        const QLatin1StringView przedrostek(p.przedrostek);
        // A prefix is cut off only if something follows it. "Ctrl+" alone stays whole, matches no
        // key name and ends as 0.
        if (reszta.startsWith(przedrostek) && reszta.size() > przedrostek.size()) {
            bity |= p.bit;
            reszta = reszta.mid(przedrostek.size());
        }
    }
    if (reszta.isEmpty())
        return 0;
    // Digits read as the main row's (the keypad's have the same name).
    for (int vk = 0; vk < 256; ++vk) {
        // Going through all 256 codes uses the same naming as the writer, so a key added to the
        // table is readable at once. If two keys shared a name, the lower code would win.
        Klawisz k;
        if (!klawisz_vk(quint8(vk), k) || k.klawiatura_numeryczna)
            continue;
        const QString nazwa = nazwa_klawisza(k);
        // Keys with an empty name are passed over, since they have no text to be recognised by.
        if (!nazwa.isEmpty() && reszta == nazwa)
            return quint16(bity | vk);
    }
    return 0;
}

// Reads the stored form, a number, not the "Ctrl+..." text that skrot_z_tekstu_skrotu takes. 65535
// is the highest value accepted; the range is tested before the cast because a larger number would
// lose its upper bits and turn into another shortcut. On failure the caller's variable keeps its
// value.
bool skrot_z_tekstu(const QString &tekst, quint16 &skrot)
{
    qint32 liczba = 0;
    if (!tekst_na_liczbe(tekst, liczba) || liczba < 0 || liczba > 0xFFFF)
        return false;
    skrot = quint16(liczba);
    return true;
}

// Reads the property and not the QAction's key sequence, so a code comes back exactly as it was
// set, even one that gave an empty sequence. A null item or one without the property counts as 0.
quint16 skrot_pozycji(const QAction *pozycja)
{
    return pozycja ? quint16(pozycja->property("skrot").toUInt()) : 0;
}

void ustaw_skrot_pozycji(QAction *pozycja, quint16 skrot)
{
    // Callers pass the result of a menu lookup straight in, so a path with no item behind it is
    // ignored here.
    if (!pozycja)
        return;
    // Most items keep none: a new window sets nothing for them.
    if (!skrot && !pozycja->property("skrot").isValid() && pozycja->shortcut().isEmpty())
        return;
    // Property and key sequence are set together: Qt reacts to the sequence, while copying and
    // hints read the property. Setting the shortcut elsewhere with setShortcut alone would leave
    // the hints and pop-up twins with the old code.
    pozycja->setProperty("skrot", uint(skrot));
    pozycja->setShortcut(klawisz_ze_skrotu(skrot));
}

// Three runs of ten items: the bookmark items and the online-help items.
const std::array<DomyslnySkrot, liczba_domyslnych_skrotow> domyslne_skroty{{
    {"0.0.13", "MenuItem570", 16462},
    {"0.2", "MenuItem4", 16463},
    {"0.4", "MenuItem968", 32843},
    {"0.5", "MenuItem459", 32841},
    {"0.7", "MenuItem6", 16467},
    {"0.8", "MenuItem117", 123},
    {"0.11.21", "MenuItem1012", 16506},
    {"0.11.22", "MenuItem1011", 122},
    {"0.13", "MenuItem252", 120},
    {"0.15.0", "MenuItem762", 117},
    {"0.17", "MenuItem61", 16464},
    {"0.19", "MenuItem545", 16393},
    {"0.20", "MenuItem601", 16471},
    {"0.32", "MenuItem361", 32883},
    {"1.0", "MenuItem40", 16474},
    {"1.1", "MenuItem41", 24666},
    {"1.3", "MenuItem8", 16472},
    {"1.4", "MenuItem10", 16451},
    {"1.6", "MenuItem11", 16470},
    {"1.7", "MenuItem12", 46},
    {"1.8", "MenuItem581", 16473},
    {"1.10", "MenuItem131", 16454},
    {"1.11", "MenuItem147", 114},
    {"1.12", "MenuItem687", 16458},
    {"1.13", "MenuItem132", 16466},
    {"1.14.1", "MenuItem218", 16461},
    {"1.15", "MenuItem987", 16468},
    {"1.17", "MenuItem133", 16455},
    {"1.19", "MenuItem453", 32852},
    {"1.20", "MenuItem151", 118},
    {"1.22", "MenuItem254", 24649},
    {"1.23", "MenuItem257", 24661},
    {"1.28.0", "MenuItem314", 16432},
    {"1.28.1", "MenuItem315", 16433},
    {"1.28.2", "MenuItem316", 16434},
    {"1.28.3", "MenuItem317", 16435},
    {"1.28.4", "MenuItem318", 16436},
    {"1.28.5", "MenuItem319", 16437},
    {"1.28.6", "MenuItem323", 16438},
    {"1.28.7", "MenuItem322", 16439},
    {"1.28.8", "MenuItem321", 16440},
    {"1.28.9", "MenuItem320", 16441},
    {"1.29.0", "MenuItem304", 24624},
    {"1.29.1", "MenuItem305", 24625},
    {"1.29.2", "MenuItem306", 24626},
    {"1.29.3", "MenuItem307", 24627},
    {"1.29.4", "MenuItem308", 24628},
    {"1.29.5", "MenuItem309", 24629},
    {"1.29.6", "MenuItem310", 24630},
    {"1.29.7", "MenuItem311", 24631},
    {"1.29.8", "MenuItem312", 24632},
    {"1.29.9", "MenuItem313", 24633},
    {"1.32", "MenuItem121", 16460},
    {"1.33", "MenuItem20", 16449},
    {"1.35", "MenuItem548", 113},
    {"1.36", "MenuItem553", 16497},
    {"2.0", "MenuItem38", 41030},
    {"2.1", "MenuItem31", 16450},
    {"2.2", "MenuItem32", 16457},
    {"2.3", "MenuItem33", 16469},
    {"2.9", "MenuItem649", 24656},
    {"2.29", "MenuItem35", 24647},
    {"2.30", "MenuItem34", 24644},
    {"2.31", "MenuItem46", 16397},
    {"2.33", "MenuItem651", 24589},
    {"3.1.0", "MenuItem62", 32840},
    {"3.2.0", "MenuItem15", 24641},
    {"3.2.1", "MenuItem60", 24645},
    {"3.2.2", "MenuItem296", 49225},
    {"3.2.4", "MenuItem523", 24653},
    {"3.4", "MenuItem286", 41029},
    {"3.6.0", "MenuItem522", 41033},
    {"3.8.0", "MenuItem148", 24660},
    {"3.8.8", "MenuItem157", 24648},
    {"3.8.10", "MenuItem149", 24663},
    {"3.8.11", "MenuItem150", 24651},
    {"3.9.2", "MenuItem16", 41036},
    {"3.10.2", "MenuItem50", 24658},
    {"3.11.0", "MenuItem103", 24646},
    {"3.11.24", "MenuItem227", 24655},
    {"3.12", "MenuItem184", 41026},
    {"3.13", "MenuItem185", 41050},
    {"3.15", "MenuItem17", 41035},
    {"3.17.0", "MenuItem39", 16452},
    {"3.17.1", "MenuItem143", 41028},
    {"3.17.2", "MenuItem144", 41044},
    {"3.17.3", "MenuItem145", 116},
    {"3.17.4", "MenuItem164", 16500},
    {"3.18", "MenuItem44", 16459},
    {"3.24", "MenuItem48", 24652},
    {"3.27.0", "MenuItem43", 24608},
    {"3.27.20", "MenuItem77", 16453},
    {"4.13", "MenuItem262", 41043},
    {"4.14", "MenuItem975", 24659},
    {"5.0", "MenuItem370", 24650},
    {"6.0", "MenuItem97", 49232},
    {"8.0", "MenuItem113", 24662},
    {"8.5.0", "MenuItem359", 16501},
    {"8.5.1", "MenuItem256", 16502},
    {"8.7", "MenuItem966", 121},
    {"8.8", "MenuItem973", 16505},
    {"9.0", "MenuItem64", 119},
    {"9.1", "MenuItem297", 115},
    {"9.3.0", "MenuItem493", 32821},
    {"9.3.1", "MenuItem287", 32856},
    {"9.3.2", "MenuItem288", 32820},
    {"9.3.3", "MenuItem259", 32835},
    {"9.3.4", "MenuItem572", 32842},
    {"9.3.5", "MenuItem519", 32848},
    {"9.3.8", "MenuItem574", 32851},
    {"9.6", "MenuItem685", 16416},
    {"9.7", "MenuItem974", 24643},
    {"10.0.0", "MenuItem2", 8304},
    {"10.0.1", "MenuItem21", 8305},
    {"10.0.2", "MenuItem22", 8306},
    {"10.0.3", "MenuItem186", 8307},
    {"10.0.4", "MenuItem239", 8308},
    {"10.0.5", "MenuItem368", 8309},
    {"10.0.6", "MenuItem469", 8310},
    {"10.0.7", "MenuItem470", 8311},
    {"10.0.8", "MenuItem471", 8312},
    {"10.0.9", "MenuItem1038", 8313},
    {"10.1", "MenuItem607", 112},
}};

// Stores each default as decimal text under its menu path, for example "16432" under "1.28.0",
// which is 0x4030 and so has the digit 0 as its key. Paths without a default are not written, and
// no menu item is touched: the values take effect once wczytaj_skroty runs.
void zapisz_domyslne_skroty(ZbiorczyMagazyn &magazyn)
{
    magazyn.zapisz(klucz_skrotow(), QStringLiteral("OK"), QStringLiteral("1"));
    for (const DomyslnySkrot &s : domyslne_skroty)
        magazyn.zapisz(klucz_skrotow(), QString::fromLatin1(s.sciezka), QString::number(s.wartosc));
}

// For callers without a store object of their own; this one lives just for the call.
void wczytaj_skroty(TForm1 &okno)
{
    ZbiorczyMagazyn magazyn;
    wczytaj_skroty(okno, magazyn);
}

// Sets the shortcuts of the main menu from the store. There is no fallback to the defaults: an
// item with no stored value loses its shortcut, so the defaults have to be in the store
// beforehand.
void wczytaj_skroty(TForm1 &okno, ZbiorczyMagazyn &magazyn)
{
    const QString klucz = klucz_skrotow();
    bool pomijaj = false; // below a hidden third-level item
    // The hidden-item flag is carried from one path to the next, so this relies on the list naming
    // a parent before its children.
    for (const QString &sciezka : okno.sciezki_menu()) {
        QAction *a = okno.pozycja_sciezki(sciezka);
        if (!a)
            continue;
        const int poziom = poziom_sciezki(sciezka);
        // A second-level item ends the skipping begun under an earlier sibling's branch. Its own
        // visibility is not looked at.
        if (poziom == 2) {
            pomijaj = false;
        } else if (poziom == 3) {
            // A hidden third-level item is passed over together with the deeper items after it,
            // until the next item of level 2 or 3. Those passed over keep the shortcut they had;
            // they are not cleared.
            pomijaj = !a->isVisible();
            if (pomijaj)
                continue;
        } else if (pomijaj) {
            continue;
        }
        quint16 skrot = 0;
        const QString wartosc = magazyn.pobierz(klucz, sciezka);
        // An unreadable or out-of-range value is treated like an empty one: the item ends up with
        // no shortcut and the loop goes on.
        if (!wartosc.isEmpty() && !skrot_z_tekstu(wartosc, skrot))
            skrot = 0;
        ustaw_skrot_pozycji(a, skrot);
    }
}

} // namespace marlune

using namespace marlune;

namespace {

// The pop-up item at a position of its menu ("16.3").
class PozycjePopup {
public:
    // Indexes the pop-up table by menu and position, as in "PM_SynEdit/16.3", since the same
    // position occurs in several menus. The values are item names and not pointers, so the index
    // belongs to no particular window.
    PozycjePopup()
    {
        for (int i = 0; i < liczba_pozycji_popup; ++i)
            nazwy_.insert(QString::fromLatin1(tabela_popup[i].menu) + QLatin1Char('/')
                              + QString::fromLatin1(tabela_popup[i].indeks),
                          QString::fromLatin1(tabela_popup[i].nazwa));
    }
    // Finds the name first and then asks the given window for the item. A position missing from
    // the table gives null, which kopiuj skips.
    QAction *pozycja(const TForm1 &okno, const char *menu, const QString &indeks) const
    {
        const QString nazwa = nazwy_.value(QString::fromLatin1(menu) + QLatin1Char('/') + indeks);
        return nazwa.isEmpty() ? nullptr : okno.pozycja(nazwa);
    }

private:
    QHash<QString, QString> nazwy_;
};

// Built at the first call and kept until the program ends, so the table is not indexed again for
// every copied run.
const PozycjePopup &pozycje_popup()
{
    static const PozycjePopup p;
    return p;
}

// Bits that a run combines with "|". kopiuj tests each on its own, so new values must be powers of
// two.
enum Kopia : unsigned {
    SKROT = 1,
    PODPIS = 2,
    IKONA = 4,
    OBSLUGA = 8,
};

// A run of twins: positions prefix+a .. prefix+b of the pop-up menu take
// from main-menu paths prefix+c .. in order.
struct Bliznieta {
    // Both ends of the pop-up range are included, and the main-menu number moves along with it.
    // The run 6 to 11 from "1." and 3 pairs position 6 with path "1.3" and position 11 with "1.8"
    // (3 + 11 - 6). A prefix carries its own final dot: "16." with 3 gives "16.3".
    const char *menu;
    const char *przedrostek_popup;
    int od_popup;
    int do_popup;
    const char *przedrostek_menu;
    int od_menu;
    unsigned kopia;
};

// Positions are plain numbers, so inserting or moving an item in either menu means adjusting the
// runs here, or shortcuts land on the wrong twins. Positions between runs, such as 2 and 5 of
// PM_SynEdit, are left alone.
constexpr Bliznieta bliznieta[] = {
    // editor pop-up
    {"PM_SynEdit", "", 0, 1, "8.", 7, SKROT},
    {"PM_SynEdit", "", 3, 4, "1.", 0, SKROT},
    {"PM_SynEdit", "", 6, 11, "1.", 3, SKROT},
    {"PM_SynEdit", "", 13, 14, "1.", 32, SKROT},
    {"PM_SynEdit", "16.", 0, 9, "1.28.", 0, SKROT},
    {"PM_SynEdit", "17.", 0, 9, "1.29.", 0, SKROT},
    {"PM_SynEdit", "", 18, 18, "1.", 30, SKROT},
    {"PM_SynEdit", "", 20, 21, "1.", 19, SKROT},
    {"PM_SynEdit", "", 23, 25, "1.", 35, SKROT},
    {"PM_SynEdit", "", 27, 38, "9.3.", 0, SKROT},
    {"PM_SynEdit", "", 40, 40, "0.", 4, SKROT | OBSLUGA},
    // validation list
    {"PM_OknoWalidacji", "", 0, 1, "8.", 7, SKROT},
    {"PM_OknoWalidacji", "", 3, 4, "8.", 1, SKROT},
    {"PM_OknoWalidacji", "", 6, 6, "8.", 3, SKROT},
    // recent files
    {"PM_OstatnioOtwierane", "", 11, 13, "0.3.", 11, SKROT},
    // new document; its items 9 and 10 keep none
    {"PM_PrzyciskNowy", "", 0, 8, "0.0.", 0, SKROT},
    {"PM_PrzyciskNowy", "", 11, 11, "0.0.", 11, SKROT},
    // tab pop-up
    {"PM_Karta", "", 0, 3, "0.", 20, SKROT},
    {"PM_Karta", "", 5, 6, "0.", 25, SKROT},
    {"PM_Karta", "", 8, 10, "0.", 28, SKROT},
    // sessions
    {"PM_Sesje", "", 0, 19, "0.11.", 0, SKROT},
    {"PM_Sesje", "", 21, 22, "0.11.", 21, SKROT},
    // drop-downs filled from the main menu
    {"PM_PrzyciskWZnakiSpecjalne", "", 0, 31, "3.27.", 0, SKROT | PODPIS | OBSLUGA},
    {"PM_Przegladarki", "", 0, 5, "0.15.", 1, SKROT | PODPIS | IKONA | OBSLUGA},
    {"PM_PodstawoweKolory", "", 0, 15, "3.14.", 0, SKROT | PODPIS | IKONA},
    {"PM_JS_Zdarzenia", "", 0, 4, "5.19.", 0, PODPIS},
    {"PM_JS_Zdarzenia", "0.", 0, 16, "5.19.0.", 0, SKROT | PODPIS | OBSLUGA},
    {"PM_JS_Zdarzenia", "1.", 0, 10, "5.19.1.", 0, SKROT | PODPIS | OBSLUGA},
    {"PM_JS_Zdarzenia", "2.", 0, 2, "5.19.2.", 0, SKROT | PODPIS | OBSLUGA},
    {"PM_JS_Zdarzenia", "3.", 0, 15, "5.19.3.", 0, SKROT | PODPIS | OBSLUGA},
    {"PM_JS_Zdarzenia", "4.", 0, 22, "5.19.4.", 0, SKROT | PODPIS | OBSLUGA},
    {"PM_DataCzas", "", 0, 5, "3.17.", 0, SKROT | PODPIS | IKONA | OBSLUGA},
    {"PM_DataCzas", "", 7, 7, "3.17.", 7, SKROT | PODPIS | IKONA | OBSLUGA},
};

// Shortcut copies done together with the toolbar hints.
constexpr Bliznieta bliznieta_przyciskow[] = {
    {"PM_PrzyciskJSDataCzas", "", 0, 7, "5.17.", 0, SKROT},
    {"PM_PrzyciskFPolaDatyICzasu", "", 0, 5, "3.11.5.", 7, SKROT},
    {"PM_PrzyciskFPrzyciski", "", 0, 3, "3.11.", 13, SKROT},
    {"PM_PrzyciskFListy", "", 0, 2, "3.11.9.", 0, SKROT},
    {"PM_PrzyciskFListy", "", 3, 3, "3.11.", 10, SKROT},
    {"PM_PrzyciskFZaznaczenie", "", 0, 1, "3.11.25.", 0, SKROT},
    {"PM_PrzyciskFAutouzupelnianie", "", 0, 1, "3.11.26.", 0, SKROT},
    {"PM_PrzyciskWGrupaElementow", "", 0, 6, "3.3.", 0, SKROT},
    {"PM_PrzyciskWNaglowki", "", 0, 5, "3.1.", 0, SKROT},
    {"PM_PrzyciskWNaglowki", "", 7, 7, "3.1.", 7, SKROT},
};

// A pop-up item that takes its handler from the main menu runs whatever
// handler name it carries at the moment of the click.
void kopiuj_obsluge(TForm1 &okno, QAction *cel, const QAction *zrodlo)
{
    const QString obsluga = zrodlo->property("obsluga").toString();
    // The copying may run many times in a window's life. This mark lets the connection be made
    // once; otherwise each run would add another and a single click would start the handler
    // several times.
    if (!cel->property("obsluga_z_menu").toBool()) {
        cel->setProperty("obsluga_z_menu", true);
        // The window is the context object, so Qt drops the connection when the window goes and
        // the captured reference is not used after that. The pop-up item, not its main-menu twin,
        // is passed on with the handler name.
        QObject::connect(cel, &QAction::triggered, &okno, [&okno, cel] {
            const QString nazwa = cel->property("obsluga").toString();
            if (!nazwa.isEmpty())
                okno.uruchom(nazwa, cel);
        });
    }
    // Renewed on every run, so the existing connection picks up a changed name. An empty name
    // turns the click into a no-op for this connection.
    cel->setProperty("obsluga", obsluga);
}

// Copies one run, item by item, from the main menu as it is now. It is a snapshot: later changes
// to the main item reach the twin only with another run.
void kopiuj(TForm1 &okno, const Bliznieta &b)
{
    for (int i = b.od_popup; i <= b.do_popup; ++i) {
        const QString indeks = QString::fromLatin1(b.przedrostek_popup) + QString::number(i);
        const QString sciezka = QString::fromLatin1(b.przedrostek_menu)
                                + QString::number(b.od_menu + (i - b.od_popup));
        QAction *cel = pozycje_popup().pozycja(okno, b.menu, indeks);
        const QAction *zrodlo = okno.pozycja_sciezki(sciezka);
        // If one side of a pair is missing, that pair alone is dropped; the numbering of the
        // following pairs does not shift.
        if (!cel || !zrodlo)
            continue;
        if (b.kopia & PODPIS)
            cel->setText(zrodlo->text());
        if (b.kopia & IKONA)
            cel->setIcon(zrodlo->icon());
        if (b.kopia & OBSLUGA)
            kopiuj_obsluge(okno, cel, zrodlo);
        // A code of 0 is copied too, which takes an old shortcut off the twin when the main item
        // has lost its own.
        if (b.kopia & SKROT)
            ustaw_skrot_pozycji(cel, skrot_pozycji(zrodlo));
    }
}

struct Podpowiedz {
    const char *przycisk;
    const char *tekst;
    const char *sciezka; // "" for a drop-down button: the text only
};

// The path only supplies the shortcut, so two buttons may share one, as SpeedButton123 and
// SpeedButton127 do with "3.8.0". The texts are fixed and do not follow the caption of the menu
// item.
constexpr Podpowiedz podpowiedzi[] = {
    // ToolBar1
    {"SpeedButton63", "Nowy plik", ""},
    {"SpeedButton38", "Szkielet strony", "3.0"},
    {"SpeedButton4", "Otwórz", "0.2"},
    {"SpeedButton62", "Ostatnio otwierane", "0.3"},
    {"SpeedButton151", "Sesje", ""},
    {"SpeedButton15", "Zapisz", "0.7"},
    {"SpeedButton64", "Zapisz wszystkie", "0.9"},
    {"SpeedButton16", "Podgląd w przeglądarce domyślnej w systemie", "0.15.0"},
    {"SpeedButton69", "Podgląd w wybranej przeglądarce", ""},
    {"SpeedButton2", "Wyślij na serwer FTP", "0.13"},
    {"SpeedButton17", "Drukuj", "0.17"},
    {"SpeedButton6", "Cofnij", "1.0"},
    {"SpeedButton5", "Ponów", "1.1"},
    {"SpeedButton7", "Wytnij", "1.3"},
    {"SpeedButton8", "Kopiuj", "1.4"},
    {"SpeedButton9", "Wklej", "1.6"},
    {"SpeedButton10", "Usuń", "1.7"},
    {"SpeedButton50", "Zwiększ wcięcie zaznaczonego tekstu", "1.22"},
    {"SpeedButton51", "Zmniejsz wcięcie zaznaczonego tekstu", "1.23"},
    {"SpeedButton11", "Znajdź", "1.10"},
    {"SpeedButton65", "Znajdź następny", "1.11"},
    {"SpeedButton12", "Zamień", "1.13"},
    {"SpeedButton13", "Zamień litery w zaznaczonym tekście na wielkie", "1.14.0"},
    {"SpeedButton14", "Zamień litery w zaznaczonym tekście na małe", "1.14.1"},
    {"SpeedButton155", "Przywróć standardowy rozmiar tekstu", "1.37"},
    {"SpeedButton56", "Lista zadań do wykonania", "1.20"},
    {"SpeedButton57", "Pokaż znaki niedrukowalne", "9.4"},
    {"SpeedButton52", "Walidacja za pomocą programu Tidy", "8.0"},
    // "Wstawianie"
    {"SpeedButton107", "Odsyłacz", "3.2.0"},
    {"SpeedButton49", "Etykieta", "3.4"},
    {"SpeedButton108", "Odsyłacz pocztowy", "3.2.1"},
    {"SpeedButton109", "Obrazek", "3.6.0"},
    {"SpeedButton41", "Grupa elementów", ""},
    {"SpeedButton42", "Nagłówki", ""},
    {"SpeedButton112", "Audio, wideo <embed>", "3.7.0"},
    {"SpeedButton25", "Audio <audio>", "3.7.2"},
    {"SpeedButton26", "Wideo <video>", "3.7.3"},
    {"SpeedButton121", "Lista numerowana", "3.9.0"},
    {"SpeedButton122", "Lista nienumerowana", "3.9.1"},
    {"SpeedButton123", "Tabela", "3.8.0"},
    {"SpeedButton124", "Szybka tabela", "3.8.1"},
    {"SpeedButton126", "Formularz", "3.11.0"},
    {"SpeedButton135", "Pozioma linia", "3.24"},
    {"SpeedButton46", "Blok <div>", "3.12"},
    {"SpeedButton47", "Zakres <span>", "3.13"},
    {"SpeedButton73", "Pozycja menu <menuitem>", "3.20"},
    {"SpeedButton156", "Główna treść <main>", "3.19"},
    {"SpeedButton157", "Artykuł <article>", "3.21"},
    {"SpeedButton125", "Definicja ramek", "3.10.0"},
    {"SpeedButton120", "Data, czas", ""},
    {"SpeedButton110", "Podstawowe kolory", ""},
    {"SpeedButton111", "Paleta kolorów", "3.15"},
    {"SpeedButton48", "Kod koloru z wybranej pozycji ekranu", "3.16"},
    {"SpeedButton96", "Wstaw/usuń komentarz", "3.18"},
    {"SpeedButton59", "Znaki specjalne", ""},
    // "Tekst"
    {"SpeedButton90", "Formatowanie tekstu", "2.0"},
    {"SpeedButton91", "Czcionka pogrubiona", "2.1"},
    {"SpeedButton92", "Kursywa", "2.2"},
    {"SpeedButton93", "Czcionka podkreślona", "2.3"},
    {"SpeedButton94", "Czcionka przekreślona", "2.4"},
    {"SpeedButton31", "Większa czcionka", "2.5"},
    {"SpeedButton30", "Mniejsza czcionka", "2.6"},
    {"SpeedButton32", "Czcionka maszynowa", "2.7"},
    {"SpeedButton95", "Kod", "2.8"},
    {"SpeedButton101", "Akapit", "2.9"},
    {"SpeedButton99", "Krótki cytat", "2.10"},
    {"SpeedButton100", "Blok cytowany", "2.11"},
    {"SpeedButton33", "Adres", "2.14"},
    {"SpeedButton34", "Tekst wprowadzany z klawiatury", "2.16"},
    {"SpeedButton35", "Tekst dodany", "2.20"},
    {"SpeedButton36", "Tekst usunięty", "2.21"},
    {"SpeedButton37", "Tekst zakreślony <mark>", "2.24"},
    {"SpeedButton45", "Blok preformatowany", "2.28"},
    {"SpeedButton97", "Indeks górny", "2.29"},
    {"SpeedButton98", "Indeks dolny", "2.30"},
    {"SpeedButton136", "Przełamanie wiersza", "2.31"},
    {"SpeedButton44", "Blokada przełamania wiersza", "2.33"},
    // "Wyrównanie"
    {"SpeedButton102", "Wyrównanie tekstu do lewej", "7.10"},
    {"SpeedButton103", "Wycentrowanie tekstu", "7.11"},
    {"SpeedButton104", "Wyrównanie tekstu do prawej", "7.12"},
    {"SpeedButton105", "Wyjustowanie tekstu", "7.13"},
    {"SpeedButton27", "Wyrównanie do góry", "7.15"},
    {"SpeedButton28", "Wyrównanie do środka", "7.16"},
    {"SpeedButton29", "Wyrównanie do dołu", "7.17"},
    // "Tabela"
    {"SpeedButton127", "Tabela", "3.8.0"},
    {"SpeedButton128", "Szybka tabela", "3.8.1"},
    {"SpeedButton87", "Nagłówek tabeli", "3.8.3"},
    {"SpeedButton88", "Ciało tabeli", "3.8.4"},
    {"SpeedButton89", "Stopka tabeli", "3.8.5"},
    {"SpeedButton115", "Wiersz", "3.8.10"},
    {"SpeedButton113", "Komórka nagłówkowa", "3.8.8"},
    {"SpeedButton114", "Komórka", "3.8.11"},
    // "Formularz"
    {"SpeedButton130", "Formularz", "3.11.0"},
    {"SpeedButton66", "Grupa elementów formularza <fieldset>", "3.11.2"},
    {"SpeedButton68", "Etykieta pola <label>", "3.11.3"},
    {"SpeedButton81", "Obszar tekstowy (textarea)", "3.11.7"},
    {"SpeedButton80", "Pole tekstowe", "3.11.5.0"},
    {"SpeedButton139", "Pole liczbowe", "3.11.5.1"},
    {"SpeedButton79", "Pole zakresu liczbowego", "3.11.5.2"},
    {"SpeedButton76", "Pole hasła", "3.11.5.3"},
    {"SpeedButton77", "Pole ukryte", "3.11.5.4"},
    {"SpeedButton140", "Pole opcji (radio)", "3.11.5.5"},
    {"SpeedButton144", "Pole wyboru (checkbox)", "3.11.5.6"},
    {"SpeedButton82", "Pola daty i czasu", ""},
    {"SpeedButton142", "Pole adresu URL", "3.11.5.13"},
    {"SpeedButton18", "Pole adresu e-mail", "3.11.5.14"},
    {"SpeedButton74", "Pole wyszukiwania", "3.11.5.15"},
    {"SpeedButton75", "Pole numeru telefonu", "3.11.5.16"},
    {"SpeedButton71", "Pole wyboru pliku", "3.11.5.18"},
    {"SpeedButton141", "Pole wyboru koloru", "3.11.5.17"},
    {"SpeedButton70", "Przyciski", ""},
    {"SpeedButton78", "Listy", ""},
    {"SpeedButton83", "Zablokowanie elementu formularza (disabled)", "3.11.27"},
    {"SpeedButton84", "Pole tylko do odczytu (readonly)", "3.11.28"},
    {"SpeedButton58", "Maska wprowadzania danych (pattern)", "3.11.29"},
    {"SpeedButton85", "Tekst pomocniczy (placeholder)", "3.11.22"},
    {"SpeedButton86", "Zaznaczenie", ""},
    {"SpeedButton143", "Autouzupełnianie", ""},
    {"SpeedButton39", "Wymagane wypełnienie pola (required)", "3.11.21"},
    {"SpeedButton40", "Maksymalny rozmiar pola (maxlength)", "3.11.23"},
    {"SpeedButton131", "Element domyślnie aktywny (autofocus)", "3.11.30"},
    // "JavaScript"
    {"SpeedButton43", "Znacznik <script>", "5.0"},
    {"SpeedButton1", "Znacznik <noscript>", "5.2"},
    {"SpeedButton147", "Zewnętrzny plik JavaScript", "5.3"},
    {"SpeedButton19", "Szablon funkcji", "5.4"},
    {"SpeedButton145", "Instrukcja document.write", "5.11"},
    {"SpeedButton20", "Nowe okno", "5.12"},
    {"SpeedButton21", "Monit (prompt)", "5.13"},
    {"SpeedButton22", "Ostrzeżenie (alert)", "5.14"},
    {"SpeedButton23", "Pytanie (confirm)", "5.15"},
    {"SpeedButton24", "Data, czas", ""},
    {"SpeedButton148", "Zdarzenia", ""},
    // "Style CSS"
    {"SpeedButton149", "Kreator stylów", "4.14"},
    {"SpeedButton146", "Zewnętrzny arkusz stylów", "4.1"},
    {"SpeedButton132", "Selektor", "4.13"},
    // "PHP i MySQL"
    {"SpeedButton116", "Szablon <?php ?>", "6.0"},
    {"SpeedButton119", "Szablon funkcji", "6.1"},
    {"SpeedButton138", "Funkcja mail( )", "6.15"},
    {"SpeedButton133", "MySQL - Nowa tabela", "6.26"},
    {"SpeedButton134", "MySQL - Nowe zapytanie", "6.27"},
};

// A zoom button has two ways to be triggered, a menu shortcut and the mouse wheel, so its row also
// holds the wheel text.
struct PodpowiedzZoomu {
    const char *przycisk;
    const char *tekst;
    const char *sciezka;
    const char *kolko;
};

constexpr PodpowiedzZoomu podpowiedzi_zoomu[] = {
    {"SpeedButton152", "Zwiększ rozmiar tekstu", "1.35", "Ctrl+kółko myszy w górę"},
    {"SpeedButton153", "Zmniejsz rozmiar tekstu", "1.36", "Ctrl+kółko myszy w dół"},
};

// The hint shows "text (shortcut)"; a screen reader gets the text as the
// name and the shortcut apart, as the description.
void ustaw_podpowiedz(QToolButton *b, const QString &tekst, const QString &skrot)
{
    b->setToolTip(skrot.isEmpty() ? tekst : tekst + QStringLiteral(" (") + skrot + QLatin1Char(')'));
    b->setAccessibleName(tekst);
    b->setAccessibleDescription(skrot);
}

} // namespace

// Puts the default table onto the main menu only. It does not write to the store, and pop-up twins
// and hints stay as they are until their own functions run.
void ustaw_standardowe_skroty_klawiaturowe(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:5"));
    // When the call comes from Form18, all shortcuts are cleared first, so items without a default
    // lose what the user gave them. For another sender, or none, those items keep theirs and only
    // the listed ones are overwritten.
    if (nadawca && nadawca->objectName() == QLatin1String("Form18"))
        for (const QString &sciezka : okno.sciezki_menu())
            ustaw_skrot_pozycji(okno.pozycja_sciezki(sciezka), 0);
    for (const DomyslnySkrot &s : domyslne_skroty)
        ustaw_skrot_pozycji(okno.pozycja_sciezki(QString::fromLatin1(s.sciezka)), s.wartosc);
}

// Brings the pop-up twins in line with the main menu. Run before the main menu has its codes, it
// would copy empty shortcuts.
void ustaw_skroty_menu_popup(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:6"));
    for (const Bliznieta &b : bliznieta)
        kopiuj(okno, b);
}

// Rebuilds the hints from the shortcuts the main menu has at this moment, then copies shortcuts to
// the menus of the drop-down buttons. Buttons the window does not have are skipped.
void ustaw_podpowiedzi_przyciskow_speedbutton(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:7"));
    for (const Podpowiedz &p : podpowiedzi) {
        QToolButton *b = okno.przycisk(QString::fromLatin1(p.przycisk));
        if (!b)
            continue;
        // An empty path is recognised by its first character being the terminator. With a path,
        // the shortcut text can still be empty, for an item without a shortcut or with a nameless
        // key, and the hint then shows the text alone.
        const QString skrot =
            *p.sciezka ? tekst_skrotu(skrot_pozycji(okno.pozycja_sciezki(QString::fromLatin1(p.sciezka))))
                       : QString();
        ustaw_podpowiedz(b, QString::fromUtf8(p.tekst), skrot);
    }
    // Zoom: the mouse wheel works whether or not the menu items have keys.
    for (const PodpowiedzZoomu &z : podpowiedzi_zoomu) {
        QToolButton *b = okno.przycisk(QString::fromLatin1(z.przycisk));
        if (!b)
            continue;
        const QString skrot =
            tekst_skrotu(skrot_pozycji(okno.pozycja_sciezki(QString::fromLatin1(z.sciezka))));
        const QString kolko = QString::fromUtf8(z.kolko);
        // With its default 113 (0x71, "F2") path "1.35" gives "F2 lub Ctrl+kółko myszy w górę" in
        // the brackets; without a menu shortcut the wheel text stands there by itself.
        ustaw_podpowiedz(b, QString::fromUtf8(z.tekst),
                         skrot.isEmpty() ? kolko : skrot + QStringLiteral(" lub ") + kolko);
    }
    // These runs copy shortcuts and nothing else, so the captions, icons and handlers of those
    // menus are not affected.
    for (const Bliznieta &b : bliznieta_przyciskow)
        kopiuj(okno, b);
}

// Gives a button's hint text without any shortcut, taken from the tables and not from the button,
// so it works without a window. A name in neither table gives an empty string.
QString staly_tekst_podpowiedzi(const QString &przycisk)
{
    for (const Podpowiedz &p : podpowiedzi)
        if (przycisk == QLatin1String(p.przycisk))
            return QString::fromUtf8(p.tekst);
    for (const PodpowiedzZoomu &z : podpowiedzi_zoomu)
        if (przycisk == QLatin1String(z.przycisk))
            return QString::fromUtf8(z.tekst);
    return QString();
}
