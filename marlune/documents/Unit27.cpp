// Form27, "Nowy".
#include "Unit27.h"
#include "shell/Przyciski.h"

#include "Dokumenty.h"
#include "shell/Unit1.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <komunikat.h>

// The position in this list is the type's number: Button1Click passes the chosen row on as it is,
// so row 3 means the CSS style sheet. Reordering the captions changes which document is created.
QStringList TForm27::typy()
{
    return {QStringLiteral("dokument HTML 5"),       QStringLiteral("dokument XHTML"),
            QStringLiteral("dokument HTML 4"),       QStringLiteral("arkusz stylów CSS"),
            QStringLiteral("plik skryptu JavaScript"), QStringLiteral("dokument PHP z HTML 5"),
            QStringLiteral("dokument PHP z XHTML"),  QStringLiteral("dokument PHP z HTML 4"),
            QStringLiteral("plik MySQL"),            QStringLiteral("plik SQLite"),
            QStringLiteral("plik PostgreSQL"),       QStringLiteral("dokument XML")};
}

TForm27::TForm27(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form27"));
    setWindowTitle(QStringLiteral("Nowy"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto *uklad = new QVBoxLayout(this);
    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Typ pliku"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setWordWrap(true);
    ListView1->setGridSize(QSize(110, 70));
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Runs parallel to typy(), entry by entry. The loop below is bounded by the captions, so a
    // thirteenth caption without a thirteenth icon would read past the end of this array.
    const QStyle::StandardPixmap ikony[12] = {
        QStyle::SP_FileIcon, QStyle::SP_FileIcon, QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogInfoView,
        QStyle::SP_FileDialogInfoView, QStyle::SP_DriveHDIcon, QStyle::SP_DriveHDIcon, QStyle::SP_DriveHDIcon,
        QStyle::SP_FileLinkIcon};
    const QStringList podpisy = typy();
    for (int i = 0; i < podpisy.size(); ++i)
        new QListWidgetItem(style()->standardIcon(ikony[i]), podpisy[i], ListView1);
    // Wheel events of a scroll area arrive at its viewport, so a filter on the list itself would
    // not see them first.
    ListView1->viewport()->installEventFilter(this);
    uklad->addWidget(ListView1, 1);
    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Utwórz"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    uklad->addLayout(marlune::rzad_przyciskow({Button1, Button2}));
    resize(500, 330);
    setFixedSize(size());
    connect(Button1, &QPushButton::clicked, this, &TForm27::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm27::Button2Click);
    // A double click takes the same path as "Utwórz"; the lambda drops the item the signal
    // carries, since the handler reads the selection itself.
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm27::Timer1Timer);
    // Started while the dialog is still hidden: the ticks do nothing until it is visible, and the
    // first one that finds it so stops the timer.
    Timer1->start();
}

void TForm27::showEvent(QShowEvent *zdarzenie)
{
    okno_.slad(QStringLiteral("27:2"));
    QDialog::showEvent(zdarzenie);
    ListView1->setFocus();
    // The first showing starts on the first type from its first moment: a
    // "Utwórz" pressed before the timer's first tick would otherwise find
    // nothing chosen.
    if (Timer1->isActive())
        Timer1Timer();
}

// Nothing starts the timer again, so the first type is selected once in the dialog's life and
// later showings keep the user's last choice. showEvent calls this directly; the widget already
// counts as visible by then.
void TForm27::Timer1Timer()
{
    if (!isVisible())
        return;
    Timer1->stop();
    ListView1->setCurrentRow(0);
    ListView1->setFocus();
}

// Turns the wheel over the list into a move of the selection by one type, wrapping at both ends.
bool TForm27::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == ListView1->viewport() && zdarzenie->type() == QEvent::Wheel) {
        const int n = ListView1->count();
        if (n > 0) {
            // An item can be current without being selected, so the row counts only when something
            // is selected; -1 stands for no choice.
            const int i = ListView1->selectedItems().isEmpty() ? -1 : ListView1->currentRow();
            const bool w_dol = static_cast<QWheelEvent *>(zdarzenie)->angleDelta().y() < 0;
            // With twelve types, down from row 11 gives 12 % 12 = 0 and up from row 0 gives 11.
            // With nothing selected, down gives (-1 + 1) % 12 = 0 and up gives 11. The check for
            // an empty list keeps the remainder from dividing by zero.
            const int nowy = w_dol ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
            ListView1->setCurrentRow(nowy);
            ListView1->setFocus();
        }
        zdarzenie->accept();
        // The event ends here, even for an empty list, so the list does not scroll by it as well.
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm27::Button1Click()
{
    okno_.slad(QStringLiteral("27:3"));
    const QList<QListWidgetItem *> wybrane = ListView1->selectedItems();
    if (wybrane.isEmpty()) {
        pokaz_komunikat(this, QStringLiteral("Nie wybrano żadnego typu pliku."), QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
        // The dialog stays open, with both flags untouched, for the user to choose or close.
        return;
    }
    ustaw_typ_nowego_dokumentu(okno_, ListView1->row(wybrane.front()));
    // Both flags are set before accept(), so they already tell of the confirmed choice when the
    // dialog ends.
    okno_.dokumenty->nowy_dokument_zatwierdzony = true;
    okno_.dokumenty->nowy_dokument_anulowany = false;
    accept();
}

// Neither flag is changed here: what they held before the showing still stands.
void TForm27::Button2Click()
{
    okno_.slad(QStringLiteral("27:1"));
    reject();
}
