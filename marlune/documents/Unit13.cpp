// Form13, "Wybór kodowania".
#include "Unit13.h"
#include "shell/Przyciski.h"

#include "Dokumenty.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm13::TForm13(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Wybór kodowania"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto *uklad = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Kodowanie"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-2"), QStringLiteral("Windows-1250")});
    // UTF-8 is preselected here only, not on each showing: a dialog shown again still offers the
    // last choice made in it.
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setAccessibleName(QStringLiteral("Kodowanie"));
    Label1->setBuddy(ComboBox1);
    uklad->addWidget(Label1);
    uklad->addWidget(ComboBox1);
    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("OK"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    uklad->addLayout(marlune::rzad_przyciskow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &TForm13::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm13::Button2Click);
    // The size is taken last, once the layout holds every widget; taken earlier, the hint would
    // leave the later ones out.
    setFixedSize(sizeHint());
}

void TForm13::showEvent(QShowEvent *zdarzenie)
{
    okno_.slad(QStringLiteral("13:1"));
    QDialog::showEvent(zdarzenie);
    ComboBox1->setFocus();
}

// The label is the shared prefix followed by the chosen entry's text. It is put into status panel
// 6 and kept in wybrana_etykieta before accept() ends the dialog, so whoever waited for it finds
// both already set.
void TForm13::Button1Click()
{
    okno_.slad(QStringLiteral("13:2"));
    const QString etykieta = marlune::PRZEDROSTEK_KODOWANIA + ComboBox1->currentText();
    okno_.StatusBar1->ustaw_tekst(6, etykieta);
    wybrana_etykieta = etykieta;
    accept();
}

// Leaves wybrana_etykieta and the status panel as they were: a label left from an earlier "OK"
// would read as a new choice.
void TForm13::Button2Click()
{
    okno_.slad(QStringLiteral("13:3"));
    reject();
}
