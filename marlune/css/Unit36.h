// Form36, "Wybór czcionek".
// The font-family chooser: an ordered CSS font-family list composed from
// the installed fonts, the generic families and the four stacks, written
// into the font field of the window that opened it (the number in
// TForm1::wywolujacy_wybor_czcionek: 22 the side panel's "Style CSS" tab,
// 35 the text formatting dialog, 57 the CSS style wizard). One instance for
// the run: the chosen list stays from one opening to the next.
#pragma once

#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStringListModel;
class TForm1;

namespace marlune {
class ListaUporzadkowana;
}

class TForm36 : public QDialog {
    Q_OBJECT
public:
    explicit TForm36(TForm1 &okno);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Dodaj"
    QLabel *Label2 = nullptr;
    marlune::ListaUporzadkowana *lista = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label3 = nullptr;       // preview
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Zamknij"

    void FormShow();
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void Button1Click();
    void Button2Click();
    void uaktualnij_przyciski_czcionek();

    const QStringList &czcionki_ekranowe() const { return czcionki_; }
    QStringList wybrane() const;

    void done(int wynik) override;

private:
    void FormClose();
    bool znana_czcionka(const QString &nazwa) const;

    TForm1 &okno_;
    QStringList czcionki_;
    QSet<QString> klucze_czcionek_; // ASCII upper case, for the preview
    QStringListModel *model_ = nullptr;
};

namespace marlune {

// The generic families in their order.
const QStringList &rodziny_ogolne();
// Installed family names as the chooser lists them: Qt's " [foundry]"
// suffix removed, each name once, in the given order.
QStringList nazwy_czcionek(const QStringList &rodziny);
// The combo box's items: the stacks (bare names), the generic families,
// then the installed names.
QStringList pozycje_wyboru_czcionek(const QStringList &czcionki);
// ASCII upper case, as the preview compares names.
QString wielkie_ascii(const QString &tekst);
// What "Dodaj" takes from the typed text: the comma-separated names,
// trimmed, empty ones left out.
QStringList nazwy_do_dodania(const QString &tekst);
// The font-family value: entries joined by ",", a name with a blank between
// apostrophes (one already between quotes as it stands).
QString lista_rodzin_css(const QStringList &wpisy);
bool jest_rodzina_ogolna(const QString &nazwa);

// Opens the chooser for the window numbered `wywolujacy` (22, 35, 57).
void pokaz_wybor_czcionek(TForm1 &okno, quint8 wywolujacy);
// Registers dialog 36 with the window's dialog registry.
void zarejestruj_wybor_czcionek(TForm1 &okno);

} // namespace marlune
