// An ordered list with its buttons beside it: remove, clear (asking first
// when two or more entries would go), up and down. The form wizard keeps
// its element lines in one, the font chooser its chosen names. Whenever the
// list holds entries one of them is selected; every operation keeps it so.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace marlune {

struct NazwyListy {
    const char *lista;
    const char *usun;
    const char *wyczysc;
    const char *w_gore;
    const char *w_dol;
    QString podpis;            // accessible name of the list
    QString pytanie_czyszczenia;
};

class ListaUporzadkowana : public QWidget {
    Q_OBJECT
public:
    ListaUporzadkowana(QWidget *rodzic, const NazwyListy &nazwy);

    QListWidget *lista = nullptr;
    QPushButton *Usun = nullptr, *Wyczysc = nullptr, *WGore = nullptr, *WDol = nullptr;

    // A button of the owner put above the list's own ones; with `gdy_niepusta`
    // it is enabled exactly when the list holds an entry.
    void dodaj_przycisk(QPushButton *przycisk, bool gdy_niepusta, int miejsce = -1);

    QStringList pozycje() const;
    int liczba() const;
    int wybrany() const;
    void dopisz(const QString &tekst);               // appends and selects it
    void zamien_wybrany(const QString &tekst);       // replaces the selected entry
    void usun_wybrany();
    // Asks at two or more entries; false when the answer was No.
    bool wyczysc();
    void w_gore();
    void w_dol();
    void wyczysc_bez_pytania();

    // The button rule: remove and clear with entries, up above the first,
    // down above the last. Emits przyciski_uaktualnione for the owner's own.
    void uaktualnij_przyciski();

signals:
    void przyciski_uaktualnione();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void zaznacz(int indeks);
    QVBoxLayout *kolumna_ = nullptr;
    QList<QPushButton *> gdy_niepusta_;
    QString pytanie_;
    int ostatnia_pozycja_pod_mysza_ = -1;
};

// The tooltip text of a list entry: shown as it stands, never as markup.
QString podpowiedz_pozycji(const QString &tekst);

} // namespace marlune
