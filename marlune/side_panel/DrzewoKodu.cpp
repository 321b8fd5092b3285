/*
 * Fills the model behind a QTreeView with the code tree of the active document and moves the
 * editor to a clicked node's line. A refresh runs from BitBtn3, either clicked or triggered when
 * the tab is shown: it picks a builder by caption and kind, hands the finished Drzewo to
 * ModelDrzewa, and shows a message node when no builder fits or building fails. ModelDrzewa keeps
 * the node list untouched and derives flat child tables from it, so filtering rebuilds just the
 * tables. Node numbers serve as the internal ids of the indexes and stay valid until the next tree
 * is set.
 */
#include "DrzewoKodu.h"

#include "documents/Dokumenty.h"
#include "shell/IkonyListy.h"
#include "shell/Unit1.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <stdexcept>

namespace drzewo_kodu {

// --- the model ---------------------------------------------------------------

void ModelDrzewa::ustaw(Drzewo &&d)
{
    // The nodes and the child tables change together between begin and end of the reset, because
    // the view may ask for rows as soon as the reset ends. A new tree starts unfiltered.
    beginResetModel();
    drzewo_ = std::move(d);
    przelicz(nullptr);
    endResetModel();
}

void ModelDrzewa::ustaw_komunikat(const QString &podpis, int ikona)
{
    Drzewo d;
    d.podpisy = podpis.toUtf8();
    // The caption length is counted in UTF-8 bytes, not in characters: a letter such as "ł" takes
    // two bytes, and the caption is later cut out of the byte array by this length.
    d.wezly.push_back({-1, ikona, BEZ_WIERSZA, 0, int(d.podpisy.size())});
    ustaw(std::move(d));
}

void ModelDrzewa::wyczysc()
{
    // An empty tree still gets an offset table of two zeros, so rowCount answers 0 for the top
    // level.
    ustaw(Drzewo());
}

void ModelDrzewa::filtruj(const QString &tekst)
{
    // The filter reads captions and parent links and writes only the child tables, so a later,
    // shorter text can bring hidden nodes back. The reset also makes the view forget which nodes
    // were expanded.
    beginResetModel();
    if (tekst.isEmpty()) {
        przelicz(nullptr);
    } else {
        const size_t n = drzewo_.wezly.size();
        // One flag per node. If only a grandchild holds the text, the backward pass marks its
        // parent and then the parent's parent, so the path down to the match is complete.
        std::vector<char> widoczne(n, 0);
        for (size_t i = 0; i < n; ++i)
            widoczne[i] = drzewo_.podpis(int(i)).contains(tekst, Qt::CaseInsensitive);
        // Parents come before their children: one backward pass shows every
        // ancestor of a shown node.
        for (size_t i = n; i-- > 0;)
            if (widoczne[i] && drzewo_.wezly[i].rodzic >= 0)
                widoczne[size_t(drzewo_.wezly[i].rodzic)] = 1;
        przelicz(&widoczne);
    }
    endResetModel();
}

// Lays the children of all nodes out in one array by counting. For node 0 at the top with children
// 1 and 2, n is 3 and od_ becomes 0, 2, 2, 2, 3, while dzieci_ becomes 1, 2, 0: node 0 owns slots
// 0 and 1, and the top level, group 3, owns slot 2. A null argument shows every node.
void ModelDrzewa::przelicz(const std::vector<char> *widoczne)
{
    const size_t n = drzewo_.wezly.size();
    // There are n + 1 groups, one per node and one for the top level, and the last group needs an
    // end bound too.
    od_.assign(n + 2, 0);
    dzieci_.clear();
    // A row of -1 marks a hidden node; indeks_wezla relies on it.
    wiersz_w_rodzicu_.assign(n, -1);
    auto pokazany = [&](size_t i) { return !widoczne || (*widoczne)[i]; };
    auto grupa = [&](size_t i) {
        const int r = drzewo_.wezly[i].rodzic;
        return r < 0 ? n : size_t(r);
    };
    // Counts go one place beyond their group, so that the running sum below turns them into the
    // start of each group.
    for (size_t i = 0; i < n; ++i)
        if (pokazany(i))
            ++od_[grupa(i) + 1];
    for (size_t k = 1; k < od_.size(); ++k)
        od_[k] += od_[k - 1];
    dzieci_.resize(size_t(od_.back()));
    // The next free slot of each group. It is a copy because od_ must keep the starts for the row
    // numbers here and for later lookups.
    std::vector<int> wolne(od_.begin(), od_.end() - 1);
    // Nodes are in display order, so each parent's children land in order.
    for (size_t i = 0; i < n; ++i) {
        if (!pokazany(i))
            continue;
        const size_t g = grupa(i);
        wiersz_w_rodzicu_[i] = wolne[g] - od_[g];
        dzieci_[size_t(wolne[g]++)] = int(i);
    }
}

QModelIndex ModelDrzewa::indeks_wezla(int wezel) const
{
    // The parent value -1 of a top-level node lands here as well and gives the invalid index,
    // which is how Qt names the root.
    if (wezel < 0 || size_t(wezel) >= wiersz_w_rodzicu_.size() || wiersz_w_rodzicu_[size_t(wezel)] < 0)
        return {};
    return createIndex(wiersz_w_rodzicu_[size_t(wezel)], 0, quintptr(wezel));
}

QModelIndex ModelDrzewa::index(int wiersz, int kolumna, const QModelIndex &rodzic) const
{
    // Before the first tree is set the tables are empty, and reading od_[k + 1] would run out of
    // bounds.
    if (kolumna != 0 || wiersz < 0 || od_.empty())
        return {};
    // An invalid parent means the top level, which is the group numbered after the last node.
    const size_t k = rodzic.isValid() ? size_t(rodzic.internalId()) : drzewo_.wezly.size();
    if (wiersz >= od_[k + 1] - od_[k])
        return {};
    return createIndex(wiersz, 0, quintptr(dzieci_[size_t(od_[k] + wiersz)]));
}

QModelIndex ModelDrzewa::parent(const QModelIndex &i) const
{
    if (!i.isValid())
        return {};
    return indeks_wezla(drzewo_.wezly[size_t(i.internalId())].rodzic);
}

int ModelDrzewa::rowCount(const QModelIndex &rodzic) const
{
    // By Qt's convention only column 0 has children.
    if (od_.empty() || rodzic.column() > 0)
        return 0;
    const size_t k = rodzic.isValid() ? size_t(rodzic.internalId()) : drzewo_.wezly.size();
    return od_[k + 1] - od_[k];
}

QVariant ModelDrzewa::data(const QModelIndex &i, int rola) const
{
    if (!i.isValid())
        return {};
    const int k = int(i.internalId());
    const Wezel &w = drzewo_.wezly[size_t(k)];
    switch (rola) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return drzewo_.podpis(k);
    case Qt::DecorationRole:
        // BEZ_IKONY is negative, so such a node gets an empty value and no picture is looked up.
        return w.ikona >= 0 ? QVariant(ikona(w.ikona)) : QVariant();
    case ROLA_IKONY:
        return w.ikona;
    case ROLA_WIERSZA:
        return w.wiersz;
    default:
        return {};
    }
}

QIcon ModelDrzewa::ikona(int indeks) const
{
    // A tree of 100,000 nodes shares a handful of pictures.
    auto i = ikony_.constFind(indeks);
    // The cache is mutable because data() is const; a picture is fetched at its first use.
    if (i == ikony_.constEnd())
        i = ikony_.insert(indeks, marlune::ikona_il_ikonki(indeks));
    return *i;
}

Qt::ItemFlags ModelDrzewa::flags(const QModelIndex &i) const
{
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- the tab -------------------------------------------------------------------

namespace {

const QString BEZ_NAZWY = QStringLiteral("Bez nazwy");

bool bez_nazwy(const QString &podpis)
{
    // The placeholder caption counts both plain and with a leading star.
    return podpis == BEZ_NAZWY || podpis == QLatin1Char('*') + BEZ_NAZWY;
}

} // namespace

Budowniczy budowniczy_dokumentu(TForm1 &okno, const QString &podpis, const QString &rodzaj)
{
    // The upper-case copy makes the test of the extension ignore case: "Styl.css" ends in ".CSS".
    const QString duze = podpis.toUpper();
    // The caption's extension wins over the kind; the kind "CSS" or "HTML" counts only while the
    // document has the placeholder name. A caption ending in ".css" is taken as a style sheet even
    // if its kind says "XML".
    if (duze.endsWith(QLatin1String(".CSS")) || (bez_nazwy(podpis) && rodzaj == QLatin1String("CSS")))
        return Budowniczy::Css;
    if (dokument_html(okno, duze)
        || (bez_nazwy(podpis) && (rodzaj == QLatin1String("HTML") || rodzaj == QLatin1String("HTML 5"))))
        return Budowniczy::Html;
    if (rodzaj == QLatin1String("XML"))
        return Budowniczy::Xml;
    return Budowniczy::Brak;
}

DrzewoKodu::DrzewoKodu(TForm1 &o)
    : QObject(&o), okno(o), obiekt_okna_(&o), drzewo_(o.TreeView1), model_(new ModelDrzewa(this))
{
    setObjectName(QStringLiteral("DrzewoKodu"));
    QTreeView *t = okno.TreeView1;
    // The model goes in first: setModel gives the view a new selection model, and the connection
    // to currentChanged below must reach that one.
    t->setModel(model_);
    t->setHeaderHidden(true);
    t->setUniformRowHeights(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setExpandsOnDoubleClick(false);
    t->setIconSize(QSize(16, 16));
    // The selection shows only while the tree has the focus.
    QPalette paleta = t->palette();
    paleta.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    paleta.color(QPalette::Inactive, QPalette::Text));
    t->setPalette(paleta);
    t->installEventFilter(this);
    connect(t, &QTreeView::clicked, this, [this] { TreeView1Click(okno.TreeView1); });
    // A selected node opens.
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [t](const QModelIndex &i) {
                if (i.isValid())
                    t->expand(i);
            });
    QLineEdit *filtr = okno.TreeFilterEdit1;
    filtr->setClearButtonEnabled(true);
    connect(filtr, &QLineEdit::textChanged, this, [this](const QString &tekst) {
        model_->filtruj(tekst);
        // Each filter change resets the model and so collapses the tree; without this the matches
        // would stay hidden under closed parents.
        if (!tekst.isEmpty())
            okno.TreeView1->expandAll();
    });
    connect(okno.BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(okno.BitBtn3); });
    connect(okno.PageControl3, &QTabWidget::currentChanged, this, [this](int) {
        // The side panel's pages change while the window is destroyed.
        if (okno_zyje() && okno.PageControl3->currentWidget() == okno.TabSheet14)
            TabSheet14Show(okno.TabSheet14);
    });
}

bool DrzewoKodu::okno_zyje() const
{
    // The cast asks the object for its class at run time. Once the base destructors of the window
    // run, it no longer reports TForm1 and the result is null, so obiekt_okna_ has to be a QObject
    // pointer.
    return qobject_cast<const TForm1 *>(obiekt_okna_) != nullptr;
}

bool DrzewoKodu::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only the tree's own pointer here: events still come while the window
    // is destroyed.
    if (zdarzenie->type() == QEvent::KeyPress && obiekt == drzewo_ && okno_zyje()) {
        const int klawisz = static_cast<QKeyEvent *>(zdarzenie)->key();
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
            TreeView1Click(okno.TreeView1);
            // Returning true consumes the key, so the tree does not handle Enter a second time.
            return true;
        }
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

void DrzewoKodu::wyczysc_drzewo_kodu()
{
    model_->wyczysc();
}

void DrzewoKodu::pokaz(Drzewo &&d)
{
    // Only Blad is replaced by a message. A tree with the state Przerwane is shown with the nodes
    // it has.
    if (d.stan == Drzewo::Blad) {
        okno.TreeView1->setRootIsDecorated(false);
        model_->ustaw_komunikat(QStringLiteral("Nie udało się utworzyć drzewa kodu"), IKONA_BLEDU);
        return;
    }
    model_->ustaw(std::move(d));
}

void DrzewoKodu::BitBtn3Click(QObject *)
{
    // Documents fire this after every open, close and tab change: only the
    // tab on show rebuilds.
    if (okno.PageControl3->currentWidget() != okno.TabSheet14)
        return;
    {
        // The tree is emptied next: no filtering of the old one.
        const QSignalBlocker cisza(okno.TreeFilterEdit1);
        okno.TreeFilterEdit1->clear();
    }
    wyczysc_drzewo_kodu();
    // Message nodes switch the root decoration off, so each refresh switches it on again before a
    // real tree arrives.
    okno.TreeView1->setRootIsDecorated(true);
    try {
        TSynEdit *e = okno.aktywny_edytor();
        // Leads to the handler below, so a missing editor ends in the same message as a failed
        // build.
        if (!e)
            throw std::runtime_error("no editor");
        QString podpis = okno.PageControl1->tabText(okno.PageControl1->currentIndex());
        // A tab's text doubles "&" because a single one marks a shortcut letter; "a&&b.html"
        // becomes "a&b.html".
        podpis.replace(QStringLiteral("&&"), QStringLiteral("&"));
        switch (budowniczy_dokumentu(okno, podpis, okno.rodzaj_dokumentu)) {
        case Budowniczy::Css:
            pokaz(drzewo_css(e->bajty_utf8()));
            break;
        case Budowniczy::Html:
            pokaz(drzewo_html(e->bajty_utf8()));
            break;
        case Budowniczy::Xml:
            pokaz(drzewo_xml(e->bajty_utf8()));
            break;
        case Budowniczy::Brak:
            okno.TreeView1->setRootIsDecorated(false);
            model_->ustaw_komunikat(QStringLiteral("Ten typ pliku nie jest obsługiwany"),
                                    IKONA_NIEOBSLUGIWANY);
            break;
        }
    } catch (const std::exception &) {
        pokaz(Drzewo{Drzewo::Blad, {}, {}});
    }
}

void DrzewoKodu::TabSheet14Show(QObject *)
{
    // Goes through the button, whose clicked signal is connected to BitBtn3Click; a disabled
    // button would therefore not refresh.
    okno.BitBtn3->click();
}

void DrzewoKodu::TreeView1Click(QObject *)
{
    const QModelIndex i = okno.TreeView1->currentIndex();
    // The current node can be left unselected, and then there is nothing to jump to.
    if (!i.isValid() || !okno.TreeView1->selectionModel()->isSelected(i))
        return;
    // Group and message nodes have no line.
    const int wiersz = i.data(ROLA_WIERSZA).toInt();
    TSynEdit *e = okno.aktywny_edytor();
    if (wiersz < 0 || !e)
        return;
    e->setCaretXY(1, wiersz + 1);
    e->setFocus();
}

DrzewoKodu &drzewo_kodu_okna(TForm1 &okno)
{
    // The constructor sets this object name and makes the window the parent, so the first call
    // creates the object, later calls find it, and the window deletes it.
    if (auto *d = okno.findChild<DrzewoKodu *>(QStringLiteral("DrzewoKodu"), Qt::FindDirectChildrenOnly))
        return *d;
    return *new DrzewoKodu(okno);
}

} // namespace drzewo_kodu

void zarejestruj_drzewo_kodu(TForm1 &okno)
{
    using namespace drzewo_kodu;
    DrzewoKodu &d = drzewo_kodu_okna(okno);
    // The commands hold a reference to the object, which lives as long as the window that owns it.
    okno.rejestr.dodaj(QStringLiteral("BitBtn3Click"), [&d](QObject *n) { d.BitBtn3Click(n); });
    okno.rejestr.dodaj(QStringLiteral("TabSheet14Show"), [&d](QObject *n) { d.TabSheet14Show(n); });
    okno.rejestr.dodaj(QStringLiteral("TreeView1Click"), [&d](QObject *n) { d.TreeView1Click(n); });
}
