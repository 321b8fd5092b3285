// Form45, "Szybka tabela".
#include "Unit45.h"

#include "GeneratoryKreatorow.h"
#include "html/Wstawianie.h"
#include "shell/Unit1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a grid of a hundred buttons, each captioned with a table size, and turns a click on one
// into table text in the active editor. The caption is the only data a button passes on: wstaw
// parses it back into columns and rows, has the text generated from these and the three check
// boxes, then replaces the selection and places the caret. FormShow has to run at each showing,
// since the constructor leaves the options unset.
TForm45::TForm45(TForm1 *okno) : QDialog(okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form45"));
    setWindowTitle(QStringLiteral("Szybka tabela"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *siatka = new QGridLayout;
    siatka->setSpacing(2);
    for (int i = 1; i <= 10; ++i) {
        auto *kolumna = new QLabel(QString::number(i), this);
        kolumna->setObjectName(QStringLiteral("Label%1").arg(i));
        kolumna->setAlignment(Qt::AlignCenter);
        siatka->addWidget(kolumna, 0, i);
        auto *wiersz = new QLabel(QString::number(i), this);
        wiersz->setObjectName(QStringLiteral("Label%1").arg(10 + i));
        siatka->addWidget(wiersz, i, 0);
    }
    for (int n = 1; n <= 100; ++n) {
        // Columns run fastest: n = 30 gives c = 29 % 10 + 1 = 10 and r = 29 / 10 + 1 = 3, so the
        // caption is "10x3".
        const int c = (n - 1) % 10 + 1, r = (n - 1) / 10 + 1;
        const QString podpis = QStringLiteral("%1x%2").arg(c).arg(r);
        auto *b = new QPushButton(podpis, this);
        b->setObjectName(QStringLiteral("Button%1").arg(n));
        b->setAccessibleName(nazwa_szybkiej_tabeli(c, r));
        // Qt makes push buttons in a dialog auto-default; without this, Enter pressed on a check
        // box could insert a table.
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("10x10")) + 16);
        // The caption is captured by value because the lambda outlives this pass of the loop.
        connect(b, &QPushButton::clicked, this, [this, podpis] { wstaw(podpis); });
        siatka->addWidget(b, r, c);
        przyciski[n - 1] = b;
    }
    auto pole = [this](const char *nazwa, const QString &podpis) {
        auto *c = new QCheckBox(podpis, this);
        c->setObjectName(QString::fromLatin1(nazwa));
        // Qt shows "&&" in a caption as one ampersand, but the accessible name is plain text, so
        // the doubling is undone.
        c->setAccessibleName(QString(podpis).replace(QStringLiteral("&&"), QStringLiteral("&")));
        return c;
    };
    CheckBox1 = pole("CheckBox1", QStringLiteral("Obramowanie tabeli (border)"));
    CheckBox2 = pole("CheckBox2", QStringLiteral("Wstaw w komórkach tabeli &&nbsp; (niełamliwą spację)"));
    CheckBox3 = pole("CheckBox3", QStringLiteral("Numerowanie wierszy i kolumn w kodzie źródłowym"));

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addWidget(CheckBox1);
    uklad->addWidget(CheckBox2);
    uklad->addWidget(CheckBox3);
    uklad->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm45::FormShow()
{
    okno_->slad(QStringLiteral("45:1"));
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    CheckBox3->setChecked(false);
    przyciski[0]->setFocus();
}

void TForm45::wstaw(const QString &podpis)
{
    okno_->slad(QStringLiteral("45:2"));
    int C = 0, R = 0;
    TSynEdit *e = okno_->aktywny_edytor();
    // Without an editor or a readable size the window stays open and nothing is inserted.
    if (!e || !rozmiar_z_podpisu(podpis, C, R))
        return;
    // Where the selection begins, whichever end holds the caret.
    int X = 1, Y = 1;
    // Must come before setSelText, which replaces the selection and moves the caret.
    poczatek_wstawienia(*okno_, X, Y);
    const SzybkaTabela t = szybka_tabela(C, R, CheckBox1->isChecked(), CheckBox2->isChecked(),
                                         CheckBox3->isChecked(), X);
    e->setSelText(t.tekst);
    e->setCaretXY(t.kolumna_kursora, Y + t.wiersz_kursora);
    accept();
}
