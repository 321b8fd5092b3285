// Form25, "Drukowanie".
#include "Unit25.h"

#include "Drukarki.h"
#include "Drukowanie.h"
#include "shell/Przyciski.h"
#include "shell/Uruchamianie.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <komunikat.h>

// Builds the print dialog, which asks for a title and a printer. Showing it runs FormShow, and
// once it is visible a tick of Timer1 fills the printer list, or reports the failure and rejects
// the dialog. Button1 and Button2 pass their result to the window's Drukowanie object before
// closing; the chosen printer stays in ComboBox1.
TForm25::TForm25(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form25"));
    setWindowTitle(QStringLiteral("Drukowanie"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon::fromTheme(QStringLiteral("printer"),
                                       QIcon::fromTheme(QStringLiteral("document-print")))
                          .pixmap(48, 48));
    Image1->setFixedSize(48, 48);
    Image1->setScaledContents(true);

    Label1 = new QLabel(QStringLiteral("Tytuł wydruku"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The title cannot be typed longer than the limit set for printouts.
    Edit1->setMaxLength(marlune::MAKS_ZNAKOW_WYDRUKU);
    Edit1->setMinimumWidth(420);
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(QStringLiteral("Drukarka"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setAccessibleName(Label2->text());
    Label2->setBuddy(ComboBox1);
    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Drukuj"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; the timer is not started by the constructor.
    Timer1->setInterval(100);

    auto *pola = new QVBoxLayout;
    pola->addWidget(Label1);
    pola->addWidget(Edit1);
    pola->addWidget(Label2);
    pola->addWidget(ComboBox1);
    auto *gora = new QHBoxLayout;
    gora->addWidget(Image1, 0, Qt::AlignTop);
    gora->addLayout(pola, 1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(marlune::rzad_przyciskow({Button1, Button2}));
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(Edit1, ComboBox1);

    connect(Button1, &QPushButton::clicked, this, &TForm25::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm25::Button2Click);
    connect(Timer1, &QTimer::timeout, this, &TForm25::Timer1Timer);
}

void TForm25::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm25::FormShow()
{
    // Puts centre on centre: with the main window's centre at x = 600 and a dialog 500 wide, whose
    // rect centre is 249, the left edge goes to 351.
    if (QWidget *w = parentWidget())
        move(w->geometry().center() - rect().center());
    // The title is selected as a whole, so typing replaces it at once.
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm25::Button1Click()
{
    // The flag and the title are set before accept(), so they are in place when the dialog reports
    // its result.
    Drukowanie &d = drukowanie(okno_);
    d.drukowanie_anulowane = false;
    d.tytul_wydruku = Edit1->text();
    accept();
}

void TForm25::Button2Click()
{
    drukowanie(okno_).drukowanie_anulowane = true;
    reject();
}

// Shows the error over the still open dialog, waits for the answer and only then rejects it.
void TForm25::zglos_i_zamknij(const QString &tekst)
{
    okno_.odpowiedz_komunikatu =
        pokaz_komunikat(this, tekst, marlune::TYTUL_APLIKACJI, platform::MB_OK | platform::MB_ICONERROR);
    reject();
}

// Fills the printer list on the first tick that finds the dialog visible; earlier ticks return and
// leave the timer running.
void TForm25::Timer1Timer()
{
    if (!isVisible())
        return;
    // Stopped before anything else: a message box runs its own event loop, in which further ticks
    // would start this method again.
    Timer1->stop();
    try {
        // The names are fetched before the list is cleared, so an exception leaves the list as it
        // was. Both handlers below turn it into a message, since an exception must not leave a
        // slot called by Qt.
        const QStringList nazwy = marlune::drukarki().nazwy();
        ComboBox1->clear();
        ComboBox1->addItems(nazwy);
        if (nazwy.isEmpty()) {
            zglos_i_zamknij(QStringLiteral("Nie znaleziono żadnej drukarki."));
            // The dialog has already been rejected, so there is no entry left to select.
            return;
        }
        ComboBox1->setCurrentIndex(0);
    } catch (const marlune::BladDrukarki &b) {
        zglos_i_zamknij(marlune::komunikat_bledu_listy_drukarek(b.tekst()));
    } catch (const std::exception &b) {
        zglos_i_zamknij(marlune::komunikat_bledu_listy_drukarek(QString::fromUtf8(b.what())));
    }
}
