/*
 * Runs the side panel's folder tree and file list: it reads folders on demand, lists the files
 * that pass the chosen mask, and offers a context menu and dragging of a file onto an editor. A
 * choice in the tree or in ComboBox1 ends in ShellTreeView1Change, which sets the listed folder
 * and calls ComboBox2Change, which in turn picks the mask and fills the list. An empty korzen_
 * means the tree shows volumes; otherwise it shows one root folder. While wstrzymaj_zmiane_ is
 * above zero, selection changes made by the code are not reported.
 */
#include "PanelPlikow.h"

#include "PlikiPanelu.h"
#include "documents/Dokumenty.h"
#include "html/Wstawianie.h"
#include "shell/RejestrOkien.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileInfo>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <unistd.h>

using namespace pliki_panelu;

namespace pliki_panelu {

// Folders are read when they are first expanded, never before: the tree
// holds only what the user (or a path selection) opened.
class ModelFolderow : public QStandardItemModel {
public:
    // The picture's number is stored beside the icon, so that expanding a node can tell plain
    // folders from volumes.
    enum Rola { SCIEZKA = Qt::UserRole + 1, ZALADOWANY, OBRAZEK };

    explicit ModelFolderow(PanelPlikow *panel) : QStandardItemModel(panel), panel_(panel) {}

    QStandardItem *nowy_wezel(const QString &tekst, const QString &sciezka, int obrazek)
    {
        auto *w = new QStandardItem(tekst);
        w->setEditable(false);
        w->setData(sciezka, SCIEZKA);
        // A new node counts as unread, which makes the model claim children for it until wczytaj
        // has looked.
        w->setData(false, ZALADOWANY);
        ustaw_obrazek(w, obrazek);
        return w;
    }
    void ustaw_obrazek(QStandardItem *w, int obrazek)
    {
        w->setData(obrazek, OBRAZEK);
        w->setIcon(panel_->obrazek(obrazek));
    }

    // An unread folder says it has children so that it can be expanded without touching the disk.
    // After reading, the real rows decide, and a folder without subfolders loses its expander.
    bool hasChildren(const QModelIndex &rodzic) const override
    {
        if (rodzic.isValid() && !rodzic.data(ZALADOWANY).toBool())
            return true;
        return QStandardItemModel::hasChildren(rodzic);
    }
    bool canFetchMore(const QModelIndex &rodzic) const override
    {
        return rodzic.isValid() && !rodzic.data(ZALADOWANY).toBool();
    }
    void fetchMore(const QModelIndex &rodzic) override { wczytaj(rodzic); }

    // Reads one level of subfolders, once per node. It is reached from the view's fetchMore, from
    // expanding and from choosing a node, so repeated calls must do nothing.
    void wczytaj(const QModelIndex &rodzic)
    {
        QStandardItem *w = itemFromIndex(rodzic);
        if (!w || w->data(ZALADOWANY).toBool())
            return;
        // Marked before the rows are added: adding them notifies the view, which may ask again,
        // and an empty folder also has to count as read.
        w->setData(true, ZALADOWANY);
        const QString folder = w->data(SCIEZKA).toString();
        QList<QStandardItem *> dzieci;
        for (const QString &n : podfoldery(folder))
            dzieci << nowy_wezel(n, w_folderze(folder, n), OBRAZEK_FOLDER);
        // All rows go in with one call, so the view is told once and not for each subfolder.
        if (!dzieci.isEmpty())
            w->appendRows(dzieci);
    }

private:
    PanelPlikow *panel_;
};

} // namespace pliki_panelu

namespace {

const QString DYSKI = QStringLiteral("Dyski");
// Compared with the text of ComboBox1. Any text other than these two names shows the volumes.
const QString PULPIT = QStringLiteral("Pulpit");
const QString DOKUMENTY = QStringLiteral("Dokumenty");
const QString WSZYSTKIE_PLIKI = QStringLiteral("Wszystkie pliki (*.*)");
const QString MENU_PLIKOW = QStringLiteral("PM_PlikiPoleWyboruFolderowIPlikow");

// An empty path stays empty: it stands for "no root folder" and must not turn into "/".
QString z_ukosnikiem(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString bez_ukosnika(QString folder)
{
    // A lone "/" is kept, as it is the root of the file system; "/home//" becomes "/home".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The file list's rows: the file's icon, then its name, which is drawn
// also when the theme has no icon for it.
class WierszPliku : public QStyledItemDelegate {
public:
    WierszPliku(PanelPlikow &panel, QObject *rodzic) : QStyledItemDelegate(rodzic), panel_(panel) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        QStyleOptionViewItem o = opcje;
        initStyleOption(&o, indeks);
        const QString nazwa = o.text;
        // The style draws just the background, selection and focus. With the text and icon left
        // in, they would appear twice, at the style's own positions.
        o.text.clear();
        o.icon = QIcon();
        const QWidget *w = o.widget;
        QStyle *styl = w ? w->style() : QApplication::style();
        styl->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const QRect r = o.rect;
        const QIcon ikona = panel_.ikona_pliku(nazwa);
        // The icon takes 16 pixels from 2 on and is centred: in a row 24 high it starts 4 pixels
        // down. The text starts at 20, whether there is an icon or not.
        if (!ikona.isNull())
            ikona.paint(p, QRect(r.left() + 2, r.top() + (r.height() - 16) / 2, 16, 16));
        const bool wybrany = o.state & QStyle::State_Selected;
        const QPalette::ColorGroup grupa = o.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        p->save();
        p->setPen(o.palette.color(grupa, wybrany ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(o.font);
        p->drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, nazwa);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        const QFontMetrics miara(opcje.font);
        // The 20 pixels on the left match the indent used in paint; the height is at least 18 so
        // that the 16-pixel icon fits.
        return {20 + miara.horizontalAdvance(indeks.data().toString()) + 4, std::max(18, miara.height() + 2)};
    }

private:
    PanelPlikow &panel_;
};

} // namespace

// --- state ---------------------------------------------------------------------------------

PanelPlikow::PanelPlikow(TForm1 &o) : QObject(&o), okno(o)
{
    // panel_plikow finds the panel by this name.
    setObjectName(QStringLiteral("PanelPlikow"));
    model_ = new ModelFolderow(this);

    QTreeView *drzewo = okno.ShellTreeView1;
    // The model has to be set before selectionModel() is used below, because setModel gives the
    // view a new selection model.
    drzewo->setModel(model_);
    drzewo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    drzewo->setSelectionMode(QAbstractItemView::SingleSelection);
    drzewo->setUniformRowHeights(true);
    drzewo->setMinimumHeight(100);
    // The chosen folder stays marked while the focus is elsewhere.
    QPalette paleta = drzewo->palette();
    paleta.setColor(QPalette::Inactive, QPalette::Highlight, paleta.color(QPalette::Active, QPalette::Highlight));
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    paleta.color(QPalette::Active, QPalette::HighlightedText));
    drzewo->setPalette(paleta);
    // The selection is the one signal for mouse, keyboard and code alike; zmiana_wezla sorts out
    // the changes that code makes.
    connect(drzewo->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { zmiana_wezla(); });
    auto obraz_folderu = [this](const QModelIndex &i, bool rozwiniety) {
        QStandardItem *w = model_->itemFromIndex(i);
        if (!w)
            return;
        const int obrazek = w->data(ModelFolderow::OBRAZEK).toInt();
        // Only the two folder pictures are swapped. A volume keeps its drive picture when it
        // opens.
        if (obrazek == OBRAZEK_FOLDER || obrazek == OBRAZEK_FOLDER_OTWARTY)
            model_->ustaw_obrazek(w, rozwiniety ? OBRAZEK_FOLDER_OTWARTY : OBRAZEK_FOLDER);
    };
    connect(drzewo, &QTreeView::expanded, this, [this, obraz_folderu](const QModelIndex &i) {
        // Does nothing for a folder that has already been read.
        model_->wczytaj(i);
        obraz_folderu(i, true);
    });
    connect(drzewo, &QTreeView::collapsed, this, [obraz_folderu](const QModelIndex &i) { obraz_folderu(i, false); });
    drzewo->installEventFilter(this);
    // The view itself receives the keys and its viewport the mouse and drag events, so the filter
    // sits on both; the list below is treated alike.
    drzewo->viewport()->installEventFilter(this);

    QListWidget *lista = okno.FileListBox1;
    lista->setUniformItemSizes(true);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setItemDelegate(new WierszPliku(*this, lista));
    lista->setMinimumHeight(100);
    lista->setMouseTracking(true);
    lista->installEventFilter(this);
    lista->viewport()->installEventFilter(this);
    // Opening a file is a command: it passes the rule of commands.
    connect(lista, &QListWidget::itemDoubleClicked, this,
            [this] { okno.uruchom(QStringLiteral("FileListBox1DblClick"), okno.FileListBox1); });

    okno.ComboBox1->setEditable(false);
    okno.ComboBox2->setEditable(false);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // ComboBox2Change can set the index without calling itself.
    connect(okno.ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(okno.ComboBox1); });
    connect(okno.ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(okno.ComboBox2); });

    if (QMenu *m = okno.popup(MENU_PLIKOW))
        connect(m, &QMenu::aboutToShow, this, [this] { PM_PlikiPoleWyboruFolderowIPlikowPopup(); });

    if (okno.SynEdit1)
        przyjmuj_przeciagane(okno.SynEdit1);
    // Editors created later are hooked up as they appear; the first one already exists and is
    // handled above.
    if (okno.dokumenty)
        connect(okno.dokumenty, &Dokumenty::nowy_edytor, this,
                [this](TSynEdit *e, TSynEdit *) { przyjmuj_przeciagane(e); });
}

PanelPlikow::~PanelPlikow() = default;

PanelPlikow &panel_plikow(TForm1 &okno)
{
    // The first call creates the panel with the window as its parent, later calls return the same
    // one, and the window deletes it.
    if (auto *p = okno.findChild<PanelPlikow *>(QStringLiteral("PanelPlikow"), Qt::FindDirectChildrenOnly))
        return *p;
    return *new PanelPlikow(okno);
}

// Looks a picture up in the theme first and then in the style's standard icons, and remembers the
// result. A number that is not in the table gives an empty icon, which is remembered as well.
QIcon PanelPlikow::obrazek(int indeks)
{
    const auto i = obrazki_.constFind(indeks);
    if (i != obrazki_.cend())
        return *i;
    struct Wzor {
        int indeks;
        const char *nazwa;
        QStyle::StandardPixmap zastepczy;
    };
    static const Wzor wzory[] = {
        {OBRAZEK_ODSYLACZ, "insert-link", QStyle::SP_FileLinkIcon},
        {OBRAZEK_OBRAZEK, "insert-image", QStyle::SP_FileIcon},
        {OBRAZEK_EMBED, "applications-multimedia", QStyle::SP_MediaPlay},
        {OBRAZEK_AUDIO, "audio-x-generic", QStyle::SP_MediaVolume},
        {OBRAZEK_WIDEO, "video-x-generic", QStyle::SP_MediaPlay},
        {OBRAZEK_FLASH, "application-x-shockwave-flash", QStyle::SP_MediaPlay},
        {OBRAZEK_DODAJ_ODCZYT, "object-locked", QStyle::SP_FileIcon},
        {OBRAZEK_ARKUSZ, "text-css", QStyle::SP_FileIcon},
        {OBRAZEK_USUN_ODCZYT, "object-unlocked", QStyle::SP_FileIcon},
        {OBRAZEK_DYSK, "drive-harddisk", QStyle::SP_DriveHDIcon},
        {OBRAZEK_CD, "drive-optical", QStyle::SP_DriveCDIcon},
        {OBRAZEK_SIEC, "folder-remote", QStyle::SP_DriveNetIcon},
        {OBRAZEK_RAM, "media-flash", QStyle::SP_DriveHDIcon},
        {OBRAZEK_WYMIENNY, "drive-removable-media", QStyle::SP_DriveFDIcon},
        {OBRAZEK_FOLDER, "folder", QStyle::SP_DirClosedIcon},
        {OBRAZEK_FOLDER_OTWARTY, "folder-open", QStyle::SP_DirOpenIcon},
    };
    QIcon ikona;
    for (const Wzor &w : wzory)
        if (w.indeks == indeks) {
            ikona = QIcon::fromTheme(QString::fromLatin1(w.nazwa));
            if (ikona.isNull())
                ikona = QApplication::style()->standardIcon(w.zastepczy);
        }
    obrazki_.insert(indeks, ikona);
    return ikona;
}

QIcon PanelPlikow::ikona_pliku(const QString &nazwa)
{
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    // The key is the last extension in lower case, so "FOTO.JPG" and "a.jpg" share ".jpg" and the
    // type is looked up once.
    const QString klucz = kropka < 0 ? QString() : nazwa.mid(kropka).toLower();
    const auto i = ikony_plikow_.constFind(klucz);
    if (i != ikony_plikow_.cend())
        return *i;
    // By the name alone: the file is never opened for its icon.
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(nazwa, QMimeDatabase::MatchExtension);
    QIcon ikona = QIcon::fromTheme(typ.iconName());
    // The icon may still be null after this; WierszPliku then draws the name alone.
    if (ikona.isNull())
        ikona = QIcon::fromTheme(typ.genericIconName());
    ikony_plikow_.insert(klucz, ikona);
    return ikona;
}

// --- tree ------------------------------------------------------------------------------------

QString PanelPlikow::sciezka_korzenia() const
{
    // The length of this path is what gets cut off to make a path relative, so it must end in a
    // slash: "/home/u/" is cut from "/home/u/www" and leaves "www".
    return z_ukosnikiem(korzen_);
}

QString PanelPlikow::sciezka_wezla(const QModelIndex &wezel) const
{
    return wezel.data(ModelFolderow::SCIEZKA).toString();
}

QModelIndex PanelPlikow::wybrany_wezel() const
{
    const QItemSelectionModel *s = okno.ShellTreeView1->selectionModel();
    // Goes by the selection, not by the current index, which can remain after the selection is
    // cleared. Nothing selected gives an invalid index.
    return s ? s->selectedIndexes().value(0) : QModelIndex();
}

void PanelPlikow::zbuduj_woluminy()
{
    // An empty root is the sign of the volume view, which the other methods test.
    korzen_.clear();
    model_->clear();
    for (const Wolumin &w : woluminy())
        model_->appendRow(model_->nowy_wezel(w.punkt_montowania, w.punkt_montowania, w.obrazek));
    okno.ShellTreeView1->collapseAll();
}

void PanelPlikow::zbuduj_korzen(const QString &folder)
{
    const QString f = bez_ukosnika(folder);
    // Tested before anything changes, so a failure leaves the old root and tree in place. Callers
    // catch the exception and fall back to the volumes.
    if (f.isEmpty() || !QFileInfo(f).isDir())
        throw std::runtime_error("no root folder");
    korzen_ = f;
    model_->clear();
    QStandardItem *gora = model_->nowy_wezel(f, f, OBRAZEK_FOLDER);
    model_->appendRow(gora);
    // The subfolders are read before expanding, so the root opens with its rows present.
    model_->wczytaj(gora->index());
    okno.ShellTreeView1->expand(gora->index());
}

void PanelPlikow::wczytaj(const QModelIndex &wezel)
{
    model_->wczytaj(wezel);
}

void PanelPlikow::zmiana_wezla()
{
    // The code that raised the counter updates the list itself once the tree is in its final
    // state.
    if (wstrzymaj_zmiane_)
        return;
    const QModelIndex n = wybrany_wezel();
    if (n.isValid()) {
        // The tree opens the folder that is chosen.
        wczytaj(n);
        okno.ShellTreeView1->expand(n);
    }
    ShellTreeView1Change();
}

// Rebuilds the tree for the chosen root, drops the selection and lists the files of the root
// itself. The volume view has no such folder, so its list is empty.
void PanelPlikow::ComboBox1Change(QObject *nadawca)
{
    marlune::StanPowloki *p = okno.powloka;
    const QString korzen = okno.ComboBox1->currentText();
    {
        // A counter rather than a flag, because these sections can nest; the guard lowers it also
        // when an exception passes through.
        ++wstrzymaj_zmiane_;
        const auto koniec = qScopeGuard([this] { --wstrzymaj_zmiane_; });
        try {
            if (korzen == PULPIT)
                zbuduj_korzen(p ? p->katalog_pulpitu : QString());
            else if (korzen == DOKUMENTY)
                zbuduj_korzen(p ? p->katalog_dokumentow : QString());
            else
                zbuduj_woluminy();
        } catch (...) {
            // A root folder that is gone: the volumes, under the chosen name.
            zbuduj_woluminy();
        }
    }
    // For this sender only the tree is rebuilt: the selection step, the file list and the
    // remembered folders are left alone.
    if (nadawca && nadawca == rejestr_okien(okno).istniejacy(2))
        return;
    {
        ++wstrzymaj_zmiane_;
        const auto koniec = qScopeGuard([this] { --wstrzymaj_zmiane_; });
        okno.ShellTreeView1->selectionModel()->clear();
    }
    // Makes the next listing read the folder again even if its path and mask are the same as
    // before.
    wypisane_ = false;
    ShellTreeView1Change();
    folder_listy_ = korzen_;
    ComboBox2Change(&okno);
}

// Derives three values from the selected node: the folder to list, the folder remembered for the
// panel, and the last folder for the documents, which ends in a slash.
void PanelPlikow::ShellTreeView1Change()
{
    const QModelIndex n = wybrany_wezel();
    marlune::StanPowloki *p = okno.powloka;
    QString folder_panelu, ostatni;
    if (!n.isValid()) {
        folder_listy_ = korzen_;
        folder_panelu = korzen_;
        ostatni = sciezka_korzenia();
    } else if (korzen_.isEmpty()) {
        // In the volume view there is no root to be relative to, so the full path is remembered.
        folder_listy_ = sciezka_wezla(n);
        folder_panelu = folder_listy_;
        ostatni = z_ukosnikiem(folder_listy_);
    } else if (!n.parent().isValid()) {
        // The root folder itself: nothing below it is chosen.
        folder_listy_ = korzen_;
        folder_panelu.clear();
        ostatni = sciezka_korzenia();
    } else {
        folder_listy_ = sciezka_wezla(n);
        // Remembered relative to the root: with the root "/home/u", the node "/home/u/www/css"
        // gives "www/css". The root "/" works too, as its path is not given a second slash.
        folder_panelu = folder_listy_.mid(sciezka_korzenia().size());
        ostatni = z_ukosnikiem(folder_listy_);
    }
    if (p)
        p->folder_panelu_plikow = folder_panelu;
    if (okno.dokumenty)
        okno.dokumenty->ostatni_katalog = ostatni;
    // The window is passed as the sender, not ComboBox2, so the focus stays in the tree.
    ComboBox2Change(&okno);
}

void PanelPlikow::ComboBox2Change(QObject *nadawca)
{
    marlune::StanPowloki *p = okno.powloka;
    int indeks = okno.ComboBox2->currentIndex();
    QString maska;
    // The mask of row i stands at position 2i + 1: row 0 uses item 1 and row 2 uses item 5. The
    // test covers a missing list, no chosen row and a list that is too short.
    if (p && indeks >= 0 && 2 * qsizetype(indeks) + 1 < p->filtry_panelu_plikow.size()) {
        maska = p->filtry_panelu_plikow.at(2 * indeks + 1);
    } else {
        maska = QStringLiteral("*.*");
        // The fallback shows all files and makes the box agree with that, adding the entry if it
        // is not there. Signals are blocked so that this correction is not taken for a new choice.
        indeks = okno.ComboBox2->findText(WSZYSTKIE_PLIKI);
        const QSignalBlocker cisza(okno.ComboBox2);
        if (indeks < 0) {
            okno.ComboBox2->addItem(WSZYSTKIE_PLIKI);
            indeks = okno.ComboBox2->count() - 1;
        }
        okno.ComboBox2->setCurrentIndex(indeks);
    }
    maska_ = maska;
    wypisz_pliki(false);
    if (p && p->uruchamianie_zakonczone)
        marlune::zapisz_do_rejestru_Marlune(marlune::klucz_glowny, QStringLiteral("Filtr plików w panelu Pliki"),
                                            QString::number(indeks + 1));
    // Only a filter the user chose sends the focus back to the text; the
    // tree keeps it while the user walks it with the keyboard.
    if (nadawca == okno.ComboBox2 && okno.isVisible())
        if (TSynEdit *e = okno.aktywny_edytor())
            e->setFocus();
}

// Fills the list from folder_listy_ and maska_. Unless forced, it does nothing when the same pair
// is already on show, so a repeated call neither reads the disk nor disturbs the selection.
void PanelPlikow::wypisz_pliki(bool wymus)
{
    QListWidget *lista = okno.FileListBox1;
    // This is the volume view with nothing chosen. Clearing the flag makes the next folder get
    // listed in any case.
    if (folder_listy_.isEmpty()) {
        lista->clear();
        wypisane_ = false;
        return;
    }
    if (!wymus && wypisane_ && wypisany_folder_ == folder_listy_ && wypisana_maska_ == maska_)
        return;
    // The current file is carried over only within the same folder; elsewhere an equal name would
    // be a different file.
    const QString byl = wypisany_folder_ == folder_listy_ && lista->currentItem() ? lista->currentItem()->text()
                                                                                   : QString();
    const QStringList nazwy = pliki_folderu(folder_listy_, Maska(maska_));
    lista->setUpdatesEnabled(false);
    lista->clear();
    lista->addItems(nazwy);
    if (!byl.isEmpty()) {
        // The file may have vanished or no longer pass the mask, and then no row is chosen.
        const qsizetype i = nazwy.indexOf(byl);
        if (i >= 0)
            lista->setCurrentRow(int(i));
    }
    lista->setUpdatesEnabled(true);
    wypisany_folder_ = folder_listy_;
    wypisana_maska_ = maska_;
    wypisane_ = true;
}

// Refreshes the tree and the list. The chosen folder is noted as a path, the tree is built anew
// and the path is selected again, since the old indexes do not survive the rebuild.
void PanelPlikow::MenuItem677Click(QObject *)
{
    try {
        const QModelIndex s = wybrany_wezel();
        const bool dyski = korzen_.isEmpty();
        // With no folder chosen among the volumes there is nothing to restore, so the full rebuild
        // is enough.
        if (dyski && !s.isValid()) {
            ComboBox1Change(&okno);
            return;
        }
        QString sciezka;
        bool wybierz = false;
        if (s.isValid()) {
            sciezka = sciezka_wezla(s);
            // SelectNode gets a path below the root: with the root "/home/u", the node
            // "/home/u/www" is noted as "www".
            if (!dyski)
                sciezka = sciezka.mid(sciezka_korzenia().size());
            // The root folder itself is not selected again; with no selection ShellTreeView1Change
            // lists the root anyway.
            wybierz = dyski || s.parent().isValid();
        }
        {
            ++wstrzymaj_zmiane_;
            const auto koniec = qScopeGuard([this] { --wstrzymaj_zmiane_; });
            if (dyski) {
                zbuduj_woluminy();
            } else {
                try {
                    // The root may have been removed since the tree was built; the volumes are
                    // shown then.
                    zbuduj_korzen(korzen_);
                } catch (...) {
                    zbuduj_woluminy();
                }
            }
        }
        if (wybierz)
            SelectNode(okno.ShellTreeView1, sciezka, QStringLiteral("/"));
        // SelectNode reports only a changed selection. If none came about, the folder values still
        // have to be set here.
        if (!wybrany_wezel().isValid())
            ShellTreeView1Change();
        // Forced, because files may have changed while the folder and the mask stayed the same.
        wypisz_pliki(true);
    } catch (...) {
    }
}

// Selects the node of a path and returns true only if the whole path was found. A path that starts
// with the separator is matched against the top-level captions; otherwise its first part is
// searched by name among the folders already read. If a later part is missing, the deepest folder
// reached stays selected.
bool PanelPlikow::SelectNode(QTreeView *drzewo, const QString &sciezka, const QString &separator)
{
    if (!drzewo || !drzewo->model() || separator.isEmpty())
        return false;
    QAbstractItemModel *m = drzewo->model();
    const QModelIndex przed = drzewo->selectionModel() ? drzewo->selectionModel()->selectedIndexes().value(0)
                                                       : QModelIndex();
    bool wynik = false;
    {
        ++wstrzymaj_zmiane_;
        const auto koniec = qScopeGuard([this] { --wstrzymaj_zmiane_; });
        QString p = sciezka;
        // Trailing separators would give an empty last name. A path that is just the separator is
        // kept, as it names the root volume.
        while (p.size() > separator.size() && p.endsWith(separator))
            p.chop(separator.size());
        if (!p.isEmpty()) {
            QModelIndex start;
            QString reszta;
            if (p.startsWith(separator)) {
                // An absolute path: the volume node that holds it (the
                // longest mount point before it), as a drive starts a path.
                qsizetype najdluzszy = -1;
                for (int r = 0; r < m->rowCount(); ++r) {
                    const QModelIndex w = m->index(r, 0);
                    const QString t = w.data().toString();
                    // The separator after the caption stops "/home" from claiming "/home2/a".
                    const bool zawiera = t == separator || p == t || p.startsWith(t + separator);
                    // For "/home/u/www" both "/" and "/home" fit, and the longer one wins. What is
                    // left is "/u/www", which becomes "u/www" below.
                    if (zawiera && t.size() > najdluzszy) {
                        najdluzszy = t.size();
                        start = w;
                    }
                }
                if (start.isValid()) {
                    reszta = p.mid(najdluzszy);
                    if (reszta.startsWith(separator))
                        reszta = reszta.mid(separator.size());
                } else {
                    // No volume holds the path, so its first folder name is searched for like that
                    // of a relative path.
                    p = p.mid(1);
                }
            }
            if (!start.isValid() && !p.isEmpty()) {
                const qsizetype k = p.indexOf(separator);
                const QString pierwszy = k < 0 ? p : p.left(k);
                // For "www/css" the search looks for "www" and leaves "css" to be followed from
                // there.
                reszta = k < 0 ? QString() : p.mid(k + separator.size());
                // Depth first over the folders already read.
                QList<QModelIndex> stos;
                // Rows are pushed from last to first, so that the stack hands out the first row
                // first and the search runs in display order.
                for (int r = m->rowCount() - 1; r >= 0; --r)
                    stos << m->index(r, 0);
                while (!stos.isEmpty() && !start.isValid()) {
                    const QModelIndex w = stos.takeLast();
                    if (w.data().toString() == pierwszy) {
                        start = w;
                        break;
                    }
                    for (int r = m->rowCount(w) - 1; r >= 0; --r)
                        stos << m->index(r, 0, w);
                }
            }
            if (start.isValid()) {
                if (reszta.isEmpty()) {
                    drzewo->setCurrentIndex(start);
                    drzewo->scrollTo(start);
                    wynik = true;
                } else {
                    wynik = wybierz_wezel_sciezki(drzewo, start, reszta, separator);
                }
            }
        }
        const QModelIndex po = wybrany_wezel();
        if (po.isValid() && drzewo == okno.ShellTreeView1) {
            // The paused zmiana_wezla would have read and opened the chosen folder, so it is done
            // here.
            wczytaj(po);
            drzewo->expand(po);
        }
    }
    const QModelIndex po = drzewo->selectionModel() ? drzewo->selectionModel()->selectedIndexes().value(0)
                                                    : QModelIndex();
    // The steps down the path were silent; the panel hears once about the final node, and not at
    // all if the selection is the same as before.
    if (drzewo == okno.ShellTreeView1 && po != przed)
        ShellTreeView1Change();
    return wynik;
}

// Follows the rest of the path one name at a time. For "u/www" it first looks for "u" among the
// children and keeps "www", then finds no separator in "www", selects it and returns true.
bool PanelPlikow::wybierz_wezel_sciezki(QTreeView *drzewo, QModelIndex wezel, QString reszta,
                                        const QString &separator)
{
    QAbstractItemModel *m = drzewo->model();
    for (;;) {
        // An unread folder has no rows yet, so its subfolders must be fetched before they are
        // compared.
        if (m->canFetchMore(wezel))
            m->fetchMore(wezel);
        drzewo->expand(wezel);
        const qsizetype k = reszta.indexOf(separator);
        const QString nazwa = k < 0 ? reszta : reszta.left(k);
        QModelIndex dziecko;
        for (int r = 0; r < m->rowCount(wezel); ++r) {
            const QModelIndex d = m->index(r, 0, wezel);
            if (d.data().toString() == nazwa) {
                dziecko = d;
                break;
            }
        }
        // The parent selected in the previous round stays selected, while the caller learns that
        // the path was not completed.
        if (!dziecko.isValid())
            return false;
        // Each level is selected on the way, not just the last one; this is what leaves the
        // deepest folder found as the choice.
        drzewo->setCurrentIndex(dziecko);
        drzewo->scrollTo(dziecko);
        if (k < 0)
            return true;
        wezel = dziecko;
        reszta = reszta.mid(k + separator.size());
    }
}

bool SelectNode(TForm1 &okno, QTreeView *drzewo, const QString &sciezka, const QString &separator)
{
    return panel_plikow(okno).SelectNode(drzewo, sciezka, separator);
}

// --- list and menu ------------------------------------------------------------------------------

QString PanelPlikow::wybrany_plik() const
{
    const QList<QListWidgetItem *> wybrane = okno.FileListBox1->selectedItems();
    // The list holds bare names, so without a folder no path can be formed.
    if (wybrane.isEmpty() || folder_listy_.isEmpty())
        return QString();
    return w_folderze(folder_listy_, wybrane.first()->text());
}

QString PanelPlikow::podpowiedz_wiersza(int wiersz) const
{
    QListWidget *lista = okno.FileListBox1;
    const QListWidgetItem *w = lista->item(wiersz);
    if (!w)
        return QString();
    // Names are drawn 20 pixels in: a hint for every name that is cut.
    const int szerokosc = QFontMetrics(lista->font()).horizontalAdvance(w->text()) + 20;
    // A name that fits gives no text: 135 pixels of text need 155, which brings up a hint in a
    // list 150 wide but not in one 160 wide.
    return szerokosc > lista->viewport()->width() ? w->text() : QString();
}

namespace {

QAction *pozycja(TForm1 &okno, const char *nazwa)
{
    return okno.pozycja(QString::fromLatin1(nazwa));
}

void pokaz(TForm1 &okno, const char *nazwa, bool widoczna)
{
    // A command the window does not have is passed over.
    if (QAction *a = pozycja(okno, nazwa))
        a->setVisible(widoczna);
}

} // namespace

// Sets which entries of the shared menu suit the selected file. It has to run before pokaz_menu,
// since the tree uses the same menu and leaves these entries hidden.
void PanelPlikow::przygotuj_menu_listy()
{
    // Everything is hidden first, so an early return below leaves no entry from an earlier file.
    for (const char *n : {"MenuItem688", "MenuItem689", "MenuItem721", "MenuItem744", "MenuItem722", "MenuItem723",
                          "MenuItem678", "MenuItem978"})
        pokaz(okno, n, false);
    for (const char *n : {"MenuItem689", "MenuItem721"})
        if (QAction *a = pozycja(okno, n))
            a->setIcon(QIcon());
    const QList<QListWidgetItem *> wybrane = okno.FileListBox1->selectedItems();
    if (okno.FileListBox1->count() == 0 || wybrane.isEmpty())
        return;
    // The file's name and the document kind decide whether it can be opened and which one or two
    // insert entries it gets; these four entries appear for any selected file.
    const MenuPliku m = menu_pliku(wybrane.first()->text(), czy_html5(okno));
    pokaz(okno, "MenuItem722", m.otworz);
    for (const char *n : {"MenuItem678", "MenuItem744", "MenuItem723", "MenuItem978"})
        pokaz(okno, n, true);
    // An empty first text means that the file has nothing to insert, so MenuItem688 stays hidden
    // along with both insert entries.
    if (m.wstaw1.isEmpty())
        return;
    pokaz(okno, "MenuItem688", true);
    if (QAction *a = pozycja(okno, "MenuItem689")) {
        a->setText(m.wstaw1);
        a->setIcon(obrazek(m.obrazek1));
        a->setVisible(true);
    }
    if (!m.wstaw2.isEmpty())
        if (QAction *a = pozycja(okno, "MenuItem721")) {
            a->setText(m.wstaw2);
            a->setIcon(obrazek(m.obrazek2));
            a->setVisible(true);
        }
}

// Hides all the entries that concern a file, because the menu has been opened over a folder.
void PanelPlikow::przygotuj_menu_drzewa()
{
    for (const char *n : {"MenuItem722", "MenuItem678", "MenuItem978", "MenuItem744", "MenuItem723", "MenuItem688",
                          "MenuItem689", "MenuItem721"})
        pokaz(okno, n, false);
    if (QAction *a = pozycja(okno, "MenuItem689"))
        a->setIcon(QIcon());
}

// Runs each time the menu is about to show, so the caption and icon of MenuItem978 follow the
// file's present attribute. Without a selected file it gets the neutral caption.
void PanelPlikow::PM_PlikiPoleWyboruFolderowIPlikowPopup()
{
    QAction *a = pozycja(okno, "MenuItem978");
    if (!a)
        return;
    const QString plik = wybrany_plik();
    if (plik.isEmpty()) {
        a->setText(QStringLiteral("Dodaj/usuń atrybut \"tylko do odczytu\""));
        a->setIcon(obrazek(OBRAZEK_DODAJ_ODCZYT));
    } else if (plik_tylko_do_odczytu(plik)) {
        a->setText(QStringLiteral("Usuń atrybut \"tylko do odczytu\""));
        a->setIcon(obrazek(OBRAZEK_USUN_ODCZYT));
    } else {
        a->setText(QStringLiteral("Dodaj atrybut \"tylko do odczytu\""));
        a->setIcon(obrazek(OBRAZEK_DODAJ_ODCZYT));
    }
}

void PanelPlikow::pokaz_menu(QWidget *, const QPoint &globalnie)
{
    // Does not wait for a choice. It fires aboutToShow, which refreshes the read-only entry.
    if (QMenu *m = okno.popup(MENU_PLIKOW))
        m->popup(globalnie);
}

// --- drag and drop -----------------------------------------------------------------------------

QString PanelPlikow::format_przeciagania()
{
    return QStringLiteral("application/x-marlune-plik-panelu");
}

QByteArray PanelPlikow::znak_okna() const
{
    // The process number and the window's address together name the source window, so a drag from
    // a second window or another running instance is not taken for this one's.
    return QByteArray::number(qulonglong(::getpid())) + ':'
           + QByteArray::number(quintptr(static_cast<const void *>(&okno)), 16);
}

// Carries only the mark of the window and no file name: a drop opens the file that is selected in
// the list at that moment. The caller takes over the object.
QMimeData *PanelPlikow::dane_przeciagania() const
{
    auto *d = new QMimeData;
    d->setData(format_przeciagania(), znak_okna());
    return d;
}

void PanelPlikow::przyjmuj_przeciagane(TSynEdit *e)
{
    // Drag events arrive at the viewport. Calling this twice for one editor is harmless, as Qt
    // keeps a filter object once per widget.
    if (e)
        e->viewport()->installEventFilter(this);
}

// Serves the tree, the list and the editors with one filter. Drags are checked first because they
// concern the editors as well; after that the watched object decides.
bool PanelPlikow::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    // Only what the user does: the events of a window being torn down must
    // not reach the window's members.
    switch (typ) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        break;
    default:
        return QObject::eventFilter(obiekt, zdarzenie);
    }
    QListWidget *lista = okno.FileListBox1;
    QTreeView *drzewo = okno.ShellTreeView1;

    if (typ == QEvent::DragEnter || typ == QEvent::DragMove || typ == QEvent::Drop) {
        // One cast covers all three events, since Qt derives the enter and move events from the
        // drop event.
        auto *z = static_cast<QDropEvent *>(zdarzenie);
        const QMimeData *d = z->mimeData();
        // Other drags, such as text or files from outside, go on to the widget's normal handling.
        if (!d || !d->hasFormat(format_przeciagania()))
            return QObject::eventFilter(obiekt, zdarzenie);
        // The format alone is not enough, because another window of the program uses it too.
        if (d->data(format_przeciagania()) != znak_okna())
            return QObject::eventFilter(obiekt, zdarzenie);
        z->setDropAction(Qt::CopyAction);
        z->accept();
        if (typ == QEvent::Drop)
            // After the drag has ended: opening may close the tab it was dropped on.
            QTimer::singleShot(0, this,
                               [this] { okno.uruchom(QStringLiteral("FileListBox1DblClick"), okno.FileListBox1); });
        return true;
    }

    if (obiekt == lista || obiekt == lista->viewport()) {
        switch (typ) {
        case QEvent::ContextMenu: {
            auto *z = static_cast<QContextMenuEvent *>(zdarzenie);
            QPoint gdzie = z->globalPos();
            // With the mouse, the row under the pointer becomes the current one before the menu is
            // prepared, as the entries depend on the selection.
            if (z->reason() == QContextMenuEvent::Mouse) {
                const QPoint w_liscie = lista->viewport()->mapFromGlobal(gdzie);
                if (QListWidgetItem *i = lista->itemAt(w_liscie)) {
                    lista->setCurrentItem(i);
                } else {
                    // Over empty space the selection is dropped, so the menu offers no file
                    // commands.
                    lista->clearSelection();
                    lista->setCurrentItem(nullptr);
                }
            } else if (QListWidgetItem *i = lista->currentItem()) {
                // Opened by the keyboard, the menu goes to the lower left corner of the current
                // row, or to the list's corner if there is no current row.
                gdzie = lista->viewport()->mapToGlobal(lista->visualItemRect(i).bottomLeft());
            } else {
                gdzie = lista->mapToGlobal(QPoint(0, 0));
            }
            przygotuj_menu_listy();
            pokaz_menu(lista, gdzie);
            return true;
        }
        case QEvent::ToolTip: {
            auto *z = static_cast<QHelpEvent *>(zdarzenie);
            const QListWidgetItem *i = lista->itemAt(lista->viewport()->mapFromGlobal(z->globalPos()));
            const QString tekst = i ? podpowiedz_wiersza(lista->row(i)) : QString();
            // An empty text covers both "no row here" and "the name fits", so the other branch can
            // use the row without testing it.
            if (tekst.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(z->globalPos(), tekst, lista->viewport(), lista->visualItemRect(i));
            return true;
        }
        case QEvent::KeyPress: {
            auto *z = static_cast<QKeyEvent *>(zdarzenie);
            if (obiekt == lista && (z->key() == Qt::Key_Return || z->key() == Qt::Key_Enter)
                && z->modifiers() == Qt::NoModifier) {
                // Runs the registered command by its name, as a double click does, and consumes
                // the key.
                okno.uruchom(QStringLiteral("FileListBox1DblClick"), lista);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            auto *z = static_cast<QMouseEvent *>(zdarzenie);
            // A drag may begin only from a left press on a row; a press on empty space clears the
            // permission left by an earlier one.
            moze_przeciagac_ = z->button() == Qt::LeftButton && lista->itemAt(z->position().toPoint());
            poczatek_przeciagania_ = z->position().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto *z = static_cast<QMouseEvent *>(zdarzenie);
            if (moze_przeciagac_ && (z->buttons() & Qt::LeftButton)
                && (z->position().toPoint() - poczatek_przeciagania_).manhattanLength()
                       >= QApplication::startDragDistance()) {
                // Cleared before the drag, as exec returns only when it has ended and further
                // moves must not start another for the same press.
                moze_przeciagac_ = false;
                auto *przeciaganie = new QDrag(lista);
                przeciaganie->setMimeData(dane_przeciagania());
                przeciaganie->exec(Qt::CopyAction);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }

    if ((obiekt == drzewo || obiekt == drzewo->viewport()) && typ == QEvent::ContextMenu) {
        auto *z = static_cast<QContextMenuEvent *>(zdarzenie);
        QPoint gdzie = z->globalPos();
        // With the mouse the pointer's position is kept; from the keyboard the menu opens under
        // the current folder, or at the tree's corner without one.
        if (z->reason() != QContextMenuEvent::Mouse) {
            const QModelIndex i = drzewo->currentIndex();
            gdzie = i.isValid() ? drzewo->viewport()->mapToGlobal(drzewo->visualRect(i).bottomLeft())
                                : drzewo->mapToGlobal(QPoint(0, 0));
        }
        przygotuj_menu_drzewa();
        pokaz_menu(drzewo, gdzie);
        return true;
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

// --- registration ---------------------------------------------------------------------------------

void zarejestruj_panel_plikow(TForm1 &okno)
{
    // Creates the panel if needed, so its signals and filters are connected from here on. The
    // window owns it, so the pointer held by the commands lasts as long as the window.
    PanelPlikow *p = &panel_plikow(okno);
    // The panel's commands act on its folders and files, not on the active
    // tab (they find the tabs of a file by its name).
    auto dodaj = [&okno](const char *nazwa, std::function<void(QObject *)> f) {
        // The command is entered first and then marked by the same name as one that needs no tab.
        okno.rejestr.dodaj(QString::fromLatin1(nazwa), std::move(f));
        okno.rejestr.oznacz_bez_karty(QString::fromLatin1(nazwa));
    };
    dodaj("ComboBox1Change", [p](QObject *n) { p->ComboBox1Change(n); });
    dodaj("ComboBox2Change", [p](QObject *n) { p->ComboBox2Change(n); });
    dodaj("ShellTreeView1Change", [p](QObject *) { p->ShellTreeView1Change(); });
    dodaj("MenuItem677Click", [p](QObject *n) { p->MenuItem677Click(n); });
    dodaj("FileListBox1DblClick", [p](QObject *) { p->FileListBox1DblClick(); });
    // The menu entry and the double click share one handler, so both open a file in the same way.
    dodaj("MenuItem722Click", [p](QObject *) { p->FileListBox1DblClick(); });
    dodaj("MenuItem678Click", [p](QObject *) { p->MenuItem678Click(); });
    dodaj("MenuItem744Click", [p](QObject *) { p->MenuItem744Click(); });
    dodaj("MenuItem978Click", [p](QObject *) { p->MenuItem978Click(); });
    dodaj("MenuItem689Click", [p](QObject *) { p->MenuItem689Click(); });
    dodaj("MenuItem721Click", [p](QObject *) { p->MenuItem721Click(); });
}
