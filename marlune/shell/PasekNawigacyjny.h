// The overview strip beside an editor's vertical scroll bar: the whole
// document scaled to the strip's height, with the bookmarks, the changed
// lines and the lines on screen. A click scrolls the editor to that place.
#pragma once

#include <QColor>
#include <QList>
#include <QTimer>
#include <QWidget>

class TSynEdit;

class PasekNawigacyjny : public QWidget {
    Q_OBJECT
public:
    explicit PasekNawigacyjny(TSynEdit *edytor);

    static constexpr int SZEROKOSC = 10;
    // A higher priority is drawn over a lower one.
    static constexpr int PRIORYTET_ZAKLADEK = 20;
    static constexpr int PRIORYTET_ZMIAN = 9;
    static constexpr int PRIORYTET_STRONY = 1;

    struct Znak {
        int priorytet;
        int gora; // pixel rows [gora, gora + wysokosc) of the strip
        int wysokosc;
        QColor kolor;
    };
    // The marks of a strip `wysokosc` pixels high in drawing order, lowest
    // priority first. Bookmarks and changed lines are read from the editor's
    // markers again only after a marker, the line count or the height has
    // changed (a walk over all lines); the visible page is read each time.
    QList<Znak> znaki(int wysokosc);
    QList<Znak> znaki() { return znaki(height()); }

    // First pixel row of a document line (0-based) and the line at a row.
    static int wiersz_linii(int linia, int linie, int wysokosc);
    static int linia_wiersza(int wiersz, int linie, int wysokosc);

    // Puts the line shown at the row in the middle of the editor's screen.
    void przewin_do(int wiersz);
    // Follows the editor's text area.
    void dopasuj_polozenie();

protected:
    void paintEvent(QPaintEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void contextMenuEvent(QContextMenuEvent *zdarzenie) override;
    void showEvent(QShowEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void uniewaznij();
    void zbierz_znaki_linii(int wysokosc);
    QList<Znak> z_widoczna_strona(int wysokosc) const;

    TSynEdit *edytor_;
    // Kept apart: the text area still reports while the editor is destroyed.
    QWidget *obszar_;
    bool aktualne_ = false;
    int wysokosc_znakow_ = -1;
    QList<Znak> znaki_linii_;
    // While the text changes the strip reads the markers a few times a
    // second, not at every key: each reading walks all the lines.
    QTimer odswiezanie_;
};
