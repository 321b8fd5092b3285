/*
 * Builds the window that finding and replacing have in common and keeps its options in step with
 * the page in use. Each time the dialog is shown, the editor's selection is copied into the search
 * field and decides the page; then the page's option rules are applied. Turning a page while the
 * dialog is visible applies the same rules again. Callers read the result through the getters,
 * which look at the widgets directly, so the state of the controls is the only record of the
 * input. Nothing here searches the text.
 */
#include "OknoSzukania.h"

#include "Edycja.h"
#include "Szukanie.h"
#include "shell/DostepKart.h"
#include "shell/Funkcje.h"
#include "shell/Kontrolki.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <komunikat.h>

namespace {

using marlune::nazwany;

QCheckBox *pole_wyboru(QWidget *rodzic, const char *nazwa, const char *podpis)
{
    const QString p = QString::fromUtf8(podpis);
    return nazwany(new QCheckBox(p, rodzic), nazwa, p);
}

} // namespace

OknoSzukania::OknoSzukania(TForm1 &o, Edycja &e, const Podpisy &podpisy)
    : QDialog(&o), okno(o), edycja(e), podpisy_(podpisy)
{
    setWindowTitle(QString::fromUtf8(podpisy.okno));
    setAccessibleName(windowTitle());
    // Only the system menu among the border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *glowny = new QHBoxLayout(this);
    auto *lewy = new QVBoxLayout;
    glowny->addLayout(lewy, 1);

    PageControl1 = nazwany(new QTabWidget(this), "PageControl1");
    TabSheet1 = nazwany(new QWidget, "TabSheet1");
    TabSheet2 = nazwany(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QString::fromUtf8(podpisy.strona1));
    PageControl1->addTab(TabSheet2, QString::fromUtf8(podpisy.strona2));
    marlune::nazwij_karty(PageControl1, QString::fromUtf8(podpisy.karty));
    // Both objects need the filter: a wheel event goes first to the widget under the pointer,
    // which is the tab bar when the pointer is over the tabs.
    PageControl1->installEventFilter(this);
    PageControl1->tabBar()->installEventFilter(this);
    lewy->addWidget(PageControl1, 1);

    uklad_strony1 = new QVBoxLayout(TabSheet1);
    auto *Label1 = nazwany(new QLabel(QStringLiteral("Tekst"), TabSheet1), "Label1");
    ComboBox1 = nazwany(new QComboBox(TabSheet1), "ComboBox1", QStringLiteral("Tekst"));
    // Must come before the completer calls below: a combo box that is not editable has no line
    // edit, and completer() then returns null.
    ComboBox1->setEditable(true);
    // Pressing Enter adds nothing to the list; entries come in through dopisz_do_historii().
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setDuplicatesEnabled(true);
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    Label1->setBuddy(ComboBox1);
    uklad_strony1->addWidget(Label1);
    uklad_strony1->addWidget(ComboBox1);

    uklad_strony2 = new QVBoxLayout(TabSheet2);
    auto *etykieta2 = nazwany(new QLabel(QStringLiteral("Tekst"), TabSheet2), podpisy.etykieta_strony2);
    Memo1 = nazwany(new QPlainTextEdit(TabSheet2), "Memo1", QStringLiteral("Tekst"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab leaves the field instead of typing a tab character, so the keyboard can reach the
    // options.
    Memo1->setTabChangesFocus(true);
    etykieta2->setBuddy(Memo1);
    uklad_strony2->addWidget(etykieta2);
    uklad_strony2->addWidget(Memo1, 1);

    Panel1 = nazwany(new QWidget(this), "Panel1");
    auto *opcje = new QGridLayout(Panel1);
    opcje->setContentsMargins(0, 0, 0, 0);
    // Qt's default tab order follows creation, so the boxes are created in the order in which they
    // are laid out.
    CheckBox1 = pole_wyboru(Panel1, "CheckBox1", "Uwzględniaj wielkość liter");
    CheckBox4 = pole_wyboru(Panel1, "CheckBox4", "Tylko całe słowa");
    CheckBox5 = pole_wyboru(Panel1, "CheckBox5", "Wyrażenia regularne");
    CheckBox3 = pole_wyboru(Panel1, "CheckBox3", podpisy.wszystkie_pliki);
    CheckBox2 = pole_wyboru(Panel1, "CheckBox2", "Rozpocznij od pozycji kursora");
    CheckBox6 = pole_wyboru(Panel1, "CheckBox6", "Tylko w zaznaczonym tekście");
    auto *lewa = new QVBoxLayout;
    for (QCheckBox *c : {CheckBox1, CheckBox4, CheckBox5, CheckBox3, CheckBox2, CheckBox6})
        lewa->addWidget(c);
    lewa->addStretch(1);
    opcje->addLayout(lewa, 0, 0);
    RadioGroup1 = nazwany(new QGroupBox(QStringLiteral("Kierunek"), Panel1), "RadioGroup1",
                          QStringLiteral("Kierunek"));
    auto *kierunek = new QVBoxLayout(RadioGroup1);
    RadioButton2 = nazwany(new QRadioButton(QStringLiteral("w górę"), RadioGroup1), "RadioButton2",
                           QStringLiteral("w górę"));
    RadioButton1 = nazwany(new QRadioButton(QStringLiteral("w dół"), RadioGroup1), "RadioButton1",
                           QStringLiteral("w dół"));
    // Radio buttons with one parent exclude each other, so checking this one also clears "w górę";
    // zastosuj_strone() relies on that too.
    RadioButton1->setChecked(true);
    kierunek->addWidget(RadioButton2);
    kierunek->addWidget(RadioButton1);
    opcje->addWidget(RadioGroup1, 0, 1, Qt::AlignTop);
    lewy->addWidget(Panel1);

    uklad_przyciskow = new QVBoxLayout;
    glowny->addLayout(uklad_przyciskow);

    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Change(); });
    // Page changes made while the dialog is hidden are ignored, because FormShow() applies the
    // rules for the current page at the next showing.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int strona) {
        if (!isVisible())
            return;
        if (strona == 0)
            TabSheet1Show();
        else
            TabSheet2Show();
    });
    resize(460, 300);
}

bool OknoSzukania::wieloliniowa() const
{
    return PageControl1->currentIndex() == 1;
}

// toPlainText() separates lines with '\n', whatever line ends the pasted or selected text had.
QString OknoSzukania::tekst_szukany() const
{
    return wieloliniowa() ? Memo1->toPlainText() : ComboBox1->currentText();
}

QWidget *OknoSzukania::pole_szukane() const
{
    return wieloliniowa() ? static_cast<QWidget *>(Memo1) : static_cast<QWidget *>(ComboBox1);
}

// isChecked() also counts for a disabled box. That is how the multi-line page yields ssoRegExpr:
// its box is ticked and locked.
quint32 OknoSzukania::opcje_podstawowe() const
{
    quint32 o = 0;
    if (CheckBox1->isChecked())
        o |= marlune::ssoMatchCase;
    if (CheckBox4->isChecked())
        o |= marlune::ssoWholeWord;
    if (CheckBox5->isChecked())
        o |= marlune::ssoRegExpr;
    return o;
}

// Hidden boxes are read like visible ones, so bits from controls hidden by CheckBox3 are still
// returned. CheckBox2 works in reverse: with it clear and "w górę" chosen, the result is
// ssoEntireScope | ssoBackwards.
quint32 OknoSzukania::opcje_zakresu() const
{
    quint32 o = 0;
    if (!CheckBox2->isChecked())
        o |= marlune::ssoEntireScope;
    if (RadioButton2->isChecked())
        o |= marlune::ssoBackwards;
    if (CheckBox6->isChecked())
        o |= marlune::ssoSelectedOnly;
    return o;
}

// Runs at each showing and each page change, so a regular expression tick or an upward direction
// set by hand survives neither.
void OknoSzukania::zastosuj_strone(bool wieloliniowa)
{
    // A multi-line text is always a pattern, searched downwards; every
    // opening starts searching downwards without regular expressions.
    CheckBox5->setChecked(wieloliniowa);
    CheckBox5->setEnabled(!wieloliniowa);
    RadioButton1->setChecked(true);
    RadioGroup1->setEnabled(!wieloliniowa);
    if (wieloliniowa)
        Memo1->setFocus();
    else
        ComboBox1->setFocus();
}

void OknoSzukania::TabSheet1Show()
{
    okno.slad(QString::fromLatin1(podpisy_.slad_strony1));
    zastosuj_strone(false);
}

void OknoSzukania::TabSheet2Show()
{
    okno.slad(QString::fromLatin1(podpisy_.slad_strony2));
    zastosuj_strone(true);
}

void OknoSzukania::CheckBox3Change()
{
    okno.slad(QString::fromLatin1(podpisy_.slad_wszystkich));
    // Options that mean nothing across all files are hidden, keeping their state.
    const bool wszystkie = CheckBox3->isChecked();
    CheckBox2->setVisible(!wszystkie);
    CheckBox6->setVisible(!wszystkie);
    RadioGroup1->setVisible(!wszystkie);
}

// Without a selection the page and the search text of the previous use stay as they were.
void OknoSzukania::FormShow()
{
    okno.slad(QString::fromLatin1(podpisy_.slad_pokazania));
    TSynEdit *e = okno.aktywny_edytor();
    const QString zaznaczony = e ? e->SelText() : QString();
    if (!zaznaczony.isEmpty()) {
        // The dialog already counts as visible during its show event, so without the blocker
        // setCurrentIndex() would run the page handler and apply the rules twice. The page itself
        // still turns, since only the signals of the tab widget are blocked, not those of its tab
        // bar.
        const QSignalBlocker b(PageControl1);
        // Either character means more than one line: "ab\r\ncd" goes to Memo1 and page 1, "ab" to
        // ComboBox1 and page 0.
        if (zaznaczony.contains(QLatin1Char('\n')) || zaznaczony.contains(QLatin1Char('\r'))) {
            Memo1->setPlainText(zaznaczony);
            PageControl1->setCurrentIndex(1);
        } else {
            ComboBox1->setCurrentText(zaznaczony);
            PageControl1->setCurrentIndex(0);
        }
        if (!CheckBox3->isChecked()) {
            // The selection has just become the search text, so limiting the search to it starts
            // switched off but can be chosen.
            CheckBox6->setChecked(false);
            CheckBox6->setEnabled(true);
        }
    } else {
        // Disabling alone would not do: opcje_zakresu() would still report a tick left from an
        // earlier use.
        CheckBox6->setChecked(false);
        CheckBox6->setEnabled(false);
    }
    const bool wszystkie = CheckBox3->isChecked();
    CheckBox2->setVisible(!wszystkie);
    RadioGroup1->setVisible(!wszystkie);
    zastosuj_strone(wieloliniowa());
    // Taken at the first showing, not in the constructor, so that rows and buttons added by a
    // subclass count towards the minimum size.
    if (pierwsze_pokazanie_) {
        pierwsze_pokazanie_ = false;
        setMinimumSize(size());
    }
}

void OknoSzukania::blad_pola(QWidget *pole, const QString &tekst)
{
    pokaz_komunikat(this, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
    pole->setFocus();
}

void OknoSzukania::dopisz_do_historii(QComboBox *lista, const QString &tekst)
{
    // The comparison is exact and a text already present keeps its place. With "b", "a" in the
    // list, "a" changes nothing, while "A" gives "A", "b", "a".
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i) == tekst)
            return;
    lista->insertItem(0, tekst);
    lista->setCurrentIndex(0);
}

void OknoSzukania::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not overwrite what the user has typed.
    if (!e->spontaneous())
        FormShow();
}

bool OknoSzukania::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::Wheel
        && (obiekt == PageControl1 || obiekt == PageControl1->tabBar())) {
        // The wheel turns the pages round, whichever way it goes.
        const auto *k = static_cast<QWheelEvent *>(zdarzenie);
        // Purely horizontal movement turns no page but is still swallowed, so the tab bar does not
        // react to it by itself.
        if (k->angleDelta().y() != 0)
            marlune::obroc_strone(PageControl1, k->angleDelta().y() < 0);
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}
