// Form1, the main window "Marlune - <file>".
// The main window. It owns the components of the form under their design
// names (also their objectName), the per-tab state by tab index and the
// active-document values; handlers of every subsystem reach them through
// this class.
#pragma once

#include "Edytor.h"
#include "PasekPrzyciskow.h"
#include "PasekStanu.h"
#include "RejestrObslugi.h"
#include "StanKarty.h"
#include "TabelaUstawien.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>

class QAction;
class AkcjaPozycji;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QLineEdit;
class Dokumenty;
class Edycja;
namespace marlune {
class Polecenia;
class StanPowloki;
}

namespace marlune {
constexpr int MAKS_KART = 50;
}

// Settings of a common file dialog component; the dialog itself is shown
// through the file-dialog seam at the moment of use.
struct TFileDialog {
    QString Title;
    QString Filter;       // "Opis|*.a;*.b|Opis 2|*.c"
    int FilterIndex = 1;  // 1-based, as the filter lines are counted
    QString DefaultExt;   // ".html": added to a name typed without one
    QString InitialDir;
    QString FileName;
    QStringList Files;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // --- components -------------------------------------------------------
    QMenuBar *MainMenu1 = nullptr;
    PasekPrzyciskow *ToolBar1 = nullptr;
    QTabWidget *PageControl2 = nullptr;   // toolbar pages
    QTabWidget *PageControl1 = nullptr;   // documents
    QSplitter *Splitter1 = nullptr;       // documents | side panel
    QTabWidget *PageControl3 = nullptr;   // side panel
    QSplitter *Splitter3 = nullptr;       // middle band | validation list
    QListWidget *ListBox1 = nullptr;      // validation results
    QLabel *Image2 = nullptr;             // closes the validation list
    TStatusBar *StatusBar1 = nullptr;
    TSynEdit *SynEdit1 = nullptr;         // the designed editor of TabSheet1
    QWidget *TabSheet1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *TimerUakt = nullptr;

    // side panel
    QWidget *TabSheet11 = nullptr, *TabSheet13 = nullptr, *TabSheet14 = nullptr,
            *TabSheet12 = nullptr, *TabSheet2 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr,
              *ComboBox56 = nullptr;
    QTreeView *ShellTreeView1 = nullptr;
    QListWidget *FileListBox1 = nullptr;
    QLineEdit *ListFilterEdit1 = nullptr, *TreeFilterEdit1 = nullptr, *Edit1 = nullptr,
              *Edit2 = nullptr;
    QListWidget *ListBox9 = nullptr, *ListBox10 = nullptr, *ListBox2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *StaticText1 = nullptr,
           *StaticText2 = nullptr, *StaticText3 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    QTreeView *TreeView1 = nullptr;       // the code tree (side_panel/DrzewoKodu.h)
    // hidden helper lists
    QListWidget *ListBox3 = nullptr, *ListBox4 = nullptr, *ListBox5 = nullptr,
                *ListBox6 = nullptr, *ListBox7 = nullptr, *ListBox8 = nullptr;
    QLabel *Image1 = nullptr;

    TFileDialog OpenDialog1, SaveDialog1, SaveDialog2, OpenDialog2, OpenPictureDialog1;
    std::array<QColor, 16> ColorDialog1_CustomColors;

    // --- menus, pop-ups, buttons by component name --------------------------
    QAction *pozycja(const QString &nazwa) const { return pozycje_.value(nazwa); }
    QAction *pozycja_sciezki(const QString &sciezka) const { return sciezki_.value(sciezka); }
    QMenu *podmenu(const QString &nazwa) const { return podmenu_.value(nazwa); }
    QMenu *popup(const QString &nazwa) const { return popupy_.value(nazwa); }
    QToolButton *przycisk(const QString &nazwa) const { return przyciski_.value(nazwa); }
    // Enable or disable an item or a button by its component name; nothing
    // happens for a name the window does not have.
    void wlacz_pozycje(const char *nazwa, bool wlaczona) const;
    void wlacz_przycisk(const char *nazwa, bool wlaczony) const;
    // Hides the validation results together with their band below the
    // splitter, so the editor takes the whole height.
    void ukryj_wyniki_walidacji();
    const QStringList &sciezki_menu() const { return kolejnosc_sciezek_; }
    // Every handler name the menus, pop-ups and buttons refer to.
    QSet<QString> uzyte_obslugi() const;

    marlune::RejestrObslugi rejestr;
    // Runs a handler by name as a click of `nadawca` would, through the one
    // rule of commands (shell/Polecenia.h): at once, or once the command
    // running has ended; an item of a menu, on the tab the menu was opened
    // on (Polecenia::z_menu). False when nothing is bound to the name.
    bool uruchom(const QString &obsluga, QObject *nadawca = nullptr);
    // The same as a step of the command running (a neighbour's refresh, a
    // routine of the start-up): at once, never held back.
    bool uruchom_wewnatrz(const QString &obsluga, QObject *nadawca = nullptr);
    // Fires a menu item as a step of the command running; nothing for null.
    void wyzwol_wewnatrz(QAction *pozycja);
    // One command at a time (shell/Polecenia.h).
    marlune::Polecenia *polecenia = nullptr;

    // --- active document and per-tab state ---------------------------------
    // By tab index; the state itself is held by each tab's page
    // (shell/StanKarty.h), so it moves and goes with its tab.
    marlune::PoleKart<QString, &marlune::StanKarty::sciezka> sciezki_kart{PageControl1};
    marlune::PoleKart<QString, &marlune::StanKarty::kodowanie> kodowanie_kart{PageControl1};
    marlune::PoleKart<QString, &marlune::StanKarty::jezyk> jezyk_kart{PageControl1};
    marlune::PoleKart<bool, &marlune::StanKarty::tylko_do_odczytu> tylko_do_odczytu_kart{PageControl1};

    QString biezacy_plik = QStringLiteral("Bez nazwy");
    QString rodzaj_dokumentu = QStringLiteral("HTML");
    int tryb_xhtml = 0;
    int tryb_html5 = 0;
    QString zamkniecie_znacznika_pustego;

    int kursor_x = 0, kursor_y = 0;
    int pozycja_przewijania_poziomo = 0, pozycja_przewijania_pionowo = 0;
    int odpowiedz_komunikatu = 0;
    bool plik_z_wiersza_polecen = false;
    bool zamykanie_programu = false;
    bool walidacja_postawila_znacznik = false; // set by the first validation mark of the run
    QPointer<QObject> nadawca_pomocy;
    // Which window opened the font chooser (22, 35, 57), css/Unit36.h.
    quint8 wywolujacy_wybor_czcionek = 0;

    // State of the documents subsystem (documents/Dokumenty.h).
    Dokumenty *dokumenty = nullptr;
    Edycja *edycja = nullptr;             // editing commands and search

    // The settings in memory, loaded at start-up (shell/Start.h).
    marlune::StanUstawien ustawienia;
    // The rest of the shell's run-time state (shell/Start.h).
    marlune::StanPowloki *powloka = nullptr;

    // Action trail: 20 short texts, newest first.
    std::array<QString, 20> slad_polecen;
    void slad(const QString &id);            // shifts and stores
    void slad_gdy_inny(const QString &id);   // only when the newest differs

    // The editor of the active page (first control of the page), or null.
    TSynEdit *aktywny_edytor() const;
    TSynEdit *edytor_karty(int indeks) const;
    // Sets a document tab's caption; its editor takes the caption as its
    // name for a screen reader. Every caption of PageControl1 is set here.
    void ustaw_podpis_karty(int indeks, const QString &podpis);
    // Names the page's editor after its tab's caption (a new page's).
    void nazwij_edytor_karty(int indeks) const;

signals:
    // A document tab's caption was set (ustaw_podpis_karty).
    void podpis_karty_ustawiony(int indeks);

private:
    void zbuduj_formularz();
    void zbuduj_menu();
    void zbuduj_paski();
    void zbuduj_popupy();
    void zbuduj_panel_boczny();
    void podlacz(AkcjaPozycji *a, const QString &obsluga);

    QHash<QString, QAction *> pozycje_;
    QHash<QString, QAction *> sciezki_;
    QHash<QString, QMenu *> podmenu_;
    QHash<QString, QMenu *> popupy_;
    QHash<QString, QToolButton *> przyciski_;
    QStringList kolejnosc_sciezek_;
};

// Registers the handlers of every subsystem; called once by TForm1.
void zarejestruj_podsystemy(TForm1 &okno);
