// Form18, "Skróty klawiaturowe".
// "Skróty klawiaturowe": any command of the main menu chosen level by level,
// a new key combination captured from the keyboard, checked against the
// whole menu (one key, one command), assigned and stored; and the standard
// set restored. Items are known by their index paths (`sciezka`), which are
// also the value names of the shortcut store.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

namespace marlune {

// A caption of the third list: every "&&" read as "&".
QString podpis_bez_podwojnych_ampersandow(QString podpis);

// What the lists show for an item: recent-file slots as "Plik 1" .. "Plik
// 10", session slots as "Sesja 1" .. "Sesja 20", other third-level items
// with "&&" read as "&", the rest by caption.
QString nazwa_pozycji_na_liscie(const TForm1 &okno, const QString &sciezka);

// The items one level below a path ("" for the top level: "0" .. "10"),
// in menu order, separators and hidden items included.
QStringList sciezki_podrzedne(const TForm1 &okno, const QString &sciezka);

// The shortcut number of a combination pressed on the keyboard; 0 for a
// modifier alone and for keys without a name.
quint16 skrot_z_klawiszy(int klawisz, Qt::KeyboardModifiers modyfikatory);

// A combination that typing needs: a letter, digit or the space bar without
// Ctrl, Alt or Meta, or Enter, Tab or BkSp alone.
bool skrot_do_pisania(quint16 skrot);

// The first item (depth first, in menu order) other than `edytowana` whose
// shortcut reads `tekst`. `zapisany` gives the stored value of an item the
// start-up has not loaded (a hidden third-level item and what lies below
// it), which counts as well.
std::optional<QString> konflikt_skrotu(const TForm1 &okno, const QString &tekst,
                                       const QString &edytowana,
                                       const std::function<QString(const QString &)> &zapisany);

// The message naming the item that holds a combination already.
QString komunikat_konfliktu(const TForm1 &okno, const QString &sciezka);

inline const QString tekst_czekania_na_klawisz = QStringLiteral("Naciśnij klawisz(e)");

} // namespace marlune

class TForm18 : public QDialog {
    Q_OBJECT
public:
    explicit TForm18(TForm1 &okno);
    ~TForm18() override;

    QPushButton *Button1 = nullptr; // "Zamknij"
    QPushButton *Button2 = nullptr; // "Wybierz skrót" / "Przypisz wybrany skrót"
    QPushButton *Button3 = nullptr; // "Przywróć standardowe"
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr,
              *ComboBox4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;

    bool przechwytywanie_skrotu = false;

    void FormShow();
    void ComboBoxChange(int lista); // 1 .. 4
    void FormKeyDown(QKeyEvent *zdarzenie);
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The path the lists choose (empty when only a top-level menu or
    // nothing is chosen).
    QString wybrana_sciezka() const;

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    void closeEvent(QCloseEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QComboBox *lista(int nr) const;
    void wlacz_przechwytywanie(bool wlacz);
    void blad_zapisu(int kod);

    TForm1 &okno_;
};
