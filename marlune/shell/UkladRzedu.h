// Controls side by side from the left edge at their own widths, as the
// toolbar pages and the status bar place them. A parent narrower than the
// row cuts the last controls off instead of pushing them over each other,
// so the row asks for no width of its own and the window can be narrow.
// A row given a control that stands for the rest (`ustaw_wiecej`, the main
// toolbar's "»") hides the controls that do not fit wholly and shows that
// control at its right end, wholly inside, only while some are hidden.
#pragma once

#include <QLayout>
#include <QList>
#include <QPointer>
#include <QSet>

namespace marlune {

class UkladRzedu : public QLayout {
public:
    explicit UkladRzedu(QWidget *rodzic);
    ~UkladRzedu() override;

    // A child of the row's widget, not one of its items.
    void ustaw_wiecej(QWidget *wiecej);
    // The controls hidden for want of room, in the row's order.
    QList<QWidget *> schowane() const;

    void addItem(QLayoutItem *pozycja) override;
    int count() const override;
    QLayoutItem *itemAt(int indeks) const override;
    QLayoutItem *takeAt(int indeks) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &prostokat) override;
    Qt::Orientations expandingDirections() const override;

private:
    QSize rozmiar(bool najmniejszy) const;
    // In the row: not hidden, or hidden by the row itself.
    bool w_rzedzie(const QLayoutItem *pozycja) const;
    static int szerokosc(const QLayoutItem *pozycja);
    QList<QLayoutItem *> pozycje_;
    QPointer<QWidget> wiecej_;
    QSet<const QWidget *> schowane_;
    bool uklada_ = false;
};

} // namespace marlune
