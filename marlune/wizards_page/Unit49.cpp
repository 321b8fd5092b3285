// Form49, "Data i czas GMT".
#include "Unit49.h"

#include "GeneratoryKreatorow.h"
#include "KreatoryStrony.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <komunikat.h>

namespace {

// Offers a date and time in six lists, reads them as local time and writes the matching GMT text
// to the active editor or to a line edit. FormShow presets the lists to the present moment, and
// Button1Click converts the choice and picks the target from the state held by kreatory_strony.
// The lists are filled and searched by the same zero-padded text, so the digit counts used in the
// constructor and in FormShow must agree.
QComboBox *lista_liczb(QWidget *rodzic, const char *nazwa, const QString &podpis, int od, int do_,
                 int cyfry)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setAccessibleName(podpis);
    for (int i = od; i <= do_; ++i)
        c->addItem(QStringLiteral("%1").arg(i, cyfry, 10, QLatin1Char('0')));
    return c;
}

// Value 7 with two digits is looked up as "07". A value outside the list, such as the year 2101,
// makes findText return -1, which leaves the list with no selection.
void wybierz(QComboBox *c, int wartosc, int cyfry)
{
    c->setCurrentIndex(c->findText(QStringLiteral("%1").arg(wartosc, cyfry, 10, QLatin1Char('0'))));
}

} // namespace

TForm49::TForm49(TForm1 *okno) : QDialog(okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form49"));
    setWindowTitle(QStringLiteral("Data i czas GMT"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Days run to 31 whatever the month, so 31.02 can be picked; the combination is not examined
    // until Button1Click.
    ComboBox1 = lista_liczb(this, "ComboBox1", QStringLiteral("Dzień"), 1, 31, 2);
    ComboBox2 = lista_liczb(this, "ComboBox2", QStringLiteral("Miesiąc"), 1, 12, 2);
    ComboBox3 = lista_liczb(this, "ComboBox3", QStringLiteral("Rok"), 2000, 2100, 4);
    ComboBox4 = lista_liczb(this, "ComboBox4", QStringLiteral("Godzina"), 0, 23, 2);
    ComboBox5 = lista_liczb(this, "ComboBox5", QStringLiteral("Minuta"), 0, 59, 2);
    ComboBox7 = lista_liczb(this, "ComboBox7", QStringLiteral("Sekunda"), 0, 59, 2);
    ComboBox3->setMaxVisibleItems(20);

    auto *wiersz = new QHBoxLayout;
    auto dodaj = [&](QComboBox *c, const char *po) {
        wiersz->addWidget(c);
        // An empty suffix marks the last list of a group and adds no label.
        if (*po)
            wiersz->addWidget(new QLabel(QString::fromLatin1(po), this));
    };
    dodaj(ComboBox1, ".");
    dodaj(ComboBox2, ".");
    dodaj(ComboBox3, "");
    wiersz->addSpacing(16);
    dodaj(ComboBox4, ":");
    dodaj(ComboBox5, ":");
    dodaj(ComboBox7, "");

    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    connect(Button1, &QPushButton::clicked, this, &TForm49::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] {
        okno_->slad(QStringLiteral("49:3"));
        reject();
    });

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(wiersz);
    uklad->addLayout(marlune::rzad_przyciskow({Button1, Button2}));
    uklad->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm49::FormShow()
{
    okno_->slad(QStringLiteral("49:1"));
    // The clock is read once, so the date and the time cannot fall on different sides of midnight.
    const QDateTime teraz = QDateTime::currentDateTime();
    const QDate d = teraz.date();
    const QTime t = teraz.time();
    wybierz(ComboBox1, d.day(), 2);
    wybierz(ComboBox2, d.month(), 2);
    wybierz(ComboBox3, d.year(), 4);
    wybierz(ComboBox4, t.hour(), 2);
    wybierz(ComboBox5, t.minute(), 2);
    wybierz(ComboBox7, t.second(), 2);
    ComboBox1->setFocus();
}

void TForm49::Button1Click()
{
    okno_->slad(QStringLiteral("49:2"));
    auto liczba = [](const QComboBox *c) {
        // An empty choice becomes -1, because toInt on empty text would give 0, which is a valid
        // hour, minute or second.
        return c->currentIndex() < 0 ? -1 : c->currentText().toInt();
    };
    // A zone set in strefa takes precedence over the system one. In a zone two hours ahead of UTC,
    // 14:30:00 becomes 12:30:00.
    const std::optional<QDateTime> gmt =
        czas_lokalny_na_utc(liczba(ComboBox1), liczba(ComboBox2), liczba(ComboBox3),
                            liczba(ComboBox4), liczba(ComboBox5), liczba(ComboBox7),
                            strefa ? *strefa : QTimeZone::systemTimeZone());
    // The early return keeps the window open with the entries intact, so they can be corrected.
    if (!gmt) {
        pokaz_komunikat(this, QStringLiteral("Nieprawidłowa data."), QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    const QString tekst = tekst_rfc1123(*gmt);
    // The editor has only its selection replaced, while the line edit loses its whole former text.
    // If the chosen target is null, nothing is written, yet the window still closes as accepted.
    if (kreatory_strony(*okno_).data_gmt_do_edytora) {
        if (TSynEdit *e = okno_->aktywny_edytor())
            e->setSelText(tekst);
    } else if (QLineEdit *pole = kreatory_strony(*okno_).pole_daty_gmt) {
        pole->setText(tekst);
    }
    accept();
}
