/*
 * Runs tidy on the saved document and shows its messages in a list, with marks in the margin of
 * the lines they name. MenuItem113Click starts the run; wiersze_walidacji turns tidy's bytes into
 * ordered rows, kept as ranges into one buffer, and pokaz_wyniki fills the list and sets the
 * marks. From then on the list's current row is the shared state: clicks, the next and previous
 * commands and margin clicks work through it and reach the text by ListBox1Click, which moves the
 * caret. podlacz_edytor has to prepare an editor before its marks can be set or clicked.
 */
#include "Walidacja.h"

#include "Tidy.h"
#include "documents/Dokumenty.h"
#include "documents/Straznicy.h"
#include "html/Wstawianie.h"
#include "shell/Edytor.h"
#include "shell/PasekStanu.h"
#include "shell/Pomoc.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <memory>
#include <komunikat.h>

namespace marlune {

bool wiersz_komunikatu(QStringView wiersz)
{
    return wiersz.startsWith(QLatin1String("line "));
}

namespace {

// The reading of rows works alike on text and on UTF-8 bytes: everything it
// looks for is ASCII, which UTF-8 never uses inside another character.
qsizetype szukaj(QStringView w, const char *t)
{
    return w.indexOf(QLatin1String(t));
}
qsizetype szukaj(QByteArrayView w, const char *t)
{
    return w.indexOf(QByteArrayView(t));
}
bool zaczyna(QByteArrayView w, const char *t)
{
    return w.startsWith(QByteArrayView(t));
}

// Returns 0 for a range outside the row or for text that is not a number; tidy counts from 1, so 0
// can stand for an unknown position. The range is tested first because sliced needs a valid one.
template <class Widok>
int liczba(Widok wiersz, qsizetype od, qsizetype dlugosc)
{
    if (od < 0 || dlugosc <= 0 || od + dlugosc > wiersz.size())
        return 0;
    bool ok = false;
    const int n = wiersz.sliced(od, dlugosc).trimmed().toInt(&ok);
    return ok ? n : 0;
}

template <class Widok>
void linia_i_kolumna_w(Widok wiersz, int &linia, int &kolumna)
{
    linia = kolumna = 0;
    const qsizetype d = szukaj(wiersz, "-");
    // The position is read before the first "-", so a message text that
    // mentions a column cannot mislead it.
    const Widok glowa = d >= 0 ? wiersz.first(d) : wiersz;
    // The comma form is tried first: " column" is found in it too, but one place later, and the
    // number would then be read as "12," and become 0. With no dash the column's length is
    // negative, so the column stays 0 while the line is still read.
    qsizetype p = szukaj(glowa, ", column");
    if (p >= 0) {
        linia = liczba(wiersz, 5, p - 5);
        kolumna = liczba(wiersz, p + 9, d - p - 10);
        return;
    }
    p = szukaj(glowa, " column");
    if (p < 0)
        return;
    linia = liczba(wiersz, 5, p - 5);
    kolumna = liczba(wiersz, p + 8, d - p - 9);
}


} // namespace

void linia_i_kolumna(QStringView wiersz, int &linia, int &kolumna)
{
    linia_i_kolumna_w(wiersz, linia, kolumna);
}

bool wiersz_podsumowania(QStringView wiersz)
{
    return wiersz_podsumowania_tidy(wiersz);
}

QString WierszeWalidacji::wiersz(qsizetype i) const
{
    const Wiersz &r = wiersze.at(size_t(i));
    return r.od < 0 ? UWAGA_HTML5 : QString::fromUtf8(tekst.constData() + r.od, r.dlugosc);
}

QStringList WierszeWalidacji::teksty() const
{
    QStringList t;
    t.reserve(liczba());
    for (int i = 0; i < liczba(); ++i)
        t.append(wiersz(i));
    return t;
}

WierszeWalidacji wiersze_walidacji(QStringView komunikaty, bool html5)
{
    return wiersze_walidacji(komunikaty.toUtf8(), html5);
}

// Makes the rows in this order: the HTML5 note if asked for, the first summary row, then the rest
// with the messages sorted by position. The rows are ranges into w.tekst, so it is set first and
// left unchanged afterwards.
WierszeWalidacji wiersze_walidacji(const QByteArray &komunikaty_utf8, bool html5)
{
    WierszeWalidacji w;
    w.tekst = komunikaty_utf8.first(dlugosc_bez_porad_tidy(komunikaty_utf8));
    const std::vector<ZakresWiersza> linie = podziel_bajty_tidy(w.tekst, true);
    w.wiersze.reserve(linie.size() + (html5 ? 1 : 0));
    if (html5)
        w.wiersze.push_back({});
    for (const ZakresWiersza &z : linie)
        w.wiersze.push_back({z.od, z.dlugosc});
    auto bajty = [&w](const WierszeWalidacji::Wiersz &r) {
        return r.od < 0 ? QByteArrayView() : QByteArrayView(w.tekst.constData() + r.od, r.dlugosc);
    };

    const size_t cel = html5 ? 1 : 0;
    for (size_t i = cel; i < w.wiersze.size(); ++i)
        if (!zaczyna(bajty(w.wiersze[i]), "line ") && wiersz_podsumowania_tidy(bajty(w.wiersze[i]))) {
            // Lifts the summary to place cel and moves the rows before it down by one in their
            // order: A B S C becomes S A B C. The break keeps later matches where they are.
            std::rotate(w.wiersze.begin() + qsizetype(cel), w.wiersze.begin() + qsizetype(i),
                        w.wiersze.begin() + qsizetype(i) + 1);
            break;
        }

    struct Wpis {
        int linia, kolumna;
        qsizetype wiersz;
    };
    // wpisy and miejsca start out parallel; only wpisy is sorted, while miejsca keeps the
    // ascending row numbers that the messages occupied.
    std::vector<Wpis> wpisy;
    std::vector<qsizetype> miejsca;
    for (size_t i = 0; i < w.wiersze.size(); ++i) {
        const QByteArrayView r = bajty(w.wiersze[i]);
        if (!zaczyna(r, "line "))
            continue;
        Wpis e{0, 0, qsizetype(i)};
        linia_i_kolumna_w(r, e.linia, e.kolumna);
        wpisy.push_back(e);
        miejsca.push_back(qsizetype(i));
    }
    if (wpisy.empty())
        return w;
    w.pierwszy_komunikat = int(miejsca.front());
    auto przed = [&](const Wpis &a, const Wpis &b) {
        if (a.linia != b.linia)
            return a.linia < b.linia;
        if (a.kolumna != b.kolumna)
            return a.kolumna < b.kolumna;
        return w.wiersz(a.wiersz).compare(w.wiersz(b.wiersz), Qt::CaseInsensitive) < 0;
    };
    // Tidy reports in document order: most runs need no sorting at all.
    if (!std::is_sorted(wpisy.begin(), wpisy.end(), przed)) {
        std::stable_sort(wpisy.begin(), wpisy.end(), przed);
        // The sorted rows take the places the message rows had.
        std::vector<WierszeWalidacji::Wiersz> posortowane;
        posortowane.reserve(wpisy.size());
        for (const Wpis &e : wpisy)
            posortowane.push_back(w.wiersze[size_t(e.wiersz)]);
        for (size_t k = 0; k < miejsca.size(); ++k)
            w.wiersze[size_t(miejsca[k])] = posortowane[k];
    }
    // The entries are in line order here, so comparing with the last line stored is enough to drop
    // repeats: 0, 3, 3, 7 gives 3, 7. A 0 is a position that could not be read and gets no mark.
    for (const Wpis &e : wpisy)
        if (e.linia > 0 && (w.linie.empty() || w.linie.back() != e.linia))
            w.linie.push_back(e.linia);
    return w;
}

// The tests run in order and a later match overrides an earlier one; "Warning:" and "Info:" change
// only the background and leave the text colour. rozpoznany does more than steer the drawing:
// ustaw_kopiowanie_wyroznionego enables copying by it.
WygladWiersza wyglad_wiersza(QStringView r, const QColor &tlo_okna)
{
    static const QColor czerwony(255, 0, 0), zielony(0, 128, 0), zolty(255, 255, 0), morski(0, 255, 255);
    WygladWiersza w{tlo_okna, Qt::black, false};
    auto ma = [&](const char *t) { return r.contains(QLatin1String(t)); };
    if (ma("UWAGA!") || ma("error were found!") || ma("errors were found!") || ma("Error found while checking")
        || ma("Errors found while checking")
        || (r.startsWith(QLatin1String("Tidy found ")) && r.contains(QLatin1Char('!')))) {
        w = {czerwony, Qt::white, true};
    }
    if (ma("No warnings or errors were found.") || ma("This document was successfully checked"))
        w = {zielony, Qt::white, true};
    if (ma("Error:"))
        w = {czerwony, Qt::white, true};
    if (ma("Warning:")) {
        w.tlo = zolty;
        w.rozpoznany = true;
    }
    if (ma("Info:")) {
        w.tlo = morski;
        w.rozpoznany = true;
    }
    return w;
}

// Turns tidy's column, counted from 1, into an index in the line. A tab goes to the next stop of
// 2, matching the --tab-size 2 passed by MenuItem113Click: for column 3 of "\tab" the tab takes k
// from 1 to 3 and the result is 1, the "a". Columns up to 1 give 0, and one past the end gives the
// line's length.
int znak_kolumny_tidy(QStringView linia, int kolumna)
{
    int k = 1;
    qsizetype i = 0;
    while (i < linia.size() && k < kolumna) {
        if (linia[i] == QLatin1Char('\t'))
            k = ((k - 1) / 2 + 1) * 2 + 1;
        else
            ++k;
        i += (linia[i].isHighSurrogate() && i + 1 < linia.size() && linia[i + 1].isLowSurrogate()) ? 2 : 1;
    }
    return int(i);
}

namespace {

// Rows in the colours of their kind; a highlighted known row is bold.
class KolorWierszy : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row without the base class, so a selected row looks only as set here. The
    // painter is shared with the other rows, hence save and restore.
    void paint(QPainter *p, const QStyleOptionViewItem &opcja, const QModelIndex &indeks) const override
    {
        const QString tekst = indeks.data(Qt::DisplayRole).toString();
        const WygladWiersza w = wyglad_wiersza(tekst, opcja.palette.color(QPalette::Base));
        const bool wyrozniony = opcja.state & QStyle::State_Selected;
        p->save();
        p->fillRect(opcja.rect, w.tlo);
        QFont f = opcja.font;
        f.setBold(wyrozniony && w.rozpoznany);
        p->setFont(f);
        p->setPen(w.tekst);
        p->drawText(opcja.rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    tekst);
        if (wyrozniony && !w.rozpoznany) {
            // A plain row shows its highlight as a frame.
            p->setPen(QPen(opcja.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            p->drawRect(opcja.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &opcja, const QModelIndex &) const override
    {
        return QSize(1, opcja.fontMetrics.height() + 2);
    }
};

// A row of the results list that reads its text from tidy's messages when
// asked: a quarter of a million rows would otherwise each hold a string and
// a list of values.
class WierszWyniku final : public QListWidgetItem {
public:
    // Each row holds a share in the buffer, so the bytes live as long as the last row that reads
    // them.
    WierszWyniku(std::shared_ptr<const QByteArray> tekst, qsizetype od, qsizetype dlugosc)
        : tekst_(std::move(tekst)), od_(od), dlugosc_(dlugosc)
    {
    }
    QVariant data(int rola) const override
    {
        if (rola == Qt::DisplayRole || rola == Qt::EditRole)
            return QString::fromUtf8(tekst_->constData() + od_, dlugosc_);
        return QListWidgetItem::data(rola);
    }
    QListWidgetItem *clone() const override { return new WierszWyniku(tekst_, od_, dlugosc_); }

private:
    std::shared_ptr<const QByteArray> tekst_;
    qsizetype od_;
    qsizetype dlugosc_;
};

// Puts the rows into the empty list in one step: inserting them one by one
// tells the view of each, which costs more than the rows themselves.
void wypelnij_liste(QListWidget *lista, const WierszeWalidacji &w)
{
    const auto tekst = std::make_shared<const QByteArray>(w.tekst);
    QAbstractItemModel *model = lista->model();
    {
        // With the model's signals blocked the view learns of no new row, so the reset after this
        // block is needed for the rows to appear.
        const QSignalBlocker cisza(model);
        for (const WierszeWalidacji::Wiersz &r : w.wiersze)
            lista->addItem(r.od < 0 ? new QListWidgetItem(UWAGA_HTML5) : new WierszWyniku(tekst, r.od, r.dlugosc));
    }
    // What a model reset would have told the view and its selection.
    lista->reset();
}

QPixmap obrazek_bledu()
{
    QPixmap p(13, 13);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(220, 30, 30));
    g.drawEllipse(0, 0, 13, 13);
    g.setPen(QPen(Qt::white, 2));
    g.drawLine(4, 4, 9, 9);
    g.drawLine(9, 4, 4, 9);
    return p;
}

// Fires the click of a menu item, which does nothing while it is disabled;
// `zapas` runs where the window has no such item.
template <class F>
void odpal(TForm1 &okno, const char *nazwa, F zapas)
{
    if (QAction *a = okno.pozycja(QString::fromLatin1(nazwa)))
        okno.wyzwol_wewnatrz(a);
    else
        zapas();
}

void komunikat_bledu(TForm1 &okno, const QString &tekst)
{
    pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

void otworz_walidator(TForm1 &okno, const QString &adres)
{
    if (!otworz_adres(adres))
        pokaz_komunikat(&okno, KOMUNIKAT_BRAK_PRZEGLADARKI, TYTUL_APLIKACJI,
                        platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace
} // namespace marlune

using namespace marlune;

// Wires the list, the close picture, the splitter and the editors of one window. The window owns
// the object, and the object name set here is what walidacja() later finds it by.
Walidacja::Walidacja(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("Walidacja"));
    QListWidget *lista = okno.ListBox1;
    lista->setUniformItemSizes(true);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setItemDelegate(new KolorWierszy(lista));
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista, &QWidget::customContextMenuRequested, this, [this](const QPoint &gdzie) {
        if (QMenu *m = okno.popup(QStringLiteral("PM_OknoWalidacji")))
            m->popup(okno.ListBox1->viewport()->mapToGlobal(gdzie));
    });
    connect(lista, &QListWidget::itemClicked, this, [this] { ListBox1Click(okno.ListBox1); });
    connect(lista, &QListWidget::itemActivated, this, [this] { ListBox1Click(okno.ListBox1); });
    connect(lista, &QListWidget::currentRowChanged, this, [this] { ustaw_kopiowanie_wyroznionego(); });
    obraz_zamykania_ = okno.Image2;
    if (okno.Image2) {
        okno.Image2->installEventFilter(this);
        okno.Image2->setCursor(Qt::PointingHandCursor);
    }
    if (QSplitter *s = okno.Splitter3) {
        // Neither the editor nor the panel is folded away by dragging the
        // splitter: each stops at its least height.
        for (QWidget *w : {static_cast<QWidget *>(okno.Splitter1), lista->parentWidget()})
            if (const int i = s->indexOf(w); i >= 0)
                s->setCollapsible(i, false);
        connect(s, &QSplitter::splitterMoved, this, [this] { splitter_przesuniety(); });
    }
    if (QWidget *pasmo = lista->parentWidget(); pasmo && pasmo != okno.Splitter3) {
        srodek_ = okno.Splitter1;
        ustaw_najmniejsza_wysokosc_pasma();
        // The window goes as low as the editor's few lines and the panel's
        // room, whether the panel shows or not and whatever the document's
        // line height: showing or closing the panel never changes its least
        // size, which would resize a window at that size.
        if (QSplitter *s = okno.Splitter3)
            s->setMinimumHeight(srodek_->minimumHeight() + s->handleWidth() + pasmo->minimumHeight());
    }
    podlacz_edytor(okno.SynEdit1);
    if (okno.dokumenty)
        connect(okno.dokumenty, &Dokumenty::nowy_edytor, this, [this](TSynEdit *e, TSynEdit *) { podlacz_edytor(e); });
    zarejestruj();
}

// Gives the window's one object, creating it on the first call. The constructor makes the window
// its parent, so the window deletes it.
Walidacja &walidacja(TForm1 &okno)
{
    if (auto *w = okno.findChild<Walidacja *>(QStringLiteral("Walidacja"), Qt::FindDirectChildrenOnly))
        return *w;
    return *new Walidacja(okno);
}

void zarejestruj_walidacje(TForm1 &okno)
{
    walidacja(okno);
}

void Walidacja::zarejestruj()
{
    auto dodaj = [this](const char *nazwa, void (Walidacja::*m)(QObject *)) {
        okno.rejestr.dodaj(QString::fromLatin1(nazwa), [this, m](QObject *n) { (this->*m)(n); });
    };
    dodaj("MenuItem113Click", &Walidacja::MenuItem113Click);
    dodaj("SpeedButton52Click", &Walidacja::SpeedButton52Click);
    dodaj("MenuItem966Click", &Walidacja::MenuItem966Click);
    dodaj("MenuItem973Click", &Walidacja::MenuItem973Click);
    dodaj("MenuItem291Click", &Walidacja::MenuItem291Click);
    dodaj("MenuItem23Click", &Walidacja::MenuItem23Click);
    dodaj("MenuItem366Click", &Walidacja::MenuItem366Click);
    dodaj("MenuItem445Click", &Walidacja::MenuItem445Click);
    dodaj("MenuItem177Click", &Walidacja::MenuItem177Click);
    dodaj("MenuItem359Click", &Walidacja::MenuItem359Click);
    dodaj("MenuItem256Click", &Walidacja::MenuItem256Click);
}

// May be called repeatedly for an editor: the property stops a second connect, which would handle
// each margin click twice. pokaz_wyniki calls it too, before it sets marks.
void Walidacja::podlacz_edytor(TSynEdit *e)
{
    if (!e || e->property("walidacja_podlaczona").toBool())
        return;
    e->setProperty("walidacja_podlaczona", true);
    e->setMarginSensitivity(0, true);
    e->markerDefine(obrazek_bledu(), TSynEdit::MARKER_WALIDACJI);
    QPointer<TSynEdit> wsk(e);
    // QScintilla counts lines from 0, while tidy's rows and SynEdit1GutterClick count from 1.
    connect(e, &QsciScintilla::marginClicked, this, [this, wsk](int, int linia, Qt::KeyboardModifiers) {
        if (wsk)
            SynEdit1GutterClick(wsk, linia + 1);
    });
}

bool Walidacja::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Compared with the object itself: the window may be going away. The
    // picture's presses stay its own (the strip under it would drag), and
    // only a release on it closes, as a click.
    if (obiekt == obraz_zamykania_) {
        const auto typ = zdarzenie->type();
        if (typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonDblClick)
            return true;
        if (typ == QEvent::MouseButtonRelease) {
            const auto *mysz = static_cast<QMouseEvent *>(zdarzenie);
            if (mysz->button() == Qt::LeftButton
                && static_cast<QWidget *>(obiekt)->rect().contains(mysz->position().toPoint()))
                Image2Click(obiekt);
            return true;
        }
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

// Old marks and results go before the other checks, so a run that is refused or fails leaves no
// rows of an earlier one on show. Only when tidy is already at work does it return before that.
void Walidacja::MenuItem113Click(QObject *)
{
    if (tidy_pracuje(okno))
        return;
    wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(okno);
    okno.ukryj_wyniki_walidacji();
    if (okno.dokumenty)
        okno.dokumenty->sa_komunikaty_walidacji = false;

    const QString program =
        sciezka_programu_tidy(okno.powloka ? okno.powloka->katalog_programu : QString());
    if (!czy_jest_program_Tidy(okno, &okno))
        return;
    // Tidy reads the file on disk, so the document has to be saved before the path and the file
    // are examined.
    if (!zapisany_przed_tidy(okno))
        return;
    const QString plik = okno.biezacy_plik;
    if (!dokument_html(okno, plik)) {
        komunikat_bledu(okno, QStringLiteral("Nie można wykonać walidacji.\r\nPlik nie jest dokumentem (X)HTML."));
        return;
    }
    const QString niepowodzenie = QStringLiteral("Nie można wykonać walidacji pliku '") + plik + QStringLiteral("'.");
    const QFileInfo info(plik);
    if (!info.isFile() || !info.isReadable()) {
        komunikat_bledu(okno, niepowodzenie);
        return;
    }
    // A QPointer, since the editor may be closed while tidy runs. The code page is likewise read
    // before the run and serves both the arguments and the decoding of the messages.
    QPointer<TSynEdit> edytor = okno.aktywny_edytor();
    const StronaKodowa strona = strona_z_etykiety_tidy(okno.StatusBar1->tekst(6));
    const bool html5 = czy_html5(okno);

    QStringList argumenty = stale_opcje_tidy();
    // -e asks for messages without the reformatted document, so only the error stream is
    // collected. The tab size must equal the one znak_kolumny_tidy assumes.
    argumenty << QStringLiteral("-e") << QStringLiteral("-raw") << QStringLiteral("--tab-size") << QStringLiteral("2");
    if (strona == StronaKodowa::UTF8)
        argumenty << QStringLiteral("--char-encoding") << QStringLiteral("utf8");
    else if (strona == StronaKodowa::ISO88592)
        argumenty << QStringLiteral("--char-encoding") << QStringLiteral("raw");
    argumenty << plik;
    const WynikTidy wynik = uruchom_tidy(okno, &okno, program, argumenty,
                                         QStringLiteral("Waliduj za pomocą programu Tidy"), StrumienieTidy::Bledy);
    if (!wynik.udany()) {
        komunikat_bledu(okno, niepowodzenie);
        return;
    }
    // The results belong to the document that was checked; another tab
    // taken meanwhile has hidden the panel as every switch does.
    if (!edytor || edytor != okno.aktywny_edytor())
        return;
    // In UTF-8 mode tidy's text is used as it came.
    pokaz_wyniki(strona == StronaKodowa::UTF8
                     ? wiersze_walidacji(wynik.bledy, html5)
                     : wiersze_walidacji(komunikaty_tidy_na_tekst(wynik.bledy, strona).toUtf8(), html5),
                 edytor);
}

// The order counts: the list is emptied because wypelnij_liste expects it so, and the rows are in
// before ustaw_wysokosc_panelu measures one.
void Walidacja::pokaz_wyniki(const WierszeWalidacji &w, TSynEdit *e)
{
    QListWidget *lista = okno.ListBox1;
    lista->clear();
    wypelnij_liste(lista, w);
    if (QWidget *pasmo = lista->parentWidget())
        pasmo->show();
    lista->show();
    ustaw_wysokosc_panelu();

    edytor_wynikow = e;
    if (e) {
        podlacz_edytor(e);
        // One mark per line: the marks of an earlier run go, the lines of
        // this one get theirs.
        e->markerDeleteAll(TSynEdit::MARKER_WALIDACJI);
        const int linie = e->lines();
        for (int l : w.linie)
            if (l <= linie)
                e->markerAdd(l - 1, TSynEdit::MARKER_WALIDACJI);
        if (!w.linie.empty())
            okno.walidacja_postawila_znacznik = true;
        e->pokaz_znaczniki_walidacji(true);
    }

    if (lista->count() > 0) {
        if (w.pierwszy_komunikat >= 0) {
            lista->setCurrentRow(w.pierwszy_komunikat);
            for (const char *n : {"MenuItem966", "MenuItem973", "MenuItem971", "MenuItem972"})
                okno.wlacz_pozycje(n, true);
        } else {
            lista->setCurrentRow(0);
        }
        lista->setFocus();
    }
    // Called directly too, because currentRowChanged does not come when the row stays the same or
    // the list is empty.
    ustaw_kopiowanie_wyroznionego();
}

// Adds up the height of linie_edytora text lines, the tab bar, a horizontal scroll bar and 10
// pixels: with lines of 16, tabs of 24 and a bar of 17 that is linie_edytora * 16 + 51. Without an
// editor the window's font stands in, and a line counts as at least 1 pixel.
int Walidacja::najmniejsza_wysokosc_edytora() const
{
    TSynEdit *e = okno.aktywny_edytor();
    const int linia =
        e ? int(e->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0)) : okno.fontMetrics().height();
    const int karty = okno.PageControl1 ? okno.PageControl1->tabBar()->sizeHint().height() : 0;
    const int pasek = okno.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return linie_edytora * std::max(linia, 1) + karty + pasek + 10;
}

void Walidacja::ustaw_najmniejsza_wysokosc_pasma()
{
    // The splitter keeps the editor's band at least as high as the band
    // asks, and the side panel's pages alone ask for most of a small
    // window: the band asks for the editor's few lines only, so the panel
    // opens at its rows and drags up.
    if (srodek_)
        srodek_->setMinimumHeight(najmniejsza_wysokosc_edytora());
}

// Opens the panel at the height the user last dragged it to, or else at wiersze_panelu rows,
// taking 15 pixels a row if there is none to measure.
void Walidacja::ustaw_wysokosc_panelu()
{
    QSplitter *s = okno.Splitter3;
    QWidget *pasmo = okno.ListBox1->parentWidget();
    const int i = s ? s->indexOf(pasmo) : -1;
    const int j = s ? s->indexOf(okno.Splitter1) : -1;
    // The line height may have changed since the band was shown.
    ustaw_najmniejsza_wysokosc_pasma();
    // Sizes mean nothing before the window is laid out.
    if (i < 0 || j < 0 || !s->isVisible())
        return;
    int wysokosc = wysokosc_uzytkownika_;
    if (wysokosc <= 0) {
        QListWidget *lista = okno.ListBox1;
        const int wiersz = lista->count() > 0 ? lista->sizeHintForRow(0) : 0;
        wysokosc = wiersze_panelu * (wiersz > 0 ? wiersz : 15) + 2 * lista->frameWidth();
    }
    // The space of the two parts: the splitter less its one visible handle.
    QList<int> rozmiary = s->sizes();
    const int razem = std::max(s->contentsRect().height() - s->handleWidth(), 0);
    // The editor's least height is kept first, then the panel's own limits. With 600 to share, an
    // editor minimum of 200, a panel minimum of 50 and 500 wanted, the panel gets min(500, 400) =
    // 400. The inner max of the clamp keeps its upper bound from falling below the lower one,
    // which std::clamp requires.
    wysokosc = std::min(wysokosc, std::max(razem - najmniejsza_wysokosc_edytora(), pasmo->minimumHeight()));
    wysokosc = std::clamp(wysokosc, pasmo->minimumHeight(), std::max(pasmo->maximumHeight(), pasmo->minimumHeight()));
    rozmiary[i] = wysokosc;
    rozmiary[j] = std::max(razem - wysokosc, 0);
    s->setSizes(rozmiary);
}

// Corrects a drag that went too far, then remembers the panel's height for ustaw_wysokosc_panelu.
// If a drag leaves 100 to the editor and 500 to the panel and the editor needs 200, the panel is
// set to 600 - 200 = 400.
void Walidacja::splitter_przesuniety()
{
    QWidget *pasmo = okno.ListBox1->parentWidget();
    if (!pasmo || pasmo->isHidden())
        return;
    // A drag may not squeeze the editor below its few lines.
    if (okno.Splitter1->height() < najmniejsza_wysokosc_edytora()) {
        const int razem = okno.Splitter1->height() + pasmo->height();
        const int wysokosc = std::max(razem - najmniejsza_wysokosc_edytora(), pasmo->minimumHeight());
        QList<int> rozmiary = okno.Splitter3->sizes();
        const int i = okno.Splitter3->indexOf(pasmo);
        const int j = okno.Splitter3->indexOf(okno.Splitter1);
        if (i >= 0 && j >= 0) {
            rozmiary[i] = wysokosc;
            rozmiary[j] = razem - wysokosc;
            okno.Splitter3->setSizes(rozmiary);
        }
    }
    wysokosc_uzytkownika_ = okno.Splitter3->sizes().value(okno.Splitter3->indexOf(pasmo), pasmo->height());
}

void Walidacja::SpeedButton52Click(QObject *)
{
    odpal(okno, "MenuItem113", [this] { MenuItem113Click(&okno); });
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// The background passed is of no account, as only rozpoznany is read. The shared flag and both
// copy commands get the same value, so they stay in step.
void Walidacja::ustaw_kopiowanie_wyroznionego()
{
    QListWidget *lista = okno.ListBox1;
    const int r = lista->currentRow();
    const bool znany =
        r >= 0 && r < lista->count() && wyglad_wiersza(lista->item(r)->text(), Qt::white).rozpoznany;
    if (okno.dokumenty)
        okno.dokumenty->sa_komunikaty_walidacji = znany;
    okno.wlacz_pozycje("MenuItem291", znany);
    okno.wlacz_pozycje("MenuItem23", znany);
}

// Works from the current row, not from the item clicked, so zaznacz_i_przejdz can use it after
// setting that row. A row that is no message only gives the editor the focus.
void Walidacja::ListBox1Click(QObject *)
{
    QListWidget *lista = okno.ListBox1;
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    const int r = lista->currentRow();
    if (lista->count() > 0 && r >= 0 && r < lista->count()) {
        const QString wiersz = lista->item(r)->text();
        if (wiersz_komunikatu(wiersz)) {
            int linia = 0, kolumna = 0;
            linia_i_kolumna(wiersz, linia, kolumna);
            // An unread line of 0 becomes 1, and a line past the end becomes the last one.
            linia = std::clamp(linia, 1, std::max(1, e->lines()));
            const int znak = znak_kolumny_tidy(e->LineText(linia), kolumna);
            // Scintilla gives the line's start in bytes, but the caret and znak count characters,
            // so the start is converted before the two are added.
            const long poczatek = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, linia - 1);
            e->setCaretPos(e->znak_z_bajtu(int(poczatek)) + znak);
            e->ensureCursorVisible();
        }
    }
    e->setFocus();
}

void Walidacja::zaznacz_i_przejdz(int wiersz)
{
    okno.ListBox1->setCurrentRow(wiersz);
    ListBox1Click(okno.ListBox1);
}

// Looks only at the very next row: it stops at the end and at a row that is no message, without
// wrapping or skipping.
void Walidacja::MenuItem966Click(QObject *)
{
    QListWidget *lista = okno.ListBox1;
    if (lista->isHidden() || lista->count() == 0)
        return;
    const int r = lista->currentRow() + 1;
    if (r < lista->count() && wiersz_komunikatu(lista->item(r)->text()))
        zaznacz_i_przejdz(r);
}

void Walidacja::MenuItem973Click(QObject *)
{
    QListWidget *lista = okno.ListBox1;
    if (lista->isHidden() || lista->count() == 0)
        return;
    const int r = lista->currentRow() - 1;
    if (r >= 0 && wiersz_komunikatu(lista->item(r)->text()))
        zaznacz_i_przejdz(r);
}

// Finds the first row for the clicked line, which is the one with the lowest column as the
// messages are sorted. Clicks in an editor that is not the active one are ignored, since the jump
// goes to the active editor.
void Walidacja::SynEdit1GutterClick(TSynEdit *e, int linia)
{
    QListWidget *lista = okno.ListBox1;
    if (lista->isHidden() || e != okno.aktywny_edytor())
        return;
    const QString szukany = QStringLiteral("line ") + QString::number(linia);
    for (int r = 0; r < lista->count(); ++r) {
        const QString t = lista->item(r)->text();
        if (t.size() > szukany.size() && t.startsWith(szukany)
            && (t.at(szukany.size()) == QLatin1Char(' ') || t.at(szukany.size()) == QLatin1Char(','))) {
            zaznacz_i_przejdz(r);
            return;
        }
    }
}

void Walidacja::MenuItem291Click(QObject *)
{
    QListWidget *lista = okno.ListBox1;
    const int r = lista->currentRow();
    QApplication::clipboard()->setText(r >= 0 && r < lista->count() ? lista->item(r)->text() : QString());
}

void Walidacja::MenuItem23Click(QObject *)
{
    odpal(okno, "MenuItem291", [this] { MenuItem291Click(&okno); });
}

void Walidacja::MenuItem366Click(QObject *)
{
    QListWidget *lista = okno.ListBox1;
    QString tekst;
    // Every row is copied, the note and the summary included, and each ends in "\r\n", the last
    // too.
    for (int r = 0; r < lista->count(); ++r)
        tekst += lista->item(r)->text() + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(tekst);
}

void Walidacja::MenuItem445Click(QObject *)
{
    odpal(okno, "MenuItem366", [this] { MenuItem366Click(&okno); });
}

void Walidacja::MenuItem177Click(QObject *)
{
    dokumenty::schowaj_wyniki_walidacji(okno);
    edytor_wynikow = nullptr;
}

void Walidacja::Image2Click(QObject *)
{
    // Closing goes through the menu item, so a disabled MenuItem362 also stops the picture;
    // MenuItem177Click runs directly only if the window lacks the item.
    odpal(okno, "MenuItem362", [this] { MenuItem177Click(&okno); });
}

void Walidacja::MenuItem359Click(QObject *)
{
    otworz_walidator(okno, ADRES_WALIDATORA_HTML);
}

void Walidacja::MenuItem256Click(QObject *)
{
    otworz_walidator(okno, ADRES_WALIDATORA_CSS);
}
