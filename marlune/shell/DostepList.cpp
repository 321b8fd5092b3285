#include "DostepList.h"

#include "DostepPol.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace marlune {

namespace {

// As the toolkit's own combo box interface, but named as any other field
// (its accessible name, else its label), with the item shown as its value
// and as a read-only text: over AT-SPI a screen reader reads that text,
// as Qt 6.4 offers no value text there.
class DostepListy : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DostepListy(QComboBox *lista) : QAccessibleWidget(lista, QAccessible::ComboBox) { nazwij_pole(); }

    void *interface_cast(QAccessible::InterfaceType typ) override
    {
        if (typ == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(typ);
    }

    // The name is the widget's: its accessible name, else its label's text.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return lista()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = lista()->view()->isVisible();
        s.editable = lista()->isEditable();
        return s;
    }

    // The pop-up list, and an editable one's field.
    int childCount() const override { return lista()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int indeks) const override
    {
        if (indeks == 0)
            return QAccessible::queryAccessibleInterface(lista()->view());
        return indeks == 1 ? pole() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *dziecko) const override
    {
        if (!dziecko)
            return -1;
        if (dziecko->object() == lista()->view())
            return 0;
        return lista()->isEditable() && dziecko->object() == lista()->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QLineEdit *e = lista()->lineEdit();
        return e && e->rect().contains(e->mapFromGlobal(QPoint(x, y))) ? pole() : nullptr;
    }
    // The field of an editable list has the focus the list was given.
    QAccessibleInterface *focusChild() const override { return pole(); }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &dzialanie) override
    {
        if (dzialanie != showMenuAction() && dzialanie != pressAction())
            return;
        if (lista()->view()->isVisible())
            lista()->hidePopup();
        else
            lista()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The text: the item shown, read only.
    QString text(int poczatek, int koniec) const override
    {
        // -1 as the end is the text's end; a range reversed reads nothing.
        const QString t = lista()->currentText();
        const int n = int(t.size());
        poczatek = qBound(0, poczatek, n);
        koniec = koniec == -1 ? n : qBound(0, koniec, n);
        return koniec > poczatek ? t.mid(poczatek, koniec - poczatek) : QString();
    }
    // The toolkit's answer for a small text may never end (DostepPol.h).
    QString textBeforeOffset(int pozycja, QAccessible::TextBoundaryType granica, int *od, int *do_) const override
    {
        return tekst_przy_granicy(lista()->currentText(), pozycja, granica, -1, od, do_);
    }
    QString textAfterOffset(int pozycja, QAccessible::TextBoundaryType granica, int *od, int *do_) const override
    {
        return tekst_przy_granicy(lista()->currentText(), pozycja, granica, 1, od, do_);
    }
    QString textAtOffset(int pozycja, QAccessible::TextBoundaryType granica, int *od, int *do_) const override
    {
        return tekst_przy_granicy(lista()->currentText(), pozycja, granica, 0, od, do_);
    }
    int characterCount() const override { return int(lista()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int *poczatek, int *koniec) const override { *poczatek = *koniec = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *poczatek, int *koniec) const override
    {
        *poczatek = 0;
        *koniec = characterCount();
        return {};
    }

private:
    QComboBox *lista() const { return static_cast<QComboBox *>(widget()); }

    // The field is reached through its list, so it is named on the way:
    // also a field made after the list's interface, or a name that came
    // later than the list.
    void nazwij_pole() const
    {
        QLineEdit *e = lista()->lineEdit();
        const QString nazwa = QAccessibleWidget::text(QAccessible::Name);
        if (e && !nazwa.isEmpty() && e->accessibleName() != nazwa)
            e->setAccessibleName(nazwa);
    }
    QAccessibleInterface *pole() const
    {
        if (!lista()->isEditable())
            return nullptr;
        nazwij_pole();
        return QAccessible::queryAccessibleInterface(lista()->lineEdit());
    }
};

QAccessibleInterface *dostep_listy(const QString &klasa, QObject *obiekt)
{
    if (klasa == QLatin1String("QComboBox"))
        if (auto *lista = qobject_cast<QComboBox *>(obiekt))
            return new DostepListy(lista);
    return nullptr;
}

} // namespace

void przygotuj_dostep_list()
{
    // Asked before the toolkit's own factory, which the application installed.
    static const bool gotowe = (QAccessible::installFactory(dostep_listy), true);
    Q_UNUSED(gotowe);
}

} // namespace marlune
