// A page control whose tabs wrap into as many rows as its width needs, so
// every caption stays whole in a narrow side panel. As multi-row tabs do on
// Windows, the row that holds the current tab stands next to the page.
#pragma once

#include "DostepKart.h"

#include <QList>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>

class PasekKartWieloRzedowy : public QTabBar, public marlune::OpisKart {
    Q_OBJECT
public:
    explicit PasekKartWieloRzedowy(QWidget *rodzic = nullptr);

    // Where tab i is drawn, in rows from the top; empty for no such tab and
    // for a hidden one. The accessible rectangles of the tabs are these.
    QRect prostokat_karty(int indeks) const override;
    int liczba_rzedow() const;
    int indeks_w_punkcie(const QPoint &punkt) const override;
    void nacisnij_karte(int indeks) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void mouseMoveEvent(QMouseEvent *zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;
    void tabLayoutChange() override;

private:
    // The width the rows are laid out for.
    int szerokosc_ukladu() const;
    QList<QRect> uloz(int szerokosc) const;
    void sprawdz_rzedy();
    int liczba_rzedow_ = 1;
};

class KartyWieloRzedowe : public QTabWidget {
    Q_OBJECT
public:
    explicit KartyWieloRzedowe(QWidget *rodzic = nullptr);
    PasekKartWieloRzedowy *pasek() const { return pasek_; }

protected:
    void resizeEvent(QResizeEvent *zdarzenie) override;

private:
    PasekKartWieloRzedowy *pasek_;
};
