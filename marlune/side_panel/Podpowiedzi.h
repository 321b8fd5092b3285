// Syntax hints: the hand-over state between the triggers and the hint
// window, the key handling of every document editor (closing quotes and
// brackets, completing a start tag, the tag list after "<" and a letter),
// the four hint commands and the placement of the hint window at the caret.
// One object per main window; it acts on the active editor.
#pragma once

#include "shell/Edytor.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class TForm1;
class TForm56;

class StanPodpowiedzi : public QObject {
    Q_OBJECT
public:
    explicit StanPodpowiedzi(TForm1 &okno);

    TForm1 &okno;

    // Hand-over between a trigger and the hint window.
    QString rodzaj_podpowiedzi = QStringLiteral("(x)html");
    QString zaznaczenie_dla_podpowiedzi;
    bool podpowiedz_wstawiona = false;
    bool zamknij_znacznik_po_podpowiedzi = false;
    bool niepoprawny_znacznik_obejmujacy = false;
    QString wlasciwosc_css_podpowiedzi;
    bool kursor_poza_slowem = true;
    // Character offset of the letter typed after "<" (selected meanwhile).
    int pozycja_litery_podpowiedzi = 0;

    // The one hint window, made on first use through the dialog registry.
    TForm56 *Form56();

    // The key-release handler of every document editor. `znak` is the
    // character the key typed ("" for keys that type nothing), so the rules
    // hold on any keyboard layout.
    void SynEdit1KeyUp(TSynEdit *nadawca, int klawisz, Qt::KeyboardModifiers shift, const QString &znak);
    // A character the editor has just added (SCN_CHARADDED).
    void SynEdit1CommandProcessed(TSynEdit *nadawca, const QString &znak);

    void MenuItem685Click(QObject *nadawca);  // "Podpowiedzi składni (X)HTML"
    void MenuItem974Click(QObject *nadawca);  // "Podpowiedzi składni CSS"
    void MenuItem987Click(QObject *nadawca);  // "Obejmij zaznaczony tekst znacznikiem"

    // Shows the hint window modally (through the dialog seam) and gives the
    // editor that was active the focus back afterwards. The hint goes in
    // place of the word or letter selected before the window, and a cancel
    // leaves the caret where it stood: the document is held meanwhile
    // (TSynEdit::Wstrzymanie), the window's insertion is its own change.
    void pokaz_okno();
    // The selection the window was opened on, put back once: before the
    // window's insertion, or as the window closes without one.
    void przywroc_zaznaczenie();

    // Listens to the keys of one editor.
    void obsluguj_edytor(TSynEdit *e);

    // Counts the keys the filter looked at (for the benchmark).
    long long liczba_klawiszy = 0;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // ">" typed into `e` later, as if the user had typed it, only while
    // `e` is still the active editor of the active main window.
    void wpisz_zamkniecie_znacznika(TSynEdit *e);
    void wpisz_gdy_aktywny(QPointer<TSynEdit> cel, int pozostalo);
    void uzupelnij_znacznik(TSynEdit *e);
    bool okno_aktywne() const;
    // In a long line the closing quote or bracket goes in as its key is
    // pressed, before the editor types the opening one: put in afterwards
    // it would make the editor lay the whole line out a second time for
    // the key. The key's release then adds nothing.
    void zamknij_przy_nacisnieciu(TSynEdit *e, const QKeyEvent &k);
    QPointer<TSynEdit> zamkniety_w_;
    int zamkniety_klawisz_ = 0;
    QPointer<TSynEdit> edytor_okna_;
    TSynEdit::Zaznaczenie zaznaczenie_okna_;
};

// The window's hint state (made on first use).
StanPodpowiedzi &podpowiedzi(TForm1 &okno);

// Registers the hint commands, the hint window and the key handling of the
// designed editor and of every new tab's editor.
void zarejestruj_podpowiedzi(TForm1 &okno);

// The name of the start tag around the caret of the active editor, "/"
// and the name inside an end tag, or "" (see the hint commands).
QString w_znaczniku(TForm1 &okno);
// Places the hint window just below the caret's line (above it near the
// bottom of the caret's screen, inside the screen's right edge, never above
// its top edge; a window wider than the screen at its left edge).
void ustaw_pozycje_okna_podpowiedzi(TForm1 &okno);
// The same rule as a plain function: where a window of size `rozmiar`
// goes for the caret cell's top-left points on lines Y+1, Y+2 and Y-2, on
// a screen with the available geometry `obszar`.
QPoint pozycja_okna_podpowiedzi(QPoint pod_linia, int y_dwie_nizej, int y_dwie_wyzej, QSize rozmiar,
                                QRect obszar);
