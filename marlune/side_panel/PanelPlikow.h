// The side panel's "Pliki" tab: the root and filter choosers, the folder
// tree, the file list with its pop-up menu, the commands on a chosen file
// and the insertion of its address. Its run-time state is one PanelPlikow
// per main window; what the shell keeps between runs (folder, root, the
// filter table) stays in StanPowloki.
#pragma once

#include <QHash>
#include <QIcon>
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QString>

class QTreeView;
class QMimeData;
class TForm1;
class TSynEdit;

namespace pliki_panelu {
class ModelFolderow;
}

class PanelPlikow : public QObject {
    Q_OBJECT
public:
    explicit PanelPlikow(TForm1 &okno);
    ~PanelPlikow() override;

    TForm1 &okno;

    // --- roots, filter and folder tree ---------------------------------------
    // The root chooser's change. The About window (Form2) as sender marks the
    // start-up: only the tree is rebuilt. Any other sender also clears the
    // selection, points the list at the root and applies the filter.
    void ComboBox1Change(QObject *nadawca);
    // The filter chooser's change: the list shows the folder's files that
    // match; the choice is stored once the start-up has restored the tab.
    void ComboBox2Change(QObject *nadawca);
    // The selected folder changed (also when code selects one).
    void ShellTreeView1Change();
    // "Odśwież listę": the tree and the list reread from the disk, the chosen
    // folder chosen again. Failures are swallowed.
    void MenuItem677Click(QObject *nadawca);
    // Selects the folder that `sciezka` names, expanding the folders on the
    // way (only they are read, so a folder that links to itself costs one
    // level per step). An absolute path starts at the volume that holds it;
    // a relative one at the first shown folder of its first name. True when
    // the last folder was found; a missing one leaves the last folder found
    // selected.
    bool SelectNode(QTreeView *drzewo, const QString &sciezka, const QString &separator);

    // The root folder with a trailing "/" (empty for the volumes).
    QString sciezka_korzenia() const;
    // The folder a node stands for.
    QString sciezka_wezla(const QModelIndex &wezel) const;
    QModelIndex wybrany_wezel() const;
    // The folder the list shows; empty when it shows none.
    QString folder_listy() const { return folder_listy_; }
    // The chosen file's full path; empty when no file is chosen.
    QString wybrany_plik() const;

    // --- the file list's menu --------------------------------------------------
    // Sets the menu for the chosen file: which commands show, the insert
    // items' captions and pictures.
    void przygotuj_menu_listy();
    // On the folder tree only "Odśwież listę" is offered.
    void przygotuj_menu_drzewa();
    // The read-only item's caption for the chosen file.
    void PM_PlikiPoleWyboruFolderowIPlikowPopup();
    // The hint of a list row: its name when it does not fit, else empty.
    QString podpowiedz_wiersza(int wiersz) const;

    // --- commands on the chosen file ----------------------------------------
    void FileListBox1DblClick();   // also "Otwórz plik" and a drop on an editor
    void MenuItem678Click();       // "Zmień nazwę pliku"
    void MenuItem744Click();       // "Usuń plik"
    void MenuItem978Click();       // read-only attribute
    void MenuItem689Click();       // first insert item
    void MenuItem721Click();       // second insert item

    // Drags from this window's file list carry this format, with the
    // window's own mark as data; editors take nothing else for it.
    static QString format_przeciagania();
    QByteArray znak_okna() const;
    QMimeData *dane_przeciagania() const;
    // Editors of every tab accept a drag from the list and open its file.
    void przyjmuj_przeciagane(TSynEdit *e);

    // Pictures of the image list by index, and a file's icon by its name
    // (the file is never read), both cached.
    QIcon obrazek(int indeks);
    QIcon ikona_pliku(const QString &nazwa);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void zbuduj_woluminy();
    void zbuduj_korzen(const QString &folder);
    void wczytaj(const QModelIndex &wezel);
    void wypisz_pliki(bool wymus);
    void pokaz_menu(QWidget *nad, const QPoint &globalnie);
    bool wybierz_wezel_sciezki(QTreeView *drzewo, QModelIndex wezel, QString reszta, const QString &separator);
    void zmiana_wezla();

    pliki_panelu::ModelFolderow *model_ = nullptr;
    QString korzen_; // empty while the tree lists the volumes ("Dyski")
    QString folder_listy_;
    QString maska_ = QStringLiteral("*.*");
    QString wypisany_folder_, wypisana_maska_;
    bool wypisane_ = false;
    int wstrzymaj_zmiane_ = 0;
    QPersistentModelIndex ostatni_wezel_;
    QPoint poczatek_przeciagania_;
    bool moze_przeciagac_ = false;
    QHash<QString, QIcon> ikony_plikow_;
    QHash<int, QIcon> obrazki_;
};

PanelPlikow &panel_plikow(TForm1 &okno);
// Registers the tab's handlers and makes its state.
void zarejestruj_panel_plikow(TForm1 &okno);

// The path selection of the tab's folder tree, for the shell's start-up and
// the sessions (see PanelPlikow::SelectNode).
bool SelectNode(TForm1 &okno, QTreeView *drzewo, const QString &sciezka, const QString &separator);
