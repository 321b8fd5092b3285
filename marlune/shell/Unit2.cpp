// Form2, "O programie".
#include "Unit2.h"

#include "Pomoc.h"
#include "Unit1.h"
#include "Uruchamianie.h"

#include <QEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <komunikat.h>
#include <orvo.h>

using namespace marlune;

namespace marlune {

// Runs a small fixed-size dialog in which four labels act as links. The constructor creates the
// controls and stacks them from top to bottom, leaving some texts empty; each showing asked for by
// the program goes through showEvent to FormShow, which fills those texts, places the two labels
// that share a row and centres the window. Mouse events on the links reach eventFilter, which
// underlines the label or calls its click handler. A click handler leaves an entry in the main
// window's action trail and calls otworz, which gets the target from adres_odnosnika by label, not
// from the text displayed.
QString adres_strony_do_wyswietlenia(const QString &adres)
{
    if (adres.contains(QLatin1String("http://www.")))
        return adres.mid(7);
    return adres;
}

} // namespace marlune

namespace {

constexpr int SZEROKOSC = 430;
constexpr int LEWO = 16;

QLabel *etykieta(QWidget *rodzic, const char *nazwa, const QString &tekst = QString())
{
    auto *l = new QLabel(tekst, rodzic);
    l->setObjectName(QString::fromLatin1(nazwa));
    return l;
}

// The rounded square is 64 wide with 4 free on both sides, which makes up the 72 of the pixmap;
// the transparent fill lets the dialog's background show around the corners. The font size is set
// in pixels, so the sign keeps its proportion to the square.
QPixmap obrazek(const QString &znak, const QColor &kolor)
{
    QPixmap p(72, 72);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    m.setBrush(kolor);
    m.drawRoundedRect(QRectF(4, 4, 64, 64), 12, 12);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(26);
    m.setFont(f);
    m.setPen(Qt::white);
    m.drawText(QRectF(4, 4, 64, 64), Qt::AlignCenter, znak);
    return p;
}

} // namespace

TForm2::TForm2(TForm1 &o) : QDialog(&o), okno(o)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("O programie"));
    setAccessibleName(windowTitle());
    // CustomizeWindowHint drops the default title bar set, so the title, system menu and close
    // button are named again one by one; minimise and maximise are not among them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = etykieta(this, "Label1");
    Label3 = etykieta(this, "Label3");
    Label4 = etykieta(this, "Label4", QStringLiteral("Autor programu: Tavin Oreck"));
    Label5 = etykieta(this, "Label5", QStringLiteral("Adres e-mail autora programu:"));
    Label11 = etykieta(this, "Label11");
    Label6 = etykieta(this, "Label6", QStringLiteral("Strona internetowa autora programu: "));
    Label12 = etykieta(this, "Label12");
    Label7 = etykieta(this, "Label7", QStringLiteral("Program powstał w środowisku"));
    Label15 = etykieta(this, "Label15", QStringLiteral("programistycznym "));
    Label9 = etykieta(this, "Label9", QStringLiteral("Ferrox"));
    Label10 = etykieta(this, "Label10", QStringLiteral("."));
    Label8 = etykieta(this, "Label8", QStringLiteral("Użyty został zestaw ikon ze strony"));
    Label13 = etykieta(this, "Label13", ADRES_ZESTAWU_IKON);
    Label14 = etykieta(this, "Label14", QStringLiteral("oraz pojedyncze ikony z innych zestawów."));
    Image1 = etykieta(this, "Image1");
    Image2 = etykieta(this, "Image2");
    Image3 = etykieta(this, "Image3");
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    // The event filter turns these plain labels into links. Mouse tracking is needed because
    // without it a label gets MouseMove only while a button is held, and the underline would not
    // appear on hovering.
    for (QLabel *l : {Label11, Label12, Label9, Label13}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
        l->setCursor(Qt::PointingHandCursor);
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    Label9->setAccessibleName(QStringLiteral("Strona internetowa środowiska Ferrox"));
    Label13->setAccessibleName(QStringLiteral("Strona zestawu ikon"));

    // Top to bottom, each directly under the one before it; the toolkit
    // line goes on with Label9 and Label10 (placed when shown).
    int y = 12;
    // A gap of 8 closes a group and 2 keeps its lines together: a first label 17 high at y = 12
    // puts the next one at 12 + 17 + 2 = 31.
    for (QLabel *l : {Label1, Label3, Label4, Label5, Label11, Label6, Label12, Label7, Label15,
                      Label8, Label13, Label14}) {
        l->adjustSize();
        l->move(LEWO, y);
        y += l->height() + (l == Label3 || l == Label4 || l == Label11 || l == Label12 || l == Label15
                                ? 8
                                : 2);
    }
    Button1->setGeometry((SZEROKOSC - 75) / 2, y + 8, 75, 25);
    for (QLabel *obraz : {Image1, Image2, Image3}) {
        obraz->setScaledContents(true);
        obraz->setAlignment(Qt::AlignCenter);
    }
    // 430 - 88 = 342, and 342 + 72 = 414, so the pictures end 16 short of the right edge, the same
    // margin as LEWO on the left. Image3 takes its y from Label7 and so has to come after the
    // loop.
    Image1->setGeometry(SZEROKOSC - 88, 12, 72, 72);
    Image2->setGeometry(SZEROKOSC - 88, 92, 72, 72);
    Image3->setGeometry(SZEROKOSC - 88, Label7->y(), 72, 72);
    setFixedSize(SZEROKOSC, Button1->y() + Button1->height() + 5);
}

// Compares pointers, so a label outside the four links gives an empty string.
QString TForm2::adres_odnosnika(const QLabel *e) const
{
    if (e == Label11)
        return QStringLiteral("mailto:") + QString::fromUtf8(Moj_adres_email());
    if (e == Label12)
        return QString::fromUtf8(Moja_strona_WWW());
    if (e == Label9)
        return QString::fromUtf8(Strona_WWW_Ferroxa());
    if (e == Label13)
        return ADRES_ZESTAWU_IKON;
    return QString();
}

void TForm2::Button1Click()
{
    okno.slad(QStringLiteral("2:1"));
    accept();
}

void TForm2::FormShow()
{
    okno.slad(QStringLiteral("2:2"));
    for (QLabel *l : {Label1, Label3}) {
        QFont f = l->font();
        f.setPointSize(10);
        f.setBold(l == Label1);
        l->setFont(f);
    }
    Label1->setText(TYTUL_APLIKACJI);
    Label3->setText(QStringLiteral("Wersja ") + WERSJA_PROGRAMU);
    Label11->setText(QString::fromUtf8(Moj_adres_email()));
    Label12->setText(adres_strony_do_wyswietlenia(QString::fromUtf8(Moja_strona_WWW())));
    // The sizes must be taken after the texts and fonts are set and before the two moves below,
    // since Label9 starts where Label15 ends and Label10 where Label9 ends.
    for (QLabel *l : {Label1, Label3, Label11, Label12, Label15, Label9, Label10})
        l->adjustSize();
    Label9->move(Label15->x() + Label15->width(), Label15->y());
    Label10->move(Label9->x() + Label9->width(), Label15->y());
    // The pictures are drawn at the first showing only; Image1 stands for all three, as they are
    // set together.
    if (Image1->pixmap().isNull()) {
        Image1->setPixmap(obrazek(QStringLiteral("M"), QColor(40, 90, 170)));
        Image2->setPixmap(obrazek(QStringLiteral("</>"), QColor(200, 110, 30)));
        Image3->setPixmap(obrazek(QStringLiteral("{ }"), QColor(60, 140, 70)));
    }
    setFixedHeight(Button1->y() + Button1->height() + 5);
    // Centred on the main window at every showing, wherever it has gone since.
    move(okno.x() + (okno.width() - width()) / 2, okno.y() + (okno.height() - height()) / 2);
    Button1->setFocus();
}

void TForm2::Label11Click()
{
    okno.slad(QStringLiteral("2:3"));
    otworz(Label11, true);
}

void TForm2::Label12Click()
{
    okno.slad(QStringLiteral("2:4"));
    otworz(Label12, false);
}

void TForm2::Label9Click()
{
    okno.slad(QStringLiteral("2:5"));
    otworz(Label9, false);
}

void TForm2::Label13Click()
{
    okno.slad(QStringLiteral("2:6"));
    otworz(Label13, false);
}

// The flag poczta only picks the message for a failed opening; the address itself comes from the
// label.
void TForm2::otworz(const QLabel *e, bool poczta)
{
    if (otworz_adres(adres_odnosnika(e)))
        return;
    pokaz_komunikat(this, poczta ? KOMUNIKAT_BRAK_POCZTY : KOMUNIKAT_BRAK_PRZEGLADARKI,
                    TYTUL_APLIKACJI, platform::MB_OK | platform::MB_ICONERROR);
}

// A spontaneous show event comes from the window system, for example on restoring a minimised
// window; FormShow is skipped then, so the window is not moved back to the centre.
void TForm2::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (!zdarzenie->spontaneous())
        FormShow();
}

bool TForm2::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    auto *l = qobject_cast<QLabel *>(obiekt);
    const QLabel *odnosniki[] = {Label11, Label12, Label9, Label13};
    int nr = -1;
    for (int i = 0; i < 4; ++i)
        if (l && l == odnosniki[i])
            nr = i;
    // From here on l is not null, because nr is set only for a label that matched.
    if (nr < 0)
        return QDialog::eventFilter(obiekt, zdarzenie);
    auto podkresl = [l](bool tak) {
        QFont f = l->font();
        f.setUnderline(tak);
        l->setFont(f);
    };
    switch (zdarzenie->type()) {
    case QEvent::MouseMove:
        // The position in odnosniki gives the trail number: Label9 has nr 2, so moving over it
        // stores "2:9" and leaving it "2:13". Reordering the array changes these numbers and the
        // switch below.
        okno.slad(QStringLiteral("2:%1").arg(7 + nr));
        podkresl(true);
        break;
    case QEvent::Leave:
        okno.slad(QStringLiteral("2:%1").arg(11 + nr));
        podkresl(false);
        break;
    case QEvent::MouseButtonRelease:
        // Letting the button go outside the label does not count as a click, so the user can still
        // back out by dragging away.
        if (static_cast<QMouseEvent *>(zdarzenie)->button() == Qt::LeftButton
            && l->rect().contains(static_cast<QMouseEvent *>(zdarzenie)->position().toPoint())) {
            switch (nr) {
            case 0: Label11Click(); break;
            case 1: Label12Click(); break;
            case 2: Label9Click(); break;
            default: Label13Click(); break;
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Null when the window registry gives no object of this class for number 2.
TForm2 *Form2(TForm1 &okno)
{
    return qobject_cast<TForm2 *>(rejestr_okien(okno).formularz(2));
}
