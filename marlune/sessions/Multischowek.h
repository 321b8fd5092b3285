// The multi-clipboard: up to 50 snippets in the side panel's list
// "Multischowek" (ListBox2, the only copy in memory), kept in the settings
// store under "Wstawki". Every change of the list is one all-or-nothing
// commit of the store: the list in memory changes only after it, so list
// and store never disagree.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

class TForm1;
class TForm55;

namespace marlune {

inline constexpr int MAKS_DLUGOSC_WSTAWKI = 1024; // characters

QString komunikat_limitu_wstawek();
QString komunikat_dlugosci_wstawki();
// For the store form in use; the system's text of `kod` for the portable file.
QString komunikat_bledu_zapisu_wstawek(int kod);

// The first 1024 characters (code points; a pair is never split).
QString skroc_wstawke(const QString &tekst);

} // namespace marlune

class Multischowek : public QObject {
    Q_OBJECT
public:
    explicit Multischowek(TForm1 &okno);
    TForm1 &okno;

    TForm55 *Form55();
    QStringList wstawki() const;
    // Row of the selected snippet, -1 when none.
    int wybrana() const;

    void ListBox2MouseDown(Qt::MouseButton przycisk, const QPoint &punkt);
    void ListBox2DblClick(QObject *nadawca);
    void MenuItem726Click(QObject *nadawca); // "Wklej do pliku"
    void MenuItem686Click(QObject *nadawca); // "Utwórz nową wstawkę"
    void MenuItem724Click(QObject *nadawca); // "Edytuj wstawkę"
    void MenuItem725Click(QObject *nadawca); // "Usuń wstawkę"
    void MenuItem732Click(QObject *nadawca); // "Usuń wszystkie wstawki"
    void MenuItem729Click(QObject *nadawca); // "Edycja" > "Kopiuj do multischowka"
    void MenuItem730Click(QObject *nadawca); // the same in the editor's pop-up

    // An addition or edit: values "0" .. count-1 in one commit, then the
    // list shows `nowe`. A deletion: all 50 values in one commit, then the
    // list is read back from the store. On failure the message (owned by
    // `wlasciciel`), and the list stays as it was. True on success.
    bool zapisz_liste(const QStringList &nowe, QObject *wlasciciel = nullptr);
    bool zapisz_po_usunieciu(const QStringList &nowe);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void wklej(QObject *nadawca);
    void kopiuj_zaznaczenie();
    void pokaz_liste(const QStringList &lista);
    void zglos_blad_zapisu(int kod, QObject *wlasciciel);
};

Multischowek &multischowek(TForm1 &okno);
void zarejestruj_multischowek(TForm1 &okno);
