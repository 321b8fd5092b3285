// Form3, "Ustawienia edytora".
// "Ustawienia edytora": every editor setting on six pages, a preview of the
// editing area, the syntax colours, edit-style files and the six preview
// browsers. Nothing is stored or put into effect before "Zastosuj", which
// writes every value in one commit of the settings store and applies them
// to the window and to every open editor without touching a document.
#pragma once

#include "shell/SkladniaKolory.h"
#include "shell/TabelaUstawien.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TColorBox;
class TForm1;
class TSynEdit;

namespace marlune {

// The font sizes and tab widths the dialog offers.
QStringList rozmiary_czcionki_do_wyboru();
QStringList szerokosci_tabulatora_do_wyboru();

// What the two toolbar boxes show for a stored "Paski narzędziowe" text
// (toolbar, quick-edit bar), and the text the two boxes give.
std::pair<bool, bool> paski_z_ustawienia(const QString &paski);
QString ustawienie_paskow(bool pasek_narzedziowy, bool pasek_szybkiej_edycji);

// Yes/no settings: a ticked box gives "1"; a clear box gives "0" only where
// the setting was "1" (another text is kept).
QString ustawienie_pola_wyboru(const QString &dotychczasowe, bool zaznaczone);

// The sample text of the preview.
QString tekst_podgladu();

} // namespace marlune

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(TForm1 &okno);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet5 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr,
            *TabSheet4 = nullptr, *TabSheet6 = nullptr;
    // Check boxes by their design number (1 .. 30; 14 .. 17 are the style
    // boxes of the syntax page); null where the design has none.
    std::array<QCheckBox *, 31> CheckBox{};
    QComboBox *ComboBox1 = nullptr; // font
    QComboBox *ComboBox2 = nullptr; // size
    QComboBox *ComboBox3 = nullptr; // tab width
    TColorBox *ColorBox1 = nullptr, *ColorBox4 = nullptr, *ColorBox5 = nullptr, *ColorBox6 = nullptr,
              *ColorBox7 = nullptr, *ColorBox8 = nullptr, *ColorBox9 = nullptr;
    TSynEdit *SynEdit1 = nullptr;   // preview
    QListWidget *ListBox1 = nullptr; // languages
    QListWidget *ListBox2 = nullptr; // elements
    QPushButton *BitBtn1 = nullptr;  // "Wczytaj"
    QPushButton *BitBtn2 = nullptr;  // "Zapisz"
    std::array<QLineEdit *, 6> FileNameEdit{};
    std::array<QToolButton *, 6> przyciski_przegladarek{};
    std::array<QLabel *, 6> etykiety_przegladarek{};
    QPushButton *Button1 = nullptr;  // "Zastosuj"
    QPushButton *Button2 = nullptr;  // "Zamknij"

    // The syntax colours the dialog shows; the window's table takes them at
    // "Zastosuj".
    marlune::TablicaKolorowSkladni tablica{};
    bool zmiany_stylu_aktywne = false;

    void FormShow();
    void Button1Click(); // "Zastosuj"
    void Button2Click(); // "Zamknij"
    void BitBtn1Click(); // "Wczytaj"
    void BitBtn2Click(); // "Zapisz"
    void ListBox1Click();
    void ListBox2Click();
    void ustaw_kolory_podgladu();
    void wybierz_przegladarke(int nr); // 0 .. 5

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void zbuduj_ogolne();
    void zbuduj_edycje();
    void zbuduj_obszar();
    void zbuduj_skladnie();
    void zbuduj_style();
    void zbuduj_przegladarki();
    QCheckBox *pole(int nr, const QString &podpis, QWidget *strona);
    void pokaz_element();
    void styl_zmieniony();
    void ustaw_podglad_czcionki();
    void wybierz_czcionke(const QString &nazwa);
    void wczytaj_tablice();
    int jezyk() const;
    int element() const;
    QString folder_stylow() const;

    TForm1 &okno_;
};
