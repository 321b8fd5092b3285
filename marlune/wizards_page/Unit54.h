// Form54, "Edytor tabeli".
// The table cell editor: a grid in which the user types the cells of a
// table before a table wizard generates it, with CSV load and save. The
// wizards prepare the grid, show the window and read the grid afterwards.
#pragma once

#include "shell/Unit1.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QStringList>

class QPushButton;
class QTableView;

// --- CSV files -------------------------------------------------------------------

namespace csv {

constexpr int MAKS_WIERSZY = 1000;
constexpr int MAKS_POL = 1000;

// The lines of a file's text: a line ends at CR LF, LF or a lone CR; the
// character 26 (Ctrl-Z) ends the text; the last line needs no line end.
QStringList linie(const QString &tekst);

enum class Blad { Brak, ZaDuzoWierszy, ZaDuzoPol, Cudzyslow, Kodowanie };

// Splits one line into its fields. A field in quotes may hold the
// separator, and two quotes in it stand for one; a quote inside an unquoted
// field is an ordinary character. A quoted field left open, or one whose
// closing quote is followed by anything but the separator, is malformed
// (Blad::Cudzyslow); more than 1000 fields give Blad::ZaDuzoPol.
Blad podziel_linie_csv(const QString &linia, QChar separator, QChar cudzyslow, QStringList &pola);

struct Wczytanie {
    Blad blad = Blad::Brak;
    int wiersz_bledu = 0;         // 1-based line of a field or quoting error
    QList<QStringList> wiersze;   // the fields of each line
    int szerokosc = 0;            // highest field number holding text
};
// Parses a whole file (UTF-8 bytes) with the separator.
Wczytanie wczytaj(const QByteArray &dane, QChar separator);

// The file's bytes: every field quoted (inner quotes doubled), joined by
// the separator, CR LF after every line.
QByteArray zapisz(const QList<QStringList> &wiersze, QChar separator);

} // namespace csv

// --- the grid --------------------------------------------------------------------

// Cells of the grid; the fixed row holds the column numbers, the fixed
// column numbers the rows by itself.
class SiatkaKomorek : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &rodzic = QModelIndex()) const override;
    int columnCount(const QModelIndex &rodzic = QModelIndex()) const override;
    QVariant data(const QModelIndex &indeks, int rola) const override;
    bool setData(const QModelIndex &indeks, const QVariant &wartosc, int rola) override;
    Qt::ItemFlags flags(const QModelIndex &indeks) const override;
    QVariant headerData(int sekcja, Qt::Orientation kierunek, int rola) const override;

    // Data cells, 0-based.
    QString komorka(int kolumna, int wiersz) const;
    void ustaw_komorke(int kolumna, int wiersz, const QString &tekst);
    QString naglowek(int kolumna) const;
    void ustaw_naglowek(int kolumna, const QString &tekst);

    // Every cell := tekst, with the given number of data rows and columns.
    void wyczysc(int wiersze, int kolumny, const QString &tekst = QString());
    void dodaj_kolumne(const QString &tekst);
    void dodaj_wiersz(const QString &tekst);
    void przenies_kolumne(int z, int na);
    void przenies_wiersz(int z, int na);
    // Replaces everything: rows of fields, `kolumny` wide.
    void zastap(const QList<QStringList> &wiersze, int kolumny);

private:
    QList<QStringList> wiersze_;
    QStringList naglowki_;
    int kolumny_ = 0;
};

class TForm54 : public QDialog {
    Q_OBJECT
public:
    explicit TForm54(TForm1 *okno);

    QTableView *StringGrid1 = nullptr;
    SiatkaKomorek *siatka = nullptr;
    QPushButton *Button1 = nullptr; // "Wstaw"
    QPushButton *Button2 = nullptr; // "Zamknij"
    QPushButton *Button3 = nullptr; // "Dodaj kolumnę"
    QPushButton *Button4 = nullptr; // "Dodaj wiersz"
    QPushButton *Button5 = nullptr; // "Wczytaj z pliku CSV"
    QPushButton *Button6 = nullptr; // "Zapisz do pliku CSV"
    TFileDialog OpenDialog1, SaveDialog1;

    // True only after "Wstaw"; the wizards set it to false before showing.
    bool edytor_tabeli_zatwierdzony = false;
    // Cells that "Dodaj kolumnę" and "Dodaj wiersz" make receive "&nbsp;".
    bool nowe_komorki_z_nbsp = false;

    // The grid as the wizards address it: counts include the fixed row and
    // column; data cells are column c, row r, both from 1.
    int RowCount() const;
    int ColCount() const;
    QString Cells(int c, int r) const;
    void setCells(int c, int r, const QString &tekst);

    // The wizards' preparation: R data rows, C data columns numbered in the
    // fixed row, cells "&nbsp;" or empty; the accepted flag goes false.
    void przygotuj(int wiersze, int kolumny, bool nbsp);

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void StringGrid1ColRowMoved(bool kolumna, int z, int na);

private:
    void blad(const QString &tekst);
    TForm1 *okno_;
};
