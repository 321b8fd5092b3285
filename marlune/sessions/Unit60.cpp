// Form60, "Wybór sesji do usunięcia".
#include "Unit60.h"

#include "MagazynSesji.h"
#include "ZapisaneSesje.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <komunikat.h>

using namespace marlune;

TForm60::TForm60(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    // The form is built once with an empty ComboBox1; the names are put in by the code that shows
    // it, so nothing here reads the store.
    setObjectName(QStringLiteral("Form60"));
    setWindowTitle(QStringLiteral("Wybór sesji do usunięcia"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->setMinimumWidth(312);
    ComboBox1->setAccessibleName(QStringLiteral("Sesja do usunięcia"));
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Usuń"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Anuluj"));

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(30, 20, 30, 10);
    uklad->addWidget(ComboBox1);
    uklad->addSpacing(16);
    auto *rzad = new QHBoxLayout;
    rzad->addStretch(1);
    rzad->addWidget(Button1);
    rzad->addWidget(Button2);
    rzad->addStretch(1);
    uklad->addLayout(rzad);
    // The window takes its size from the layout and cannot be resized: 312 for the box plus 30 on
    // each side makes it at least 372 wide, more if the contents need it.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm60::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm60::Button2Click);
}

void TForm60::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm60::FormShow()
{
    okno_.slad(QStringLiteral("60:1"));
}

void TForm60::Button1Click()
{
    okno_.slad(QStringLiteral("60:2"));
    // With index -1 nothing is chosen and the name is empty, which leads to the message below and
    // leaves the dialog open for another try.
    const QString nazwa = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    if (nazwa.isEmpty()) {
        okno_.odpowiedz_komunikatu = pokaz_komunikat(this, QStringLiteral("Nie wybrano nazwy sesji z listy."),
                                                     QStringLiteral("Marlune"),
                                                     platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    okno_.odpowiedz_komunikatu =
        pokaz_komunikat(this, QStringLiteral("Czy na pewno usunąć sesję '") + nazwa + QStringLiteral("'?"),
                        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    if (okno_.odpowiedz_komunikatu != platform::IDYES)
        return;
    StanSesji &s = stan_sesji(okno_);
    if (sesje::usun_sesje({nazwa})) {
        // The only place that sets the flag to true. The caller clears it before showing the
        // dialog and goes on with its save only if it finds it set.
        s.sesja_usunieta = true;
    } else {
        // errno is copied first, because building and showing the message may change it.
        const int kod = errno;
        okno_.odpowiedz_komunikatu = pokaz_komunikat(this, sesje::komunikat_aktualizacji(kod),
                                                     QStringLiteral("Marlune"),
                                                     platform::MB_OK | platform::MB_ICONERROR);
    }
    // The names are read again after a failure too. Mode 1 renews the slots and menu but leaves
    // Form58's list alone.
    s.wczytaj_nazwy_sesji(1);
    // The dialog closes even when the deletion failed; the caller judges by sesja_usunieta, not by
    // the dialog's result.
    accept();
}

void TForm60::Button2Click()
{
    okno_.slad(QStringLiteral("60:3"));
    reject();
}
