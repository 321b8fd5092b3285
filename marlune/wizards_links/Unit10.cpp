// Form10, "Odsyłacz".
#include "Unit10.h"

#include "AdresyPlikow.h"
#include "KreatoryOdsylaczy.h"
#include "TekstyKreatorow.h"
#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "html/PoleceniaWlasne.h"
#include "html/Wstawianie.h"
#include "shell/Kontrolki.h"
#include "shell/Unit1.h"
#include "shell/Unit7.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// The tooltip text doubles as the accessible name, because the visible caption of these buttons is
// only "..." or "?" and tells a screen reader nothing.
QToolButton *maly_przycisk(QWidget *rodzic, const char *nazwa, const QString &podpowiedz,
                           const QString &tekst)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setAccessibleName(podpowiedz);
    return b;
}

// Opens the file picker in the window's last used folder and returns the first chosen path. A
// cancelled dialog and an empty selection both come back as an empty string, which the two callers
// treat as "change nothing further".
QString wybierz_plik(TForm1 &okno, QWidget *wlasciciel, const QString &tytul, const QString &filtr)
{
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Otworz;
    z.tytul = tytul;
    z.filtr = filtr;
    z.folder = ostatni_katalog_okna(okno);
    const platform::WyborPliku w = platform::wybierz_plik(wlasciciel, z);
    return w.ok && !w.pliki.isEmpty() ? w.pliki.first() : QString();
}

} // namespace

// Builds the widgets and wires the signals once; the values for each opening come from FormShow,
// so nothing read from the document belongs here.
TForm10::TForm10(TForm1 &o) : OknoKreatora(o, "Form10", QStringLiteral("Odsyłacz"))
{
    Edit1 = marlune::nazwany(new QLineEdit(this), "Edit1");
    Edit4 = marlune::nazwany(new QLineEdit(this), "Edit4");
    // The picture address can't be typed: BitBtn2Click writes it after a file is chosen, and a
    // click in the field, caught by the event filter, opens the same picker.
    Edit4->setReadOnly(true);
    Edit4->installEventFilter(this);
    BitBtn2 = maly_przycisk(this, "BitBtn2", QStringLiteral("Wybierz plik graficzny"),
                            QStringLiteral("..."));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    // Typed addresses stay out of the list, so adresy_ holds just what FormShow puts there.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setMaxVisibleItems(20);
    // A document may hold many thousands of labels: the list is one model,
    // and nothing measures every item.
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Together with the size policy above, this bases the width on 36 characters instead of on the
    // longest label.
    ComboBox2->setMinimumContentsLength(36);
    adresy_ = new QStringListModel(this);
    ComboBox2->setModel(adresy_);
    if (auto *lista = qobject_cast<QListView *>(ComboBox2->view()))
        lista->setUniformItemSizes(true);
    // The completer exists only because the box was made editable earlier; before
    // setEditable(true), completer() returns null.
    ComboBox2->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    ComboBox2->completer()->setCompletionMode(QCompleter::InlineCompletion);
    BitBtn1 = maly_przycisk(this, "BitBtn1", QStringLiteral("Wybierz plik"), QStringLiteral("..."));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QString(), QStringLiteral("_self"), QStringLiteral("_blank"),
                         QStringLiteral("_top"), QStringLiteral("_parent")});
    ComboBox1->setToolTip(QStringLiteral("Miejsce otwarcia dokumentu docelowego"));
    BitBtn3 = maly_przycisk(this, "BitBtn3", QStringLiteral("Pomoc"), QStringLiteral("?"));
    Edit3 = marlune::nazwany(new QLineEdit(this), "Edit3");
    Edit3->setToolTip(
        QStringLiteral("Ten opis pojawi się po umieszczeniu na odsyłaczu wskaźnika myszy"));
    Edit2 = marlune::nazwany(new QLineEdit(this), "Edit2");
    StaticText1 = new QLabel(QStringLiteral("Wskazówka: Tekst zaznaczony w oknie edycyjnym zostanie "
                                            "wyświetlony w polu \"Tekst odsyłający\"."),
                             this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);

    auto *s = new QGridLayout(this);
    s->addWidget(etykieta(QStringLiteral("Tekst odsyłający"), Edit1), 0, 0);
    s->addWidget(Edit1, 0, 1, 1, 2);
    s->addWidget(etykieta(QStringLiteral("lub plik graficzny"), Edit4), 1, 0);
    s->addWidget(Edit4, 1, 1);
    s->addWidget(BitBtn2, 1, 2);
    s->addWidget(etykieta(QStringLiteral("Adres URL/etykiety"), ComboBox2), 2, 0);
    s->addWidget(ComboBox2, 2, 1);
    s->addWidget(BitBtn1, 2, 2);
    s->addWidget(etykieta(QStringLiteral("Okno docelowe"), ComboBox1), 3, 0);
    s->addWidget(ComboBox1, 3, 1);
    s->addWidget(BitBtn3, 3, 2);
    s->addWidget(etykieta(QStringLiteral("Opis odsyłacza"), Edit3), 4, 0);
    s->addWidget(Edit3, 4, 1, 1, 2);
    s->addWidget(etykieta(QStringLiteral("Klasa stylu CSS"), Edit2), 5, 0);
    s->addWidget(Edit2, 5, 1, 1, 2);
    s->addWidget(StaticText1, 6, 0, 1, 3);
    przyciski(s, 7, 3);
    // Button1 has to be set before it is used in the kolejnosc list and in the connect call below.
    Button1 = Button1_;
    Button2 = Button2_;
    kolejnosc({Edit1, Edit4, BitBtn2, ComboBox2, BitBtn1, ComboBox1, BitBtn3, Edit3, Edit2,
                 Button1, Button2});

    // Link text and picture exclude each other: any change of the text, typed or set by code,
    // drops the picture. Code that sets both must therefore touch Edit1 first.
    connect(Edit1, &QLineEdit::textChanged, Edit4, &QLineEdit::clear);
    connect(BitBtn1, &QToolButton::clicked, this, &TForm10::BitBtn1Click);
    connect(BitBtn2, &QToolButton::clicked, this, &TForm10::BitBtn2Click);
    connect(BitBtn3, &QToolButton::clicked, this, &TForm10::BitBtn3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
}

// A mouse release in the read-only picture field, with any button, acts as a press of BitBtn2.
// Returning true keeps the release from the field itself; everything else goes to the base class.
bool TForm10::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == Edit4 && zdarzenie->type() == QEvent::MouseButtonRelease) {
        BitBtn2Click();
        return true;
    }
    return OknoKreatora::eventFilter(obiekt, zdarzenie);
}

// Resets the dialog for a new opening. Without an active editor the link text is empty and the
// address list holds the protocol prefixes alone.
void TForm10::FormShow()
{
    slad(1);
    KreatoryOdsylaczy &k = kreatory_odsylaczy(okno);
    atrybuty_rozmiaru_grafiki.clear();
    TSynEdit *e = okno.aktywny_edytor();
    Edit1->setText(e ? e->SelText() : QString());
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEditText(QString());
    Edit3->clear();
    Edit2->clear();
    // Needed although a change of Edit1 also clears this field: textChanged isn't emitted when the
    // new selection equals the old text, and the earlier picture would then remain.
    Edit4->clear();

    // The labels of this opening replace those of the last one; the text
    // the Files tab put into the field stays.
    const QString adres = ComboBox2->currentText();
    // The current address was saved first because replacing the model can alter the edit text. The
    // prefixes come first, then the sorted labels, so a document with `<a name="top">` adds "#top"
    // below them.
    adresy_->setStringList(odsylacze::przedrostki_protokolow()
                           + (e ? odsylacze::zbierz_etykiety(e->bajty_utf8()) : QStringList()));
    ComboBox2->setCurrentIndex(-1);
    // Written after the model and the index, since resetting either may overwrite the text.
    ComboBox2->setEditText(k.wywolanie_z_panelu_plikow ? adres : QStringLiteral("http://"));
    k.wywolanie_z_panelu_plikow = false;

    Edit1->selectAll();
    Edit1->setFocus();
}

// Cancelling the picker, or getting no address for the chosen file, leaves the typed address as it
// was.
void TForm10::BitBtn1Click()
{
    slad(2);
    const QString plik = wybierz_plik(okno, this, QStringLiteral("Wybierz plik"),
                                      QStringLiteral("Dowolny plik (*.*)|*.*"));
    if (plik.isEmpty()) {
        ComboBox2->setFocus();
        return;
    }
    const auto adres =
        odsylacze::adres_wybranego_pliku(okno, this, plik, platform::MB_ICONINFORMATION);
    if (!adres)
        return;
    ComboBox2->setEditText(*adres);
    ComboBox2->setFocus();
}

void TForm10::BitBtn2Click()
{
    slad(3);
    atrybuty_rozmiaru_grafiki.clear();
    const QString plik = wybierz_plik(okno, this, QStringLiteral("Wybierz plik graficzny"),
                                      filtr_obrazkow());
    if (plik.isEmpty())
        return;
    // The header tells the size; a picture that cannot be read goes in
    // without one.
    const QString rozmiar = rozmiar_obrazka(plik);
    const auto adres = odsylacze::adres_wybranego_pliku(okno, this, plik, platform::MB_ICONWARNING);
    if (!adres)
        return;
    atrybuty_rozmiaru_grafiki = rozmiar;
    // This must precede the next line: clearing a non-empty Edit1 fires textChanged, which empties
    // Edit4. In the reverse order the new picture address would be wiped at once.
    Edit1->clear();
    Edit4->setText(*adres);
    Edit4->setFocus();
}

void TForm10::BitBtn3Click()
{
    slad(4);
    pokaz_pomoc(okno, BitBtn3, 200);
    ComboBox1->setFocus();
}

void TForm10::Button1Click()
{
    slad(5);
    odsylacze::Odsylacz o;
    o.adres = ComboBox2->currentText();
    const odsylacze::Odmowa odmowa = odsylacze::sprawdz_adres_odsylacza(o.adres);
    if (!odmowa.ok()) {
        blad(odmowa.komunikat, ComboBox2);
        return;
    }
    o.tekst = Edit1->text();
    o.obrazek = Edit4->text();
    // Typing a link text after choosing a picture empties Edit4 but not the stored size, so the
    // size counts only while a picture is present.
    o.rozmiar = o.obrazek.isEmpty() ? QString() : atrybuty_rozmiaru_grafiki;
    o.cel = ComboBox1->currentText();
    o.opis = Edit3->text();
    o.klasa = Edit2->text();
    o.zamkniecie = okno.zamkniecie_znacznika_pustego;
    o.php = odsylacze::dokument_php(okno);
    // With an empty target or in HTML 5, z_celem keeps its default of true. For "_blank" in
    // another document type, atrybut_target_dozwolony decides whether the attribute is written.
    if (!o.cel.isEmpty() && !czy_html5(okno))
        o.z_celem = atrybut_target_dozwolony(okno, this);
    const odsylacze::Wstawka w = odsylacze::tekst_odsylacza(o);
    wstaw_tekst_dialogu(okno, w.tekst, w.kursor);
    accept();
}
