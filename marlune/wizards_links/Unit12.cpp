// Form12, "Definicja ramek".
#include "Unit12.h"

#include "AdresyPlikow.h"
#include "TekstyKreatorow.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// Splits `r` by a size list ("20%,*%,15%"): the per cent parts as given,
// "*" the rest.
QList<QRect> podziel(const QRect &r, bool wiersze, const QString &rozmiary)
{
    const QStringList czesci = rozmiary.split(QLatin1Char(','));
    const int cala = wiersze ? r.height() : r.width();
    QList<int> dlugosci;
    int znane = 0, gwiazdki = 0;
    for (const QString &c : czesci) {
        // The length of a star part depends on the sum of the fixed parts, known only once the
        // whole list is read, so -1 holds its place until the second loop.
        if (c.startsWith(QLatin1Char('*'))) {
            dlugosci << -1;
            ++gwiazdki;
        } else {
            // Multiplying before dividing keeps the percentage in whole numbers, rounded down: 15%
            // of 50 pixels gives 7.
            const int d = cala * QString(c).remove(QLatin1Char('%')).toInt() / 100;
            dlugosci << d;
            znane += d;
        }
    }
    QList<QRect> wynik;
    int pozycja = wiersze ? r.top() : r.left();
    for (int d : dlugosci) {
        // The stars share equally what the fixed parts leave. For "20%,*%,15%" over 50 pixels the
        // fixed parts take 10 and 7, so the star gets 33 and the areas start at 0, 10 and 43.
        const int dl = d < 0 ? (cala - znane) / std::max(1, gwiazdki) : d;
        wynik << (wiersze ? QRect(r.left(), pozycja, r.width(), dl)
                          : QRect(pozycja, r.top(), dl, r.height()));
        pozycja += dl;
    }
    return wynik;
}

// Serves as tooltip and accessible description, so a layout can be told without its picture. An
// entry with an empty `ramka` is a nested set: its frames are joined by commas, the outer entries
// by semicolons, as in "Ramki: A; B, C".
QString opis_ukladu(int numer)
{
    const odsylacze::UkladRamek &u = odsylacze::uklad_ramek(numer);
    QStringList nazwy;
    for (const odsylacze::ElementRamek &e : u.zawartosc)
        nazwy << (e.ramka.isEmpty() ? e.ramki.join(QStringLiteral(", ")) : e.ramka);
    return QStringLiteral("Ramki: ") + nazwy.join(QStringLiteral("; "));
}

} // namespace

// Splits the square by the outer sizes first, then splits again each area that holds a nested set.
// Such nesting is drawn one level deep.
QPixmap obraz_ukladu_ramek(int numer)
{
    QPixmap p(50, 50);
    p.fill(Qt::white);
    QPainter m(&p);
    m.setPen(Qt::black);
    const odsylacze::UkladRamek &u = odsylacze::uklad_ramek(numer);
    const QList<QRect> pola = podziel(QRect(0, 0, 50, 50), u.wiersze, u.rozmiary);
    // Sizes and contents are separate lists, so the loop stops at the shorter one.
    for (int i = 0; i < pola.size() && i < u.zawartosc.size(); ++i) {
        const odsylacze::ElementRamek &e = u.zawartosc[i];
        QList<QRect> ramki{pola[i]};
        if (e.ramka.isEmpty())
            ramki = podziel(pola[i], e.wiersze, e.rozmiary);
        // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
        // height. Taking one off keeps the right and bottom lines visible: the full square is
        // outlined from pixel 0 to 49.
        for (const QRect &r : ramki)
            m.drawRect(r.adjusted(0, 0, -1, -1));
    }
    return p;
}

TForm12::TForm12(TForm1 &o) : OknoKreatora(o, "Form12", QStringLiteral("Definicja ramek"))
{
    Image11 = new QLabel(this);
    Image11->setObjectName(QStringLiteral("Image11"));
    Image11->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    Label2 = new QLabel(QStringLiteral("Mechanizm dokumentów opartych na ramkach jest PRZESTARZAŁY."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *ostrzezenie = new QHBoxLayout;
    ostrzezenie->addWidget(Image11);
    ostrzezenie->addWidget(Label2, 1);

    auto *grupa = new QGroupBox(QStringLiteral("Układy ramek"), this);
    grupa->setObjectName(QStringLiteral("GroupBox1"));
    auto *uklady = new QGridLayout(grupa);
    auto *przyciski_ukladow = new QButtonGroup(this);
    // Arrays count from 0 and layouts from 1, so index i belongs to layout i + 1 in names,
    // captions, pictures and group identifiers.
    for (int i = 0; i < 10; ++i) {
        auto *r = new QRadioButton(QString::number(i + 1), grupa);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        r->setAccessibleDescription(opis_ukladu(i + 1));
        przyciski_ukladow->addButton(r, i + 1);
        auto *obraz = new QLabel(grupa);
        obraz->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        obraz->setPixmap(obraz_ukladu_ramek(i + 1));
        obraz->setToolTip(opis_ukladu(i + 1));
        // A QLabel has no clicked signal, so the dialog watches the pictures' mouse presses in
        // eventFilter.
        obraz->installEventFilter(this);
        RadioButton[i] = r;
        Image[i] = obraz;
        // Five layouts stand side by side, with each picture in the grid row below its button.
        // Index 7 puts the button in row 2, column 2 and the picture in row 3, column 2.
        uklady->addWidget(r, (i / 5) * 2, i % 5);
        uklady->addWidget(obraz, (i / 5) * 2 + 1, i % 5);
    }
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order matters: Button1Click hands on the index of the entry, not its text.
    ComboBox1->addItems({QStringLiteral("automatycznie"), QStringLiteral("tak"), QStringLiteral("nie")});
    CheckBox1 = new QCheckBox(QStringLiteral("Zabezpiecz ramki przed skalowaniem"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto *s = new QGridLayout(this);
    s->addLayout(ostrzezenie, 0, 0, 1, 2);
    s->addWidget(grupa, 1, 0, 1, 2);
    s->addWidget(etykieta(QStringLiteral("Wyświetlanie suwaków"), ComboBox1), 2, 0);
    s->addWidget(ComboBox1, 2, 1);
    s->addWidget(CheckBox1, 3, 0, 1, 2);
    przyciski(s, 4, 2);
    Button1 = Button1_;
    Button2 = Button2_;
    connect(Button1, &QPushButton::clicked, this, &TForm12::Button1Click);
}

// A press of any mouse button on a picture checks the matching radio button and is consumed; other
// events go to the base class.
bool TForm12::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 10; ++i)
            if (obiekt == Image[i]) {
                RadioButton[i]->setChecked(true);
                RadioButton[i]->setFocus();
                return true;
            }
    return OknoKreatora::eventFilter(obiekt, zdarzenie);
}

// Falls back to the first layout when no button is checked, so the result stays within 1 to 10.
int TForm12::uklad() const
{
    for (int i = 0; i < 10; ++i)
        if (RadioButton[i]->isChecked())
            return i + 1;
    return 1;
}

// Puts the choices back to their defaults, so nothing from an earlier opening carries over.
void TForm12::FormShow()
{
    slad(1);
    RadioButton[0]->setChecked(true);
    ComboBox1->setCurrentIndex(0);
    CheckBox1->setChecked(true);
    RadioButton[0]->setFocus();
}

void TForm12::Button1Click()
{
    slad(2);
    odsylacze::Ramki r;
    r.uklad = uklad();
    // A combo box without a selection reports -1, which is raised to 0, the entry "automatycznie".
    r.suwaki = std::max(0, ComboBox1->currentIndex());
    r.bez_skalowania = CheckBox1->isChecked();
    r.xhtml = okno.tryb_xhtml == 1;
    r.zamkniecie = okno.zamkniecie_znacznika_pustego;
    // The generated text comes with its own caret offset, and both go to the editor together.
    const odsylacze::Wstawka w = odsylacze::tekst_ramek(r);
    wstaw_tekst(okno, w.tekst, w.kursor, true);
    accept();
}
