// Status bar of eight panels with fixed widths, addressed by number.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QVector>

// Panels are numbered from 0 in the order the constructor adds them.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget *parent = nullptr);
    QString tekst(int panel) const;
    void ustaw_tekst(int panel, const QString &tekst);
    void ustaw_szerokosc(int panel, int szerokosc);
    // Null for a number out of range, unlike `tekst` and the setters, which throw.
    QLabel *panel(int nr) const { return panele_.value(nr); }
    int liczba_paneli() const { return panele_.size(); }

signals:
    // Qt sends a press before the double click, so `klik` comes first.
    void dwuklik(int panel);
    void klik(int panel, Qt::MouseButton przycisk);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QVector<QLabel *> panele_;
};
