// Form15, "Znajdź".
#include "Unit15.h"

#include "Edycja.h"
#include "Szukanie.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Adds the two buttons to the search window that OknoSzukania builds, and turns a click into the
// state the find command works from. Button1Click checks the text first, then stores it in edycja,
// raises wyszukiwanie_rozpoczete and accepts; Button2Click clears the stored text and rejects. The
// search itself starts after the dialog has closed, so the flag, not the dialog's result, tells
// the command whether to go on.
TForm15::TForm15(TForm1 &o, Edycja &e)
    : OknoSzukania(o, e,
                   {"Znajdź", "Rodzaj wyszukiwania", "Wyszukiwanie jednoliniowe", "Wyszukiwanie wieloliniowe",
                    "Szukaj we wszystkich otwartych plikach", "15:5", "15:6", "15:8", "15:4",
                    "Label2"})
{
    setObjectName(QStringLiteral("Form15"));
    okno.slad(QStringLiteral("15:7"));
    Button1 = new QPushButton(QStringLiteral("Znajdź"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    uklad_przyciskow->addWidget(Button1);
    uklad_przyciskow->addWidget(Button2);
    uklad_przyciskow->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm15::Button1Click()
{
    okno.slad(QStringLiteral("15:1"));
    const QString tekst = tekst_szukany();
    if (tekst.isEmpty()) {
        blad_pola(pole_szukane(), QStringLiteral("Nie podano tekstu."));
        return;
    }
    // The pattern is compiled in the same line mode the search will use, so a mistake shows up
    // while the dialog is still open and edycja still unchanged.
    if (CheckBox5->isChecked()) {
        try {
            marlune::sprawdz_wyrazenie(tekst, wieloliniowa());
        } catch (const marlune::BladWzorca &b) {
            blad_pola(pole_szukane(), QStringLiteral("Błąd w wyrażeniu regularnym.\n")
                                          + QString::fromStdString(b.what()));
            return;
        }
    }
    edycja.wyszukiwanie_rozpoczete = true;
    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem147")))
        a->setEnabled(true);
    if (QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton65")))
        b->setEnabled(true);
    edycja.szukany_tekst = tekst;
    // Multi-line text stays out of the history, which belongs to the single-line field.
    if (!wieloliniowa())
        dopisz_do_historii(ComboBox1, tekst);
    accept();
}

void TForm15::Button2Click()
{
    okno.slad(QStringLiteral("15:2"));
    // The flag wyszukiwanie_rozpoczete was lowered before the dialog opened and is not raised
    // here, so neither find nor find-next goes on afterwards.
    edycja.szukany_tekst.clear();
    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem147")))
        a->setEnabled(false);
    if (QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton65")))
        b->setEnabled(false);
    reject();
}
