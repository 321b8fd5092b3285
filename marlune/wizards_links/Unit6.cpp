// Form6, "Odsyłacz pocztowy".
#include "Unit6.h"

#include "AdresyPlikow.h"
#include "TekstyKreatorow.h"
#include "html/Wstawianie.h"
#include "shell/Kontrolki.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// Collects the parts of a mailto link and inserts the link in the active document. The constructor
// lays out the fields, FormShow empties them and offers the selection as link text and the user's
// own address in each list, and Button1Click validates before it inserts anything. The three
// address lists live as long as the dialog object, so addresses accepted once are offered at later
// openings.
QComboBox *lista_adresow(QWidget *rodzic, const char *nazwa)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setEditable(true);
    // Enter in the field must not add unchecked text to the list; entries come only from FormShow
    // and Button1Click.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(30);
    return c;
}

} // namespace

TForm6::TForm6(TForm1 &o) : OknoKreatora(o, "Form6", QStringLiteral("Odsyłacz pocztowy"))
{
    Edit1 = marlune::nazwany(new QLineEdit(this), "Edit1");
    ComboBox1 = lista_adresow(this, "ComboBox1");
    ComboBox2 = lista_adresow(this, "ComboBox2");
    ComboBox3 = lista_adresow(this, "ComboBox3");
    Edit3 = marlune::nazwany(new QLineEdit(this), "Edit3");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);
    // Five lines of the body in view (it scrolls for more): the dialog,
    // frame and all, stays within an 800x600 screen.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 5 + 2 * Memo1->frameWidth()
                          + int(2 * Memo1->document()->documentMargin()));
    Edit4 = marlune::nazwany(new QLineEdit(this), "Edit4");
    Edit4->setToolTip(
        QStringLiteral("Ten opis pojawi się po umieszczeniu na odsyłaczu wskaźnika myszy"));
    Edit5 = marlune::nazwany(new QLineEdit(this), "Edit5");
    StaticText1 = new QLabel(QStringLiteral("Wskazówka: Tekst zaznaczony w oknie edycyjnym zostanie "
                                            "wyświetlony w polu \"Tekst odsyłający\"."),
                             this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);

    auto *s = new QGridLayout(this);
    int w = 0;
    // Each pair takes two rows, label above field, so w advances twice: the eight pairs fill rows
    // 0 to 15, the hint gets 16 and the buttons 17.
    for (auto [podpis, p] : {std::pair<const char *, QWidget *>{"Tekst odsyłający", Edit1},
                             {"Adres e-mail odbiorcy wiadomości", ComboBox1},
                             {"Adres e-mail odbiorcy kopii wiadomości", ComboBox2},
                             {"Adres e-mail odbiorcy ukrytej kopii wiadomości", ComboBox3},
                             {"Temat wiadomości", Edit3}, {"Treść wiadomości", Memo1},
                             {"Opis odsyłacza", Edit4}, {"Klasa stylu CSS", Edit5}}) {
        s->addWidget(etykieta(QString::fromUtf8(podpis), p), w++, 0);
        s->addWidget(p, w++, 0);
    }
    s->addWidget(StaticText1, w++, 0);
    przyciski(s, w, 1);
    Button1 = Button1_;
    Button2 = Button2_;
    kolejnosc({Edit1, ComboBox1, ComboBox2, ComboBox3, Edit3, Memo1, Edit4, Edit5, Button1,
                 Button2});
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
}

void TForm6::FormShow()
{
    slad(1);
    TSynEdit *e = okno.aktywny_edytor();
    // With no active editor the link text starts empty.
    Edit1->setText(e ? e->SelText() : QString());
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
    Memo1->clear();
    const QString wlasny = okno.ustawienia.adres_email;
    for (QComboBox *c : {ComboBox1, ComboBox2, ComboBox3}) {
        // The exact, case-sensitive search keeps repeated openings from adding the address again.
        if (!wlasny.isEmpty() && c->findText(wlasny, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            c->addItem(wlasny);
        // Adding to an empty combo box makes the new item current, so the selection and the text
        // are cleared after the addition, not before.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm6::Button1Click()
{
    slad(2);
    odsylacze::OdsylaczPocztowy o;
    o.tekst = Edit1->text();
    o.odbiorca = ComboBox1->currentText();
    o.kopia = ComboBox2->currentText();
    o.ukryta_kopia = ComboBox3->currentText();
    o.temat = Edit3->text();
    o.tresc = Memo1->toPlainText();
    o.opis = Edit4->text();
    o.klasa = Edit5->text();
    o.php = odsylacze::dokument_php(okno);
    const odsylacze::Odmowa odmowa = odsylacze::sprawdz_odsylacz_pocztowy(o);
    if (!odmowa.ok()) {
        QComboBox *pola[] = {ComboBox1, ComboBox2, ComboBox3};
        // The field number in a refusal counts from 1: 2 picks pola[1], the copy address, which
        // gets the error. A refusal must therefore carry 1, 2 or 3.
        blad(odmowa.komunikat, pola[odmowa.pole - 1]);
        return;
    }
    const odsylacze::Wstawka w = odsylacze::tekst_odsylacza_pocztowego(o);
    wstaw_tekst_dialogu(okno, w.tekst, w.kursor);
    // Each address that passed goes to the top of its own list, once.
    for (QComboBox *c : {ComboBox1, ComboBox2, ComboBox3}) {
        // The copy fields may be blank, and blanks are not remembered. An address already in the
        // list keeps its place; only a new one is inserted at index 0.
        const QString t = c->currentText();
        if (!t.isEmpty() && odsylacze::poprawny_adres_email(t)
            && c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            c->insertItem(0, t);
    }
    accept();
}
