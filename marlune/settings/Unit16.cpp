// Form16, "Dane użytkownika".
#include "Unit16.h"

#include "shell/Przyciski.h"
#include "shell/Transakcja.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <komunikat.h>

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

using namespace marlune;

namespace {
// Shows the user's name and e-mail address for editing and saves them when OK is pressed. Showing
// the dialog copies both values from TForm1::ustawienia into the fields, so the window's settings,
// not the store, are what the user sees. OK checks the address first, then updates those settings,
// and writes to the store only if it holds something different. Zamknij leaves both the settings
// and the store as they were.
const QString nazwa_imienia = QStringLiteral("Imię i nazwisko");
const QString nazwa_adresu = QStringLiteral("Adres e-mail");
} // namespace

bool adres_email_przyjety(const QString &adres)
{
    // An empty address passes, so the user can clear it. The two characters may stand in any order
    // and place: "jan@host" is refused for want of a dot, while ".@" is accepted.
    return adres.isEmpty() || (adres.contains(QLatin1Char('@')) && adres.contains(QLatin1Char('.')));
}

TForm16::TForm16(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Dane użytkownika"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QIcon::fromTheme(QStringLiteral("user-info")).pixmap(64, 64));
    Image1->setAccessibleName(QStringLiteral("Dane użytkownika"));
    Label3 = new QLabel(QStringLiteral("Wprowadzone poniżej dane będą zapamiętane\n"
                                       "i wykorzystywane w odpowiednich polach edycyjnych \n"
                                       "okien \"Szkielet strony\" i \"Odsyłacz pocztowy\"."),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Its three lines as written: wrapped again inside the fixed-size
    // window, they broke into six ragged ones.
    Label3->setWordWrap(false);
    Label1 = new QLabel(QStringLiteral("Imię i nazwisko"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(QStringLiteral("Adres e-mail"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(Label2->text());
    Label2->setBuddy(Edit2);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("OK"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));

    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addWidget(Image1);
    gora->addWidget(Label3, 1);
    uklad->addLayout(gora);
    uklad->addWidget(Label1);
    uklad->addWidget(Edit1);
    uklad->addWidget(Label2);
    uklad->addWidget(Edit2);
    uklad->addLayout(rzad_przyciskow({Button1, Button2}));
    Edit1->setMinimumWidth(300);
    // The window keeps to the layout's size hint, so the minimum width given to Edit1 above also
    // sets a lower bound for the whole dialog.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TForm16::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm16::Button2Click);
}

void TForm16::showEvent(QShowEvent *zdarzenie)
{
    // The fields are refilled on a show event, so text typed earlier and abandoned with Zamknij
    // does not come back.
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm16::FormShow()
{
    okno_.slad(QStringLiteral("16:1"));
    Edit2->setText(okno_.ustawienia.adres_email);
    Edit1->setText(okno_.ustawienia.imie_i_nazwisko);
    // The name is selected and focused, so typing replaces it at once.
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm16::Button1Click()
{
    okno_.slad(QStringLiteral("16:2"));
    const QString adres = Edit2->text();
    // A refused address returns before anything is changed: the dialog stays open with the address
    // selected, ready to be retyped.
    if (!adres_email_przyjety(adres)) {
        okno_.odpowiedz_komunikatu = pokaz_komunikat(this, QStringLiteral("Niepoprawny adres e-mail."),
                                                     QStringLiteral("Marlune"),
                                                     platform::MB_OK | platform::MB_ICONERROR);
        Edit2->selectAll();
        Edit2->setFocus();
        return;
    }
    // The window's settings take the new values before the store is looked at; the comparison and
    // the writes below read them from here.
    StanUstawien &u = okno_.ustawienia;
    u.adres_email = adres;
    u.imie_i_nazwisko = Edit1->text();
    // One differing value is enough to write both. When the store already agrees, no transaction
    // is started.
    if (pobierz_z_rejestru_Marlune(klucz_danych_uzytkownika, nazwa_imienia) != u.imie_i_nazwisko
        || pobierz_z_rejestru_Marlune(klucz_danych_uzytkownika, nazwa_adresu) != u.adres_email) {
        // Both values or neither: a name stored without its address (or
        // the other way round) would not be what the user confirmed.
        TransakcjaUstawien t;
        t.zapisz(klucz_danych_uzytkownika, nazwa_imienia, u.imie_i_nazwisko);
        t.zapisz(klucz_danych_uzytkownika, nazwa_adresu, u.adres_email);
        if (!t.zatwierdz()) {
            // errno is copied at once, because the calls that build and show the message could
            // overwrite it.
            const int kod = errno;
            okno_.odpowiedz_komunikatu = pokaz_komunikat(this, opis_bledu_zapisu_ustawien(kod),
                                                         QStringLiteral("Marlune"),
                                                         platform::MB_OK | platform::MB_ICONERROR);
        }
    }
    accept();
}

void TForm16::Button2Click()
{
    okno_.slad(QStringLiteral("16:3"));
    reject();
}
