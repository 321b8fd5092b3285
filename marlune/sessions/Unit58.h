// Form58, "Menedżer sesji".
// "Menedżer sesji": the saved sessions (never "auto"), the files and other
// data of the chosen one, and the six commands on them. The session list is
// refilled from the store after every change, so it shows what the store
// holds.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class TForm1;

class TForm58 : public QDialog {
    Q_OBJECT
public:
    explicit TForm58(TForm1 &okno);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Image5 = nullptr;
    QListWidget *ListBox1 = nullptr; // sessions
    QListWidget *ListBox2 = nullptr; // files of the chosen session
    QListWidget *ListBox3 = nullptr; // its other data
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn5 = nullptr,
                *BitBtn6 = nullptr, *BitBtn7 = nullptr, *Button1 = nullptr;

    // Replaces the session list with the non-empty names; nothing is chosen.
    void wypelnij_liste_sesji(const QStringList &nazwy);
    // The chosen session's name; empty when none is chosen.
    QString wybrana_sesja() const;

    void uaktualnij_przyciski();
    void FormShow();
    void ListBox1Click();
    void ListBox1SelectionChange();
    void ListBox1DblClick();
    void ListBox2SelectionChange();
    void ListBox2DblClick();
    void BitBtn1Click(); // "Zapisz bieżącą"
    void BitBtn2Click(); // "Otwórz"
    void BitBtn3Click(); // "Zmień nazwę"
    void BitBtn5Click(); // "Usuń"
    void BitBtn6Click(); // "Usuń wszystkie"
    void BitBtn7Click(); // "Otwórz plik"
    void Button1Click(); // "Zamknij"

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    // Refill, then the enabling rules and the details.
    void odswiez_po_zmianie();
    TForm1 &okno_;
};
