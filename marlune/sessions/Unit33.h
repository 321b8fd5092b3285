// Form33, "Lista zadań do wykonania".
// "Lista zadań do wykonania": the to-do tasks of the active document, high
// priority first, each on its priority's colour. Every showing and every
// change the window makes scans the document again; changes are edits of
// the document, each one undo step.
#pragma once

#include "Zadania.h"

#include <QDialog>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class PodpowiedziListy;
class TForm1;
class TSynEdit;

class TForm33 : public QDialog {
    Q_OBJECT
public:
    explicit TForm33(TForm1 &okno);

    QLabel *Label2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr; // "Zamknij"
    QPushButton *Button2 = nullptr; // "Przejdź do wyróżnionego zadania"
    QMenu *PopupMenu1 = nullptr;
    QAction *MenuItem1 = nullptr, *MenuItem3 = nullptr, *MenuItem4 = nullptr, *MenuItem5 = nullptr,
            *MenuItem7 = nullptr;
    PodpowiedziListy *podpowiedzi = nullptr;

    // The task table of the last scan (list item i is task i).
    const std::vector<marlune::Zadanie> &zadania() const { return zadania_; }

    void FormShow();
    void wczytaj_zadania();
    void zmien_priorytet_zadania(int stary, int nowy);
    void ListBox1ContextPopup();
    void ListBox1MouseDown(Qt::MouseButton przycisk, const QPoint &punkt);
    void ListBox1SelectionChange();
    void ListBox1DblClick();
    void Button1Click();
    void Button2Click();
    void MenuItem1Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void MenuItem7Click();

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // The selected task, null when none.
    const marlune::Zadanie *wybrane() const;
    // Puts the caret where the task's description starts; its byte offset.
    qsizetype ustaw_kursor(TSynEdit *e, const marlune::Zadanie &z) const;
    void zmien_priorytet(int nowy, const char *slad);

    TForm1 &okno_;
    std::vector<marlune::Zadanie> zadania_;
};
