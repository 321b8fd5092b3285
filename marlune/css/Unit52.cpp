// Form52, "Pobieranie kodu koloru".
#include "Unit52.h"

#include "Parametry.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/Przyciski.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <dialogi.h>
#include <komunikat.h>

namespace {

// The grab spans 2 * 10 + 1 = 21 by 2 * 5 + 1 = 11 pixels. The odd sizes leave exactly one middle
// pixel for the pointer, and ten times enlarged they make the magnifier 210 by 110.
constexpr int POLOWA_SZEROKOSCI = 10;
constexpr int POLOWA_WYSOKOSCI = 5;
constexpr int POWIEKSZENIE = 10;

const QString WAYLAND = QStringLiteral(
    "Pobieranie koloru z ekranu nie jest możliwe w tym środowisku graficznym (Wayland).");

// Holds the replacement grab for the whole run. Being a function-local static it is built on first
// use, and it starts empty, which means the real grab.
css::Przechwytywanie &przechwytywanie()
{
    static css::Przechwytywanie p;
    return p;
}

} // namespace

css::Przechwytywanie css::ustaw_przechwytywanie(Przechwytywanie p)
{
    // After the swap the by-value parameter holds the previous grab, so a caller can pass the
    // result back in to restore it.
    std::swap(p, przechwytywanie());
    return p;
}

bool css::przechwytywanie_zabronione()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QImage css::przechwyc_otoczenie(const QPoint &wskaznik)
{
    // A replacement answers before any screen is looked up, so it works without one.
    if (przechwytywanie())
        return przechwytywanie()(wskaznik);
    // A pointer that lies on no screen falls back to the primary one. With no screen at all the
    // result is a null image, which odczytaj treats as a refusal.
    QScreen *ekran = QGuiApplication::screenAt(wskaznik);
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return QImage();
    // X11 and the offscreen platform take the desktop's own coordinates;
    // the others count from the screen's corner.
    QPoint p = wskaznik;
    const QString platforma = QGuiApplication::platformName();
    // On a screen whose corner is at (1920, 0), a pointer at (2000, 50) becomes (80, 50) here, and
    // the grab then starts at (70, 45).
    if (platforma != QLatin1String("xcb") && platforma != QLatin1String("offscreen"))
        p -= ekran->geometry().topLeft();
    const QPixmap obraz = ekran->grabWindow(0, p.x() - POLOWA_SZEROKOSCI, p.y() - POLOWA_WYSOKOSCI,
                                            2 * POLOWA_SZEROKOSCI + 1, 2 * POLOWA_WYSOKOSCI + 1);
    return obraz.toImage();
}

QString css::kod_srodka(const QImage &otoczenie, const QString &rgb)
{
    // The empty string is what keeps "Wstaw" disabled in odczytaj.
    if (otoczenie.isNull() || otoczenie.width() < 1 || otoczenie.height() < 1)
        return QString();
    // The grab is in device pixels: its middle is the pointer's pixel at any ratio.
    const QColor c = otoczenie.pixelColor(otoczenie.width() / 2, otoczenie.height() / 2);
    return kod_koloru_css(c.red(), c.green(), c.blue(), rgb);
}

TForm52::TForm52(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form52"));
    setWindowTitle(QStringLiteral("Pobieranie kodu koloru"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    auto *u = new QVBoxLayout(this);
    // The dialog keeps the size its layout asks for, which FormShow relies on when it centres the
    // window.
    u->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = new QLabel(QStringLiteral(
                            "Proszę umieścić wskaźnik myszy nad wybranym kolorem i nacisnąć "
                            "klawisz \"Enter\". Poniżej dostępne jest powiększenie fragmentu ekranu, "
                            "w którym znajduje się wskaźnik myszy. Kolor jest pobierany z piksela, "
                            "który znajduje się na przecięciu czarnych linii. To okienko musi "
                            "pozostać widoczne i aktywne."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth((2 * POLOWA_SZEROKOSCI + 1) * POWIEKSZENIE + 60);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize((2 * POLOWA_SZEROKOSCI + 1) * POWIEKSZENIE,
                         (2 * POLOWA_WYSOKOSCI + 1) * POWIEKSZENIE);
    Image1->setAccessibleName(QStringLiteral("Powiększenie"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setTextFormat(Qt::PlainText);
    QFont f = Label2->font();
    f.setPixelSize(19);
    Label2->setFont(f);
    Label2->setAccessibleName(QStringLiteral("Kod koloru"));
    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    u->addWidget(Label1);
    u->addWidget(Image1, 0, Qt::AlignHCenter);
    u->addWidget(Label2);
    u->addWidget(Button1, 0, Qt::AlignHCenter);
    // Both timers have the same interval and differ only in the code form they ask for. FormShow
    // starts one of them for each showing.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { odczytaj(false); });
    connect(Timer2, &QTimer::timeout, this, [this] { odczytaj(true); });
    connect(Button1, &QPushButton::clicked, this, &TForm52::Button1Click);
}

void TForm52::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Puts the dialog back to its unread state before a timer starts. The first reading comes about
// 100 ms later, and until then the button stays disabled.
void TForm52::FormShow()
{
    okno_.slad(QStringLiteral("52:1"));
    blad_pokazany_ = false;
    // Nothing is read yet: no code, nothing to insert.
    Label2->clear();
    Button1->setEnabled(false);
    Image1->clear();
    if (ustawienie_kody_kolorow_rgb() == QLatin1String("1"))
        Timer2->start();
    else
        Timer1->start();
    // Centred vertically on the main window, horizontally on the screen.
    if (QScreen *ekran = okno_.screen()) {
        // With an area 1920 wide from x = 0 and a dialog 300 wide, x is (1920 - 300) / 2 = 810.
        const QRect obszar = ekran->availableGeometry();
        move(obszar.x() + (obszar.width() - width()) / 2,
             okno_.y() + (okno_.height() - height()) / 2);
    }
}

void TForm52::odczytaj(bool rgb)
{
    const QPoint wskaznik = QCursor::pos();
    const QImage otoczenie = css::przechwyc_otoczenie(wskaznik);
    if (otoczenie.isNull()) {
        // Both timers stop before the message is shown, so no further tick can arrive while it is
        // open. The flag limits the message to one for each showing.
        FormClose();
        if (!blad_pokazany_) {
            blad_pokazany_ = true;
            pokaz_komunikat(this, WAYLAND, QStringLiteral("Marlune"),
                            platform::MB_OK | platform::MB_ICONERROR);
        }
        reject();
        return;
    }
    QPixmap lupa(Image1->size());
    lupa.fill(Qt::black);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter p(&lupa);
        // Without smoothing each grabbed pixel stays a plain square, so neighbouring colours do
        // not blend.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRect(QPoint(0, 0), Image1->size()), otoczenie);
        p.setPen(Qt::black);
        // The lines cross in the centre of the middle square: x = 10 * 10 + 5 = 105, y = 5 * 10 +
        // 5 = 55.
        const int x = POLOWA_SZEROKOSCI * POWIEKSZENIE + POWIEKSZENIE / 2;
        const int y = POLOWA_WYSOKOSCI * POWIEKSZENIE + POWIEKSZENIE / 2;
        p.drawLine(x, 0, x, lupa.height());
        p.drawLine(0, y, lupa.width(), y);
    }
    Image1->setPixmap(lupa);
    Label2->setText(css::kod_srodka(otoczenie, rgb ? QStringLiteral("1") : QStringLiteral("0")));
    Button1->setEnabled(!Label2->text().isEmpty());
}

void TForm52::Button1Click()
{
    okno_.slad(QStringLiteral("52:2"));
    // The timers stop before the label is read, so the code inserted is the one last shown.
    // Without an active writable editor nothing is inserted, yet the dialog still closes as
    // accepted.
    Timer1->stop();
    Timer2->stop();
    const QString kod = Label2->text();
    if (!kod.isEmpty()) {
        if (TSynEdit *e = okno_.aktywny_edytor(); e && !e->ReadOnly())
            e->setSelText(kod);
    }
    accept();
}

// May run more than once for one closing, as odczytaj calls it and done calls it again; stopping a
// stopped timer does nothing.
void TForm52::FormClose()
{
    Timer1->stop();
    Timer2->stop();
}

// accept and reject both end here, so the timers stop whichever way the dialog is closed.
void TForm52::done(int wynik)
{
    FormClose();
    QDialog::done(wynik);
}

void MenuItem593Click(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:593"));
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    // The cast relies on number 52 being registered with a TForm52. A dialog already on screen is
    // left as it is.
    auto *f = static_cast<TForm52 *>(rejestr_okien(okno).formularz(52));
    if (!f || f->isVisible())
        return;
    // Said before the main window leaves the screen.
    if (css::przechwytywanie_zabronione()) {
        pokaz_komunikat(&okno, WAYLAND, QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // The old state is kept whole, so a maximised window comes back maximised. Minimising uncovers
    // what lies behind the main window, and the restoring steps must follow the dialog's return.
    const Qt::WindowStates stan = okno.windowState();
    okno.setWindowState(stan | Qt::WindowMinimized);
    platform::wykonaj_dialog(f);
    okno.setWindowState(stan);
    okno.raise();
    okno.activateWindow();
    daj_fokus_edytorowi(okno);
}
