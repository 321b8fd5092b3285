// Syntax colours: the table of colours and font styles of seven languages
// that the user can change, its first-run defaults, the preview-browser
// defaults, and putting the table onto the editors' QScintilla lexers.
//
// The table holds texts [language 0..6][element 0..29][property 0..2]:
// property 0 the font colour, 1 the background (colour texts, "-" for none),
// 2 the style letters "B", "I", "U", "S" or "-". Each used cell is one value
// "L.E.P" of the key "Podświetlenie składni".
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>

class QsciLexer;
class TForm1;
class TSynEdit;

namespace marlune {

class ZbiorczyMagazyn;

inline constexpr int liczba_jezykow_skladni = 7;
inline constexpr int maks_elementow_skladni = 30;
using TablicaKolorowSkladni =
    std::array<std::array<std::array<QString, 3>, maks_elementow_skladni>, liczba_jezykow_skladni>;
using LiczbyElementowSkladni = std::array<quint8, liczba_jezykow_skladni>;

inline constexpr LiczbyElementowSkladni liczby_elementow_skladni_projektu{12, 9, 8, 9, 14, 1, 13};

// Language names as the settings dialog lists them, by language number.
QString nazwa_jezyka_skladni(int jezyk);
// Element names of a language, by element number (empty beyond the count).
QString nazwa_elementu_skladni(int jezyk, int element);

// Value name of a cell: "4.6.2".
QString nazwa_wartosci_skladni(int jezyk, int element, int wlasciwosc);

// One first-run default: the cell and what is written there, a colour name
// ("clTeal", "clNone", "$00FF0080") for properties 0 and 1, style letters
// for property 2.
struct DomyslnaWartoscSkladni {
    quint8 jezyk;
    quint8 element;
    quint8 wlasciwosc;
    const char *wartosc;
};
inline constexpr int liczba_domyslnych_wartosci_skladni = 65;
// In the order they are written after every cell has been set to "-".
extern const std::array<DomyslnaWartoscSkladni, liczba_domyslnych_wartosci_skladni>
    domyslne_wartosci_skladni;

// The text a cell holds after the first-run defaults ("$00808000", "B", "-").
QString domyslny_zapis_skladni(int jezyk, int element, int wlasciwosc);
// What the loader puts into a cell the store leaves empty: the cell's own
// default as a colour name or letters, else "clNone" (colours) or "-".
QString wbudowana_wartosc_skladni(int jezyk, int element, int wlasciwosc);

// Queues every cell "-", then the defaults.
void zapisz_domyslne_kolory_skladni(ZbiorczyMagazyn &magazyn, const LiczbyElementowSkladni &liczby);

// Preview-browser commands of slots "1" to "6". Here the desktop's default
// browser comes first (xdg-open), then the browsers Debian ships.
inline constexpr std::array<const char *, 6> domyslne_przegladarki{
    "xdg-open", "firefox-esr", "chromium", "opera", "", ""};

// Style letters to font styles; other characters (lower case included) are
// ignored.
struct StylCzcionki {
    bool pogrubienie = false;
    bool pochylenie = false;
    bool podkreslenie = false;
    bool przekreslenie = false;
    bool operator==(const StylCzcionki &) const = default;
};
StylCzcionki stylczcionki(const QString &litery);
QFont zastosuj_styl(QFont czcionka, const StylCzcionki &styl);

// The QScintilla styles an element of the table colours in a lexer of the
// given highlighter name; empty when the lexer has no such token.
QList<int> style_elementu(const QString &podswietlacz, int jezyk, int element);
// Languages of the table that reach a highlighter's lexer.
QList<int> jezyki_podswietlacza(const QString &podswietlacz);

// Colours a lexer from the table: every style takes the font and the
// background, then each element its colours and style. A colour "-" (or
// any text that is no colour) leaves the editor's text colour and
// background. Styles no element names keep the lexer's own colours.
void pokoloruj_lekser(QsciLexer *lekser, const QString &podswietlacz,
                      const TablicaKolorowSkladni &tablica, const QFont &czcionka,
                      const QColor &kolor_tekstu, const QColor &tlo);

// Highlights every occurrence of the word at the caret, or of the selected
// text, a moment after the caret stops. One per editor.
class PodswietlanieWystapien : public QObject {
    Q_OBJECT
public:
    static constexpr int WSKAZNIK = 20;

    explicit PodswietlanieWystapien(TSynEdit *edytor);
    // The one of this editor, made on first use.
    static PodswietlanieWystapien *dla(TSynEdit *edytor);

    int opoznienie = 1000;          // ms after the caret stops
    bool przycinanie = true;        // blanks around the selection ignored
    bool cale_slowa = true;
    bool ignoruj_slowa_kluczowe = false;

    void ustaw_kolor(const QColor &kolor);
    QColor kolor() const { return kolor_; }
    void ustaw_wlaczone(bool wlaczone);
    bool wlaczone() const { return wlaczone_; }

    // What is highlighted now, as character ranges of the editor's text.
    QList<std::pair<int, int>> wystapienia() const;
    // Runs the search at once (the timer's work).
    void odswiez();

private:
    void zaplanuj();

    QPointer<TSynEdit> edytor_;
    QTimer czasomierz_;
    QColor kolor_;
    bool wlaczone_ = false;
    QList<std::pair<int, int>> wystapienia_; // byte ranges
};

} // namespace marlune

// Puts the whole table onto the lexers of every editor of the window.
void ustaw_podswietlenie_skladni(TForm1 &okno);
// Colours one editor's current lexer (the highlighter has just been set).
void pokoloruj_podswietlacz_edytora(TForm1 &okno, TSynEdit *edytor);
