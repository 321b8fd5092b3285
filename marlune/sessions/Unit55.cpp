// Form55, "Nowa wstawka" or "Edytowanie wstawki".
#include "Unit55.h"

#include "Multischowek.h"
#include "publishing/Drukowanie.h"
#include "shell/Funkcje.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <komunikat.h>

using namespace marlune;

// Edits the text of one snippet, with the window title deciding the mode: NOWA appends a snippet,
// any other title replaces the selected one. The title must therefore be set before the dialog is
// shown, because FormShow and Button2Click both read it. FormShow fills the memo, later insertions
// are cut to the limit by przytnij_do_limitu, and Button2Click writes the whole list back. The
// przycinanie_ flag switches the cutting off while the code itself changes the memo.
TForm55::TForm55(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    okno_.slad(QStringLiteral("55:1"));
    setObjectName(QStringLiteral("Form55"));
    setWindowTitle(NOWA);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Memo1->setMinimumSize(460, 260);
    Memo1->setAccessibleName(QStringLiteral("Treść wstawki"));
    StaticText1 = new QLabel(QStringLiteral("Wskazówka: Tekst zaznaczony w oknie edycyjnym zostanie "
                                            "wyświetlony w okienku \"Nowa wstawka\"."),
                             this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("OK"), true);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Zamknij"));

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(Memo1, 1);
    uklad->addWidget(StaticText1);
    uklad->addLayout(rzad_przyciskow({Button2, Button1}));
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    // The signal comes from the document, so typing and pasting arrive by the same route. The
    // count of removed characters is ignored, since a removal cannot exceed the limit.
    connect(Memo1->document(), &QTextDocument::contentsChange, this,
            [this](int pozycja, int, int dodane) { przytnij_do_limitu(pozycja, dodane); });
    connect(Button2, &QPushButton::clicked, this, &TForm55::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm55::Button1Click);
}

void TForm55::przytnij_do_limitu(int pozycja, int dodane)
{
    // The cut below changes the document and raises contentsChange again; the flag stops that
    // nested call.
    if (przycinanie_ || dodane <= 0)
        return;
    const QString tekst = Memo1->toPlainText();
    const int nadmiar = liczba_znakow(tekst) - MAKS_DLUGOSC_WSTAWKI;
    if (nadmiar <= 0)
        return;
    // Drop the last `nadmiar` characters of what was just added, keeping
    // pairs whole; the text before and after it stays.
    int koniec = std::min<int>(pozycja + dodane, tekst.size());
    int poczatek = koniec;
    // Pasting 10 plain characters at position 5 into 1020 gives 1030, an excess of 6: koniec is
    // 15, poczatek walks back to 9, and the first 4 pasted characters stay. A surrogate pair
    // counts as one step.
    for (int znaki = 0; poczatek > pozycja && znaki < nadmiar; ++znaki) {
        --poczatek;
        if (poczatek > pozycja && tekst.at(poczatek).isLowSurrogate())
            --poczatek;
    }
    przycinanie_ = true;
    QTextCursor k(Memo1->document());
    // Joining the previous edit block makes the insertion and its cut one undo step; otherwise
    // undo would first bring the overlong text back.
    k.joinPreviousEditBlock();
    k.setPosition(poczatek);
    k.setPosition(koniec, QTextCursor::KeepAnchor);
    k.removeSelectedText();
    k.endEditBlock();
    przycinanie_ = false;
}

void TForm55::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm55::FormShow()
{
    okno_.slad(QStringLiteral("55:4"));
    if (QWidget *w = parentWidget())
        move(w->geometry().center() - rect().center());
    Multischowek &m = multischowek(okno_);
    // A stored snippet is shown whole even if a hand-edited store holds a
    // longer one; only typing and pasting are held to the limit.
    przycinanie_ = true;
    if (windowTitle() != NOWA) {
        const int i = m.wybrana();
        Memo1->setPlainText(i >= 0 ? z_koncami_linii(okno_.ListBox2->item(i)->text(), QStringLiteral("\n"))
                                   : QString());
        // The caret starts on the second line, as blocks are numbered from 0, or at the beginning
        // when the snippet has a single line.
        QTextCursor k = Memo1->textCursor();
        const QTextBlock drugi = Memo1->document()->findBlockByNumber(1);
        k.setPosition(drugi.isValid() ? drugi.position() : 0);
        Memo1->setTextCursor(k);
    } else {
        const TSynEdit *e = okno_.aktywny_edytor();
        // The cutting handler is off here, so skroc_wstawke is the only shortening the editor's
        // selection gets.
        Memo1->setPlainText(
            e ? z_koncami_linii(skroc_wstawke(e->SelText()), QStringLiteral("\n")) : QString());
    }
    przycinanie_ = false;
    Memo1->setFocus();
}

QString TForm55::tekst() const
{
    return z_koncami_linii(Memo1->toPlainText(), QStringLiteral("\r\n"));
}

void TForm55::Button1Click()
{
    okno_.slad(QStringLiteral("55:2"));
    reject();
}

void TForm55::Button2Click()
{
    okno_.slad(QStringLiteral("55:3"));
    const QString t = tekst();
    if (t.isEmpty()) {
        pokaz_komunikat(this, QStringLiteral("Nie podano treści wstawki."), QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
        Memo1->setFocus();
        return;
    }
    Multischowek &m = multischowek(okno_);
    // The change is made on a copy of the list, which becomes the stored one only if zapisz_liste
    // succeeds.
    QStringList nowe = m.wstawki();
    if (windowTitle() == NOWA) {
        nowe.append(t);
    } else {
        const int i = m.wybrana();
        // With no snippet selected there is nothing to replace, and the index must not reach
        // nowe[i].
        if (i < 0) {
            reject();
            return;
        }
        nowe[i] = t;
    }
    // A failed write changes nothing: the dialog stays open with the text.
    if (!m.zapisz_liste(nowe, this)) {
        Memo1->setFocus();
        return;
    }
    accept();
}
