// The "Style CSS" tab of the side panel: the filtered property list, the
// values and description of the chosen property, the parameter inputs and
// the three insert buttons.
#include "Css.h"
#include "Unit22.h"
#include "Unit36.h"
#include "shell/Polecenia.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <komunikat.h>

namespace {

// Qt keeps the current item and the selection apart: an item can stay current after it was
// deselected. Both are required here, and an empty list gives false.
bool jest_zaznaczenie(const QListWidget *l)
{
    return l->currentItem() && l->currentItem()->isSelected();
}

// Clicks run the list's handler only when the press did not change the
// selection: a changed selection has run it already.
class ObserwatorListy : public QObject {
public:
    // The list is the parent and deletes the observer with itself, so callers need not keep the
    // pointer.
    ObserwatorListy(QListWidget *lista, NarzedziaCss &n, void (NarzedziaCss::*klik)())
        : QObject(lista), lista_(lista), n_(n), klik_(klik)
    {
        // Mouse events of an item view go to its viewport, not to the list. Tracking makes moves
        // arrive with no button held, which the hints need.
        lista->viewport()->installEventFilter(this);
        lista->viewport()->setMouseTracking(true);
        // A press clears the flag, a selection change sets it and the click reads it. Clicking the
        // row already selected leaves it false and runs the handler; clicking another row sets it,
        // and the click is skipped.
        QObject::connect(lista, &QListWidget::itemSelectionChanged, this, [this] { zmiana_ = true; });
        QObject::connect(lista, &QListWidget::itemClicked, this, [this] {
            if (!zmiana_)
                (n_.*klik_)();
        });
    }

protected:
    // The filter sees the press before the viewport handles it, so the flag is cleared ahead of
    // any selection change that press causes. Returning false lets the list work as usual.
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() == QEvent::MouseButtonPress)
            zmiana_ = false;
        else if (ev->type() == QEvent::MouseMove)
            n_.podpowiedz_pozycji(lista_, static_cast<QMouseEvent *>(ev)->position().toPoint());
        return false;
    }

private:
    QListWidget *lista_;
    NarzedziaCss &n_;
    void (NarzedziaCss::*klik_)();
    bool zmiana_ = false;
};

// The focus is moved after the message call, so it ends on the list the user has to use next.
void blad(TForm1 &okno, const QString &tekst, QWidget *fokus)
{
    pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"),
                    platform::MB_OK | platform::MB_ICONERROR);
    fokus->setFocus();
}

} // namespace

// Meant to run once for a window: a second call would add second observers and connections, and
// each handler would then run twice.
void NarzedziaCss::podlacz_zakladke()
{
    new ObserwatorListy(okno.ListBox9, *this, &NarzedziaCss::ListBox9Click);
    new ObserwatorListy(okno.ListBox10, *this, &NarzedziaCss::ListBox10Click);
    connect(okno.ListBox9, &QListWidget::itemSelectionChanged, this,
            &NarzedziaCss::ListBox9SelectionChange);
    connect(okno.ListBox10, &QListWidget::itemSelectionChanged, this,
            &NarzedziaCss::ListBox10Click);
    // What writes into the document is a command: given while another waits
    // for the user, it comes once that one has ended (shell/Polecenia.h).
    auto polecenie = [this](void (NarzedziaCss::*f)()) {
        // The member pointer is captured by value because the outer call has ended by the time the
        // signal comes. The slot takes no arguments, so Qt drops the item or the checked flag the
        // signals carry.
        return [this, f] { okno.polecenia->wykonaj([this, f] { (this->*f)(); }); };
    };
    connect(okno.ListBox9, &QListWidget::itemDoubleClicked, this, polecenie(&NarzedziaCss::ListBox9DblClick));
    connect(okno.ListBox10, &QListWidget::itemDoubleClicked, this, polecenie(&NarzedziaCss::ListBox10DblClick));
    // Rows are hidden first, then the selection is dropped, so a property that has just been
    // filtered out cannot stay chosen.
    connect(okno.ListFilterEdit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        filtruj_wlasciwosci(t);
        ListFilterEdit1Change();
    });
    connect(okno.Button4, &QPushButton::clicked, this, polecenie(&NarzedziaCss::Button4Click));
    connect(okno.Button1, &QPushButton::clicked, this, polecenie(&NarzedziaCss::Button1Click));
    connect(okno.Button2, &QPushButton::clicked, this, polecenie(&NarzedziaCss::Button2Click));
    // "Wybierz": the font chooser writes into ComboBox56 and gives it the focus.
    connect(okno.Button3, &QPushButton::clicked, this,
            [this] { marlune::pokaz_wybor_czcionek(okno, 22); });
    connect(okno.PageControl3, &QTabWidget::currentChanged, this, [this](int) {
        if (okno.PageControl3->currentWidget() == okno.TabSheet13)
            TabSheet13Show();
    });
    okno.Label1->setBuddy(okno.ComboBox56);
    okno.Label2->setBuddy(okno.Edit1);
    okno.Label3->setBuddy(okno.Edit2);
}

void NarzedziaCss::TabSheet13Show()
{
    okno.ListFilterEdit1->setFocus();
}

// Hides rows without removing them, so clearing the filter brings all back: every text contains
// the empty string. The filter "COLOR" keeps "background-color" and hides "font-size".
void NarzedziaCss::filtruj_wlasciwosci(const QString &filtr)
{
    QListWidget *l = okno.ListBox9;
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setHidden(!l->item(i)->text().contains(filtr, Qt::CaseInsensitive));
}

void NarzedziaCss::wyczysc_pola_parametrow()
{
    okno.Memo1->clear();
    okno.ListBox10->clear();
    okno.ComboBox56->setEnabled(false);
    okno.ComboBox56->setEditText(QString());
    okno.Button3->setEnabled(false);
    okno.Label1->setEnabled(false);
    okno.Label1->clear();
    okno.Edit1->clear();
    okno.Edit1->setEnabled(false);
    okno.Label2->clear();
    okno.Edit2->clear();
    okno.Edit2->setEnabled(false);
    okno.Label3->clear();
    okno.Edit1->hide();
    okno.Edit2->hide();
    okno.ComboBox56->hide();
    okno.Button3->hide();
    // Once this is empty it equals no value beginning with "[", so ListBox10Click cannot take the
    // next placeholder for a repeated one.
    wartosc_z_polami.clear();
}

void NarzedziaCss::ListFilterEdit1Change()
{
    okno.slad_gdy_inny(QStringLiteral("1:ListFilterEdit1"));
    // Called directly because clearing a selection that is already empty sends no signal, and the
    // fields would then keep their contents.
    wyczysc_pola_parametrow();
    okno.ListBox9->setCurrentItem(nullptr);
    okno.ListBox9->clearSelection();
}

void NarzedziaCss::wybierz_wlasciwosc()
{
    // Clearing comes before the selection test, so losing the selection leaves an empty panel and
    // no texts from the previous property.
    wyczysc_pola_parametrow();
    przed_wartoscia_css.clear();
    po_wartosci_css.clear();
    if (!jest_zaznaczenie(okno.ListBox9))
        return;
    Form22()->utworz_liste_wlasciwosci_CSS(okno.ListBox10, okno.ListBox9->currentItem()->text());
    // No value counts as chosen until the user picks one; Button2Click and ListBox10DblClick
    // depend on this.
    okno.ListBox10->setCurrentItem(nullptr);
    okno.ListBox10->clearSelection();
    // The description opens at its second displayed line, as the memo reports it.
    QTextCursor k = okno.Memo1->textCursor();
    // The end of the text is the fallback when the first paragraph has one line or is not laid out
    // yet. That paragraph starts at 0, so a line's start within it is also a position in the
    // document.
    int poczatek = int(okno.Memo1->toPlainText().size());
    if (QTextLayout *uklad = okno.Memo1->document()->firstBlock().layout();
        uklad && uklad->lineCount() > 1)
        poczatek = uklad->lineAt(1).textStart();
    k.setPosition(poczatek);
    okno.Memo1->setTextCursor(k);
}

// Reached by a click on the property already selected, which builds its values and fields anew.
void NarzedziaCss::ListBox9Click()
{
    if (!jest_zaznaczenie(okno.ListBox9))
        return;
    wybierz_wlasciwosc();
}

// Also runs when the selection is lost, and so without a test of its own: the panel has to be
// emptied then.
void NarzedziaCss::ListBox9SelectionChange()
{
    wybierz_wlasciwosc();
}

void NarzedziaCss::ListBox9DblClick()
{
    Button4Click();
}

// Serves both the selection change and the repeated click. Clearing the list can also lead here,
// and the first test ends that call.
void NarzedziaCss::ListBox10Click()
{
    if (okno.ListBox10->count() == 0 || !jest_zaznaczenie(okno.ListBox10))
        return;
    const QString v = okno.ListBox10->currentItem()->text();
    // isHidden tells whether the field itself was hidden, whereas isVisible would also be false
    // while the whole tab is out of sight. Text in a hidden field does not count as typed.
    const bool wpisane = (!okno.Edit1->isHidden() && wypelniony(okno.Edit1->text()))
                         || (!okno.Edit2->isHidden() && wypelniony(okno.Edit2->text()))
                         || (!okno.ComboBox56->isHidden() && wypelniony(okno.ComboBox56->currentText()));
    if (v.startsWith(QLatin1Char('[')) && wpisane) {
        // The same placeholder again: what was typed stays as it is.
        if (v == wartosc_z_polami)
            return;
        // Another placeholder: its own prompt and texts, the typed text kept.
        const QString e1 = okno.Edit1->text(), e2 = okno.Edit2->text();
        const QString c = okno.ComboBox56->currentText();
        Form22()->pokaz_pola_parametrow_css(okno.ListBox10, false);
        if (!okno.Edit1->isHidden())
            okno.Edit1->setText(e1);
        if (!okno.Edit2->isHidden())
            okno.Edit2->setText(e2);
        if (!okno.ComboBox56->isHidden())
            okno.ComboBox56->setEditText(c);
        return;
    }
    // Reached for an ordinary value, or for a placeholder with nothing typed; both start from
    // empty inputs.
    okno.Edit1->clear();
    okno.Edit2->clear();
    okno.ComboBox56->setEditText(QString());
    Form22()->pokaz_pola_parametrow_css(okno.ListBox10);
}

void NarzedziaCss::ListBox10DblClick()
{
    if (!jest_zaznaczenie(okno.ListBox9) || !jest_zaznaczenie(okno.ListBox10))
        return;
    const QString v = okno.ListBox10->currentItem()->text();
    const bool wpisane = (!okno.Edit1->isHidden() && wypelniony(okno.Edit1->text()))
                         || (!okno.Edit2->isHidden() && wypelniony(okno.Edit2->text()))
                         || (!okno.ComboBox56->isHidden() && wypelniony(okno.ComboBox56->currentText()));
    // An ordinary value, or a placeholder whose input is filled in, is inserted. A placeholder
    // with nothing typed has nothing to insert yet, so its fields are offered instead.
    if (!v.startsWith(QLatin1Char('[')) || wpisane)
        Form22()->wstawianie(4);
    else
        ListBox10Click();
}

void NarzedziaCss::Button4Click()
{
    okno.slad(QStringLiteral("1:Button4"));
    // A selection in either list is enough; the error comes only when both have none.
    if (!jest_zaznaczenie(okno.ListBox9) && !jest_zaznaczenie(okno.ListBox10)) {
        blad(okno, QStringLiteral("Najpierw wybierz właściwość z listy."), okno.ListBox9);
        return;
    }
    Form22()->wstawianie(1);
}

void NarzedziaCss::Button1Click()
{
    okno.slad(QStringLiteral("1:Button1"));
    if (!jest_zaznaczenie(okno.ListBox9) && !jest_zaznaczenie(okno.ListBox10)) {
        blad(okno, QStringLiteral("Najpierw wybierz właściwość z listy."), okno.ListBox9);
        return;
    }
    Form22()->wstawianie(2);
}

void NarzedziaCss::Button2Click()
{
    okno.slad(QStringLiteral("1:Button2"));
    if (!jest_zaznaczenie(okno.ListBox9) && !jest_zaznaczenie(okno.ListBox10)) {
        blad(okno, QStringLiteral("Najpierw wybierz właściwość i wartość z listy."), okno.ListBox9);
        return;
    }
    // A chosen value takes the same path as a double click on it, so an unfilled placeholder leads
    // to its fields here too. With only a property chosen the message asks for the value.
    if (jest_zaznaczenie(okno.ListBox10)) {
        ListBox10DblClick();
        return;
    }
    blad(okno, QStringLiteral("Najpierw wybierz wartość z listy."), okno.ListBox10);
}

void NarzedziaCss::podpowiedz_pozycji(QListWidget *lista, const QPoint &punkt)
{
    // Moves made while dragging out of the viewport can have negative coordinates; they leave the
    // hint as it was.
    if (punkt.x() < 0 || punkt.y() < 0)
        return;
    QListWidgetItem *i = lista->itemAt(punkt);
    const int indeks = i ? lista->row(i) : -1;
    // Leaving a row hides its hint at once, so it does not linger over the next one. The index is
    // -1 over empty space.
    if (indeks != ostatnia_pozycja_pod_mysza)
        QToolTip::hideText();
    ostatnia_pozycja_pod_mysza = indeks;
    // Only a text that does not fit gets a hint: 200 pixels in a viewport of 180 do, 120 do not.
    // The empty string takes the previous row's hint away.
    if (i && lista->fontMetrics().horizontalAdvance(i->text()) >= lista->viewport()->width())
        lista->setToolTip(i->text());
    else
        lista->setToolTip(QString());
}
