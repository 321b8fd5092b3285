// Controls side by side from the left edge at their own widths, as the
// toolbar pages and the status bar place them. A parent narrower than the
// row cuts the last controls off instead of pushing them over each other,
// so the row asks for no width of its own and the window can be narrow.
#pragma once

#include <QLayout>
#include <QList>

namespace marlune {

class UkladRzedu : public QLayout {
public:
    explicit UkladRzedu(QWidget *rodzic);
    ~UkladRzedu() override;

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
    QList<QLayoutItem *> pozycje_;
};

} // namespace marlune
