// Form56, "Podpowiedzi".
// The hint window "Podpowiedzi": one list for the nine hint modes, a filter
// above it, and the insertion of the chosen entry (or the wrapping of the
// selection in the chosen tag) into the active editor. It keeps no state
// of its own between uses apart from the toggle and its size; what a
// trigger hands over and what the window reports lives in
// podpowiedzi(okno).
#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QLineEdit;
class QListWidget;
class QToolButton;
class StanPodpowiedzi;
class TForm1;

class TForm56 : public QDialog {
    Q_OBJECT
public:
    explicit TForm56(TForm1 &okno);

    QLineEdit *Edit1 = nullptr;          // the filter
    QToolButton *ToggleBox1 = nullptr;   // "*": down matches anywhere
    QToolButton *SpeedButton1 = nullptr; // clears the filter
    QListWidget *ListBox1 = nullptr;     // the hints
    QAction *MenuItem1 = nullptr;        // Ctrl+T
    QAction *MenuItem2 = nullptr;        // Ctrl+D

    void FormShow();
    void Edit1Change();
    void utworz_liste_AtrybutowIZdarzen(QListWidget *lista, const QString &znacznik);
    void utworz_liste_znacznikow_obejmujacych();
    void wstaw();
    void MenuItem1Click();
    void SpeedButton1Click();
    void ToggleBox1Change();
    void FormClose();

    // The filter text; the filter runs only when it changes.
    void ustaw_filtr(const QString &tekst);

protected:
    void showEvent(QShowEvent *e) override;
    void done(int wynik) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void ListBox1KeyUp(QKeyEvent *k);
    void Edit1KeyUp(QKeyEvent *k);
    void obejmij(const QString &otwarcie, const QString &zamkniecie, int dlugosc_szukania);
    void wybierz(int indeks);
    void zamknij();
    QListWidget *lista_wlasciwosci_css() const;
    StanPodpowiedzi &stan() const;

    TForm1 &okno_;
    bool zamykanie_ = false;
};

// Main-window operation of the value mode: ListBox1 of the hint window gets
// the values of wlasciwosc_css_podpowiedzi; nothing when that is empty.
void utworz_liste_WartosciWlasciwosciCSS(TForm1 &okno);

namespace marlune {
// The filter's match: bytes of the UTF-8 texts, only A-Z folded; anywhere
// in the item or only at its start.
bool pasuje_do_filtru(const QString &pozycja, const QString &filtr, bool w_dowolnym_miejscu);
// ASCII-only lower case, as every hint comparison folds.
QString male_ascii(const QString &t);
}
