// "Walidacja": the saved document checked by tidy, its messages listed in
// the results panel below the editor (summary first, then the messages in
// document order), a mark in the gutter of every line with a message, and
// what the user does with the panel: go to a message, next and previous,
// copy, close, the online validators.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class QListWidget;
class QSplitter;
class QWidget;
class TForm1;
class TSynEdit;

namespace marlune {

inline const QString UWAGA_HTML5 =
    QStringLiteral("UWAGA! Walidacja dokumentów w języku HTML 5 jest w fazie eksperymentalnej.");
inline const QString ADRES_WALIDATORA_HTML = QStringLiteral("https://validator.w3.org/");
inline const QString ADRES_WALIDATORA_CSS = QStringLiteral("https://jigsaw.w3.org/css-validator/");

// A message row begins with "line ".
bool wiersz_komunikatu(QStringView wiersz);
// Line and column of a message row ("line 12 column 5 - ..." or
// "line 12, column 5 - ..."); 0 for a number that cannot be read.
void linia_i_kolumna(QStringView wiersz, int &linia, int &kolumna);
// The summary row tidy writes after the messages.
bool wiersz_podsumowania(QStringView wiersz);

// The rows of the results list for tidy's messages: the HTML 5 warning
// first when asked, the summary moved to the top (below the warning), the
// message rows sorted by line and column in place. A run may bring a
// quarter of a million messages, so the rows are pieces of tidy's text,
// not a string each.
struct WierszeWalidacji {
    QByteArray tekst;              // tidy's messages in UTF-8, shared with the caller
    struct Wiersz {
        qsizetype od = -1;         // the piece of `tekst`; -1: the HTML 5 warning
        qsizetype dlugosc = 0;
    };
    std::vector<Wiersz> wiersze;
    int pierwszy_komunikat = -1;   // row of the first message, -1 when none
    std::vector<int> linie;        // lines (> 0) with a message, ascending, each once

    int liczba() const { return int(wiersze.size()); }
    QString wiersz(qsizetype i) const;
    QStringList teksty() const;
};
// From tidy's messages in UTF-8 (in raw mode already read into text and
// written as UTF-8 again); tidy's general advice at their end is left out
// (`dlugosc_bez_porad_tidy`).
WierszeWalidacji wiersze_walidacji(const QByteArray &komunikaty_utf8, bool html5);
WierszeWalidacji wiersze_walidacji(QStringView komunikaty, bool html5);

// How a row is drawn: background, text colour, and whether it is of a kind
// the panel knows (a highlighted known row is bold).
struct WygladWiersza {
    QColor tlo;
    QColor tekst;
    bool rozpoznany = false;
};
WygladWiersza wyglad_wiersza(QStringView wiersz, const QColor &tlo_okna);

// The character index into `linia` of tidy's column: tidy counts code
// points from 1 with tab stops every 2 columns. The line's length when the
// column lies past its end.
int znak_kolumny_tidy(QStringView linia, int kolumna);

} // namespace marlune

// The validation's state, one per main window.
class Walidacja : public QObject {
    Q_OBJECT
public:
    explicit Walidacja(TForm1 &okno);

    TForm1 &okno;
    // The editor whose marks the rows belong to.
    QPointer<TSynEdit> edytor_wynikow;

    void MenuItem113Click(QObject *nadawca);   // "Waliduj za pomocą programu Tidy"
    void SpeedButton52Click(QObject *nadawca);
    void ListBox1Click(QObject *nadawca);      // go to the highlighted message
    void MenuItem966Click(QObject *nadawca);   // next message
    void MenuItem973Click(QObject *nadawca);   // previous message
    void MenuItem291Click(QObject *nadawca);   // copy the highlighted message
    void MenuItem23Click(QObject *nadawca);
    void MenuItem366Click(QObject *nadawca);   // copy all messages
    void MenuItem445Click(QObject *nadawca);
    void MenuItem177Click(QObject *nadawca);   // close the panel
    void Image2Click(QObject *nadawca);
    void MenuItem359Click(QObject *nadawca);   // online (X)HTML validator
    void MenuItem256Click(QObject *nadawca);   // online CSS validator
    // A click in the gutter of `edytor` on `linia` (1-based).
    void SynEdit1GutterClick(TSynEdit *edytor, int linia);

    // Puts the rows into the panel, shows it and marks the lines (the end of
    // the command, after tidy has run).
    void pokaz_wyniki(const marlune::WierszeWalidacji &w, TSynEdit *edytor);
    // Gives the gutter of `edytor` its click and its mark picture.
    void podlacz_edytor(TSynEdit *edytor);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

    // Rows the panel opens with, and the lines the editor keeps above it.
    static constexpr int wiersze_panelu = 8;
    static constexpr int linie_edytora = 4;

private:
    void zarejestruj();
    void zaznacz_i_przejdz(int wiersz);
    void ustaw_kopiowanie_wyroznionego();
    // The panel's height as it opens: room for `wiersze_panelu` rows, or
    // what the user set with the splitter in this run; never so high that
    // the editor keeps less than `linie_edytora` lines.
    void ustaw_wysokosc_panelu();
    int najmniejsza_wysokosc_edytora() const;
    void ustaw_najmniejsza_wysokosc_pasma();
    void splitter_przesuniety();
    QObject *obraz_zamykania_ = nullptr;
    QPointer<QSplitter> srodek_;     // the band of the editor and the side panel above it
    int wysokosc_uzytkownika_ = 0;   // the panel's height the user set, 0: none yet
};

Walidacja &walidacja(TForm1 &okno);
void zarejestruj_walidacje(TForm1 &okno);
