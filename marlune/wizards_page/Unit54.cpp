// Form54, "Edytor tabeli".
#include "Unit54.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QTableView>
#include <QVBoxLayout>
#include <cerrno>
#include <dialogi.h>
#include <komunikat.h>

#include "documents/Dokumenty.h"
#include "documents/OstatniKatalog.h"
#include "shell/Funkcje.h"
#include "shell/OknoPliku.h"

// --- CSV files -------------------------------------------------------------------------

namespace csv {

// Lets the user fill in a table's cells by hand or from a CSV file and save them again. Text from
// a file is cut into lines, each line into fields, and the result replaces the model's rows in one
// step; saving runs the other way, from model to quoted text to bytes. The window keeps no cells
// itself: buttons, header drags and the accessors used by the wizards all work on the one model.
// The grid must be prepared before the window is shown, because showing it reads the first cell to
// choose the filling for new cells.
QStringList linie(const QString &tekst)
{
    QStringView t(tekst);
    const qsizetype ctrl_z = t.indexOf(QChar(26));
    if (ctrl_z >= 0)
        t = t.left(ctrl_z);
    QStringList wynik;
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar z = t.at(i);
        if (z != QLatin1Char('\r') && z != QLatin1Char('\n'))
            continue;
        wynik << t.mid(start, i - start).toString();
        if (z == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < t.size())
        wynik << t.mid(start).toString();
    return wynik;
}

// Reads the line once, character by character, with four states: 0 at the start of a field, 1
// inside an unquoted field or just past a closing quote, 2 inside quotes, 3 on the second quote of
// a pair. With a semicolon as separator, "a";b enters state 2, collects a, goes to state 1 at the
// closing quote, stores a at the semicolon and stores b as the last character. An empty line gives
// no fields and no error.
Blad podziel_linie_csv(const QString &linia, QChar separator, QChar cudzyslow, QStringList &pola)
{
    pola.clear();
    const qsizetype n = linia.size();
    int stan = 0;
    // State 2 is also the state left behind when the closing quote is the last character, so this
    // flag tells a finished field from one still open.
    bool zamkniete_na_koncu = false;
    QString bufor;
    auto zapisz_pole = [&](const QString &t) {
        // The limit is tested before adding, so the 1000th field is accepted and the 1001st
        // refused.
        if (pola.size() >= MAKS_POL)
            return false;
        pola << t;
        return true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar z = linia.at(i);
        const bool ostatni = i == n - 1;
        switch (stan) {
        case 0:
            bufor.clear();
            if (z == cudzyslow) {
                stan = 2;
            } else if (z == separator) {
                // A separator at the start of a field means an empty field. If it also ends the
                // line, another empty field follows it, so a line of one semicolon gives two
                // fields.
                if (!zapisz_pole(QString()) || (ostatni && !zapisz_pole(QString())))
                    return Blad::ZaDuzoPol;
            } else if (ostatni) {
                if (!zapisz_pole(QString(z)))
                    return Blad::ZaDuzoPol;
            } else {
                bufor = z;
                stan = 1;
            }
            break;
        case 1:
            if (z == separator) {
                if (!zapisz_pole(bufor) || (ostatni && !zapisz_pole(QString())))
                    return Blad::ZaDuzoPol;
                stan = 0;
            } else {
                // A quote arriving here is kept as plain text, since quoting counts only at the
                // start of a field.
                bufor += z;
                if (ostatni && !zapisz_pole(bufor))
                    return Blad::ZaDuzoPol;
            }
            break;
        case 2:
            if (z == cudzyslow) {
                if (ostatni) {
                    if (!zapisz_pole(bufor))
                        return Blad::ZaDuzoPol;
                    // The field is already stored, and no later character will change the state.
                    zamkniete_na_koncu = true;
                } else if (linia.at(i + 1) == separator) {
                    // The separator itself has not been consumed. State 1 meets it on the next
                    // pass and stores the buffer there, even if the buffer is empty.
                    stan = 1;
                } else {
                    // The next character has to be a second quote; state 3 checks that and adds
                    // one quote to the field.
                    stan = 3;
                }
            } else {
                bufor += z;
            }
            break;
        case 3:
            if (z != cudzyslow)
                // A closing quote followed by text: the field cannot be read
                // as written, so the line is refused rather than guessed.
                return Blad::Cudzyslow;
            bufor += cudzyslow;
            stan = 2;
            break;
        }
    }
    if ((stan == 2 || stan == 3) && !zamkniete_na_koncu)
        return Blad::Cudzyslow;
    return Blad::Brak;
}

Wczytanie wczytaj(const QByteArray &dane, QChar separator)
{
    Wczytanie w;
    // Stateless: a character cut off at the end of the file is an error.
    QStringDecoder dekoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString tekst = dekoder(dane);
    // The decoder does its work when its result is assigned to the string, so the error flag has a
    // meaning only after that line.
    if (dekoder.hasError()) {
        w.blad = Blad::Kodowanie;
        return w;
    }
    const QStringList l = linie(tekst);
    // Blank lines count towards the limit too, and the check comes before any line is split.
    if (l.size() > MAKS_WIERSZY) {
        w.blad = Blad::ZaDuzoWierszy;
        return w;
    }
    w.wiersze.reserve(l.size());
    for (qsizetype k = 0; k < l.size(); ++k) {
        QStringList pola;
        const Blad b = podziel_linie_csv(l[k], separator, QLatin1Char('"'), pola);
        if (b != Blad::Brak) {
            w.blad = b;
            w.wiersz_bledu = int(k) + 1;
            // One bad line rejects the whole file: rows already read are dropped, so the caller
            // gets either all lines or none.
            w.wiersze.clear();
            return w;
        }
        // Finds the last non-empty field, looking from the right and only beyond the width known
        // so far. The line a;b;; has four fields, of which the last two are empty, so the width
        // becomes 2; a following line with one field does not enter the loop. Trailing separators
        // therefore add no columns.
        for (qsizetype p = pola.size(); p > w.szerokosc; --p)
            if (!pola[p - 1].isEmpty()) {
                w.szerokosc = int(p);
                break;
            }
        w.wiersze << pola;
    }
    return w;
}

QByteArray zapisz(const QList<QStringList> &wiersze, QChar separator)
{
    QString tekst;
    qsizetype rozmiar = 0;
    // Reserves room for two quotes and a separator per field, plus two characters per line end.
    // Doubled quotes are not counted; the string grows if they need more.
    for (const QStringList &w : wiersze)
        for (const QString &pole : w)
            rozmiar += pole.size() + 3;
    tekst.reserve(rozmiar + 2 * wiersze.size());
    const QChar cudzyslow = QLatin1Char('"');
    for (const QStringList &w : wiersze) {
        for (qsizetype c = 0; c < w.size(); ++c) {
            if (c > 0)
                tekst += separator;
            tekst += cudzyslow;
            for (QChar z : w[c]) {
                // Doubling makes a quote readable again by podziel_linie_csv: the cell a"b is
                // written as "a""b".
                if (z == cudzyslow)
                    tekst += cudzyslow;
                tekst += z;
            }
            tekst += cudzyslow;
        }
        tekst += QLatin1String("\r\n");
    }
    return tekst.toUtf8();
}

} // namespace csv

// --- the grid -----------------------------------------------------------------------------

int SiatkaKomorek::rowCount(const QModelIndex &rodzic) const
{
    // A table model has no children, so a valid parent must report zero rows; Qt asks with an
    // invalid index for the table itself.
    return rodzic.isValid() ? 0 : int(wiersze_.size());
}

int SiatkaKomorek::columnCount(const QModelIndex &rodzic) const
{
    return rodzic.isValid() ? 0 : kolumny_;
}

QVariant SiatkaKomorek::data(const QModelIndex &indeks, int rola) const
{
    if (!indeks.isValid())
        return QVariant();
    if (rola == Qt::DisplayRole || rola == Qt::EditRole || rola == Qt::ToolTipRole) {
        const QString t = komorka(indeks.column(), indeks.row());
        // An invalid value instead of an empty string means there is no tooltip for an empty cell.
        if (rola == Qt::ToolTipRole && t.isEmpty())
            return QVariant();
        return t;
    }
    return QVariant();
}

bool SiatkaKomorek::setData(const QModelIndex &indeks, const QVariant &wartosc, int rola)
{
    if (!indeks.isValid() || rola != Qt::EditRole)
        return false;
    ustaw_komorke(indeks.column(), indeks.row(), wartosc.toString());
    return true;
}

Qt::ItemFlags SiatkaKomorek::flags(const QModelIndex &indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant SiatkaKomorek::headerData(int sekcja, Qt::Orientation kierunek, int rola) const
{
    if (rola != Qt::DisplayRole)
        return QVariant();
    // Row numbers are derived from the position, so they stay right after a row is moved or added.
    // Column captions are stored texts and have to be renumbered by the window.
    if (kierunek == Qt::Vertical)
        return QString::number(sekcja + 1);
    return naglowek(sekcja);
}

// Positions outside the grid give an empty string, so callers may ask for a cell without checking
// the size first.
QString SiatkaKomorek::komorka(int kolumna, int wiersz) const
{
    if (wiersz < 0 || wiersz >= wiersze_.size())
        return QString();
    const QStringList &w = wiersze_[wiersz];
    return kolumna >= 0 && kolumna < w.size() ? w[kolumna] : QString();
}

void SiatkaKomorek::ustaw_komorke(int kolumna, int wiersz, const QString &tekst)
{
    if (wiersz < 0 || wiersz >= wiersze_.size() || kolumna < 0 || kolumna >= kolumny_)
        return;
    QStringList &w = wiersze_[wiersz];
    // Pads a short row to full width first, as the assignment below needs an existing element.
    while (w.size() < kolumny_)
        w << QString();
    w[kolumna] = tekst;
    const QModelIndex i = index(wiersz, kolumna);
    emit dataChanged(i, i);
}

QString SiatkaKomorek::naglowek(int kolumna) const
{
    return kolumna >= 0 && kolumna < naglowki_.size() ? naglowki_[kolumna] : QString();
}

void SiatkaKomorek::ustaw_naglowek(int kolumna, const QString &tekst)
{
    if (kolumna < 0 || kolumna >= kolumny_)
        return;
    naglowki_[kolumna] = tekst;
    emit headerDataChanged(Qt::Horizontal, kolumna, kolumna);
}

// Rebuilds the grid inside a model reset, which makes the view drop its old indexes. Negative
// sizes are taken as zero. kolumny_ is set first because both the rows and the captions are built
// from it. The captions come out empty, so the caller has to number them afterwards.
void SiatkaKomorek::wyczysc(int wiersze, int kolumny, const QString &tekst)
{
    beginResetModel();
    kolumny_ = std::max(0, kolumny);
    const QStringList wiersz(kolumny_, tekst);
    wiersze_ = QList<QStringList>(std::max(0, wiersze), wiersz);
    naglowki_ = QStringList(kolumny_, QString());
    endResetModel();
}

void SiatkaKomorek::dodaj_kolumne(const QString &tekst)
{
    // Qt wants the change announced before the data are touched, with the position the new column
    // will have. With three columns that is index 3, and kolumny_ rises to 4 before
    // endInsertColumns.
    beginInsertColumns(QModelIndex(), kolumny_, kolumny_);
    for (QStringList &w : wiersze_) {
        // Without the padding, a short row would get the new cell in the wrong column.
        while (w.size() < kolumny_)
            w << QString();
        w << tekst;
    }
    naglowki_ << QString();
    ++kolumny_;
    endInsertColumns();
}

void SiatkaKomorek::dodaj_wiersz(const QString &tekst)
{
    const int n = int(wiersze_.size());
    beginInsertRows(QModelIndex(), n, n);
    wiersze_ << QStringList(kolumny_, tekst);
    endInsertRows();
}

// Moves one column so that it ends at index na, carrying its caption with it. Equal or
// out-of-range positions are ignored, which also keeps beginMoveColumns from being given a move it
// would refuse.
void SiatkaKomorek::przenies_kolumne(int z, int na)
{
    if (z == na || z < 0 || na < 0 || z >= kolumny_ || na >= kolumny_)
        return;
    // Qt expects the index before which the column goes, counted while it is still in its old
    // place. Moving 1 to 3 therefore passes 4, while moving 3 to 1 passes 1.
    beginMoveColumns(QModelIndex(), z, z, QModelIndex(), na > z ? na + 1 : na);
    for (QStringList &w : wiersze_) {
        while (w.size() < kolumny_)
            w << QString();
        w.move(z, na);
    }
    naglowki_.move(z, na);
    endMoveColumns();
}

void SiatkaKomorek::przenies_wiersz(int z, int na)
{
    const int n = int(wiersze_.size());
    if (z == na || z < 0 || na < 0 || z >= n || na >= n)
        return;
    // Uses the same destination rule as the column move: one more when moving down, unchanged when
    // moving up.
    beginMoveRows(QModelIndex(), z, z, QModelIndex(), na > z ? na + 1 : na);
    wiersze_.move(z, na);
    endMoveRows();
}

void SiatkaKomorek::zastap(const QList<QStringList> &wiersze, int kolumny)
{
    beginResetModel();
    kolumny_ = std::max(0, kolumny);
    wiersze_.clear();
    wiersze_.reserve(wiersze.size());
    for (const QStringList &w : wiersze) {
        // Every row is brought to exactly the given width. At width 2, the fields a, b and two
        // empty ones become a, b, and a single c becomes c and an empty cell.
        QStringList wiersz = w.mid(0, kolumny_);
        while (wiersz.size() < kolumny_)
            wiersz << QString();
        wiersze_ << wiersz;
    }
    naglowki_ = QStringList(kolumny_, QString());
    endResetModel();
}

// --- the window ------------------------------------------------------------------------------

namespace {

QPushButton *przycisk(QWidget *rodzic, const char *nazwa, const QString &podpis)
{
    auto *b = new QPushButton(podpis, rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setAccessibleName(podpis);
    return b;
}

// The entity as literal text, not the space character it stands for. FormShow compares the first
// cell with this same text.
const QString nbsp = QStringLiteral("&nbsp;");

} // namespace

TForm54::TForm54(TForm1 *okno) : QDialog(okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form54"));
    setWindowTitle(QStringLiteral("Edytor tabeli"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(750, 500);

    siatka = new SiatkaKomorek(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Komórki tabeli"));
    StringGrid1->setModel(siatka);
    StringGrid1->setShowGrid(true);
    // Includes the trigger for a changed current cell, so moving to a cell with the keyboard opens
    // it for typing.
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QHeaderView *h : {StringGrid1->horizontalHeader(), StringGrid1->verticalHeader()}) {
        h->setSectionsMovable(true);
        h->setSectionResizeMode(QHeaderView::Interactive);
    }
    StringGrid1->verticalHeader()->setFixedWidth(40);
    // A dragged column or row takes its cells along: the data move, the
    // header goes back to its order and the column numbers are redrawn.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int z, int na) {
                QHeaderView *h = StringGrid1->horizontalHeader();
                {
                    // Moving the section back would emit sectionMoved again and run this handler
                    // once more. The inner block ends the blocking before the model changes.
                    const QSignalBlocker blokada(h);
                    h->moveSection(na, z);
                }
                siatka->przenies_kolumne(z, na);
                // The grid's own numbering counts the fixed column as 0, hence the added one.
                StringGrid1ColRowMoved(true, z + 1, na + 1);
            });
    connect(StringGrid1->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int z, int na) {
                QHeaderView *h = StringGrid1->verticalHeader();
                {
                    const QSignalBlocker blokada(h);
                    h->moveSection(na, z);
                }
                siatka->przenies_wiersz(z, na);
                StringGrid1ColRowMoved(false, z + 1, na + 1);
            });

    Button3 = przycisk(this, "Button3", QStringLiteral("Dodaj kolumnę"));
    Button4 = przycisk(this, "Button4", QStringLiteral("Dodaj wiersz"));
    Button5 = przycisk(this, "Button5", QStringLiteral("Wczytaj z pliku CSV"));
    Button6 = przycisk(this, "Button6", QStringLiteral("Zapisz do pliku CSV"));
    Button1 = przycisk(this, "Button1", QStringLiteral("Wstaw"));
    Button1->setDefault(true);
    Button2 = przycisk(this, "Button2", QStringLiteral("Zamknij"));

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(StringGrid1, 1);
    auto *rzad1 = new QHBoxLayout;
    for (QPushButton *b : {Button3, Button4, Button5, Button6})
        rzad1->addWidget(b);
    uklad->addLayout(rzad1);
    auto *rzad2 = new QHBoxLayout;
    rzad2->addStretch();
    rzad2->addWidget(Button1);
    rzad2->addWidget(Button2);
    uklad->addLayout(rzad2);

    connect(Button1, &QPushButton::clicked, this, &TForm54::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm54::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm54::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm54::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm54::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm54::Button6Click);

    // The order of the two filters matters: Button5Click takes the second one as comma and
    // anything else as semicolon.
    OpenDialog1.Filter = QStringLiteral(
        "Pliki CSV rozdzielane średnikami (*.csv)|*.csv|Pliki CSV rozdzielane przecinkami (*.csv)|*.csv");
}

int TForm54::RowCount() const
{
    return siatka->rowCount() + 1;
}

int TForm54::ColCount() const
{
    return siatka->columnCount() + 1;
}

// Translates the wizards' numbering, in which row 0 and column 0 are the fixed ones, to the
// model's. Cells(2, 1) reads model column 1, row 0. Row 0 is tested first, so the corner asks for
// caption -1 and comes back empty.
QString TForm54::Cells(int c, int r) const
{
    if (r == 0)
        return siatka->naglowek(c - 1);
    if (c == 0)
        return QString::number(r);
    return siatka->komorka(c - 1, r - 1);
}

// Writing to the fixed column has no effect, since row numbers are computed and not stored.
void TForm54::setCells(int c, int r, const QString &tekst)
{
    if (r == 0)
        siatka->ustaw_naglowek(c - 1, tekst);
    else if (c > 0)
        siatka->ustaw_komorke(c - 1, r - 1, tekst);
}

// The numbering has to follow wyczysc, which empties the captions. Clearing the flag here matters
// because Button2Click leaves it as it is; a flag kept from an earlier use would look like
// acceptance.
void TForm54::przygotuj(int wiersze, int kolumny, bool z_nbsp)
{
    siatka->wyczysc(wiersze, kolumny, z_nbsp ? nbsp : QString());
    edytor_tabeli_zatwierdzony = false;
    for (int c = 1; c <= kolumny; ++c)
        siatka->ustaw_naglowek(c - 1, QString::number(c));
}

void TForm54::FormShow()
{
    okno_->slad(QStringLiteral("54:1"));
    nowe_komorki_z_nbsp = false;
    if (siatka->rowCount() > 0 && siatka->columnCount() > 0)
        StringGrid1->setCurrentIndex(siatka->index(0, 0));
    // The first cell decides how added cells are filled: if it holds the entity, new columns and
    // rows get it too. A grid without cells gives an empty string here, so new cells stay empty.
    if (Cells(1, 1) == nbsp)
        nowe_komorki_z_nbsp = true;
    StringGrid1->setFocus();
}

void TForm54::Button1Click()
{
    okno_->slad(QStringLiteral("54:2"));
    // Set before accept closes the window, so it is already in place for the code that reads the
    // grid afterwards.
    edytor_tabeli_zatwierdzony = true;
    accept();
}

void TForm54::Button2Click()
{
    okno_->slad(QStringLiteral("54:3"));
    reject();
}

void TForm54::blad(const QString &tekst)
{
    pokaz_komunikat(this, tekst, QStringLiteral("Marlune"),
                    platform::MB_OK | platform::MB_ICONERROR);
}

void TForm54::Button3Click()
{
    okno_->slad(QStringLiteral("54:4"));
    // ColCount includes the fixed column, so one is taken off: with 999 data columns one more is
    // allowed, with 1000 it is refused.
    if (ColCount() - 1 >= csv::MAKS_POL) {
        blad(QStringLiteral("Nie można wstawić więcej niż 1000 kolumn."));
        return;
    }
    siatka->dodaj_kolumne(nowe_komorki_z_nbsp ? nbsp : QString());
    // columnCount already includes the new column. Going from three to four, it sets the caption
    // at index 3 to "4".
    siatka->ustaw_naglowek(siatka->columnCount() - 1, QString::number(siatka->columnCount()));
}

void TForm54::Button4Click()
{
    okno_->slad(QStringLiteral("54:5"));
    if (RowCount() - 1 >= csv::MAKS_WIERSZY) {
        blad(QStringLiteral("Nie można wstawić więcej niż 1000 wierszy."));
        return;
    }
    // No caption is set here, because the model numbers its rows itself.
    siatka->dodaj_wiersz(nowe_komorki_z_nbsp ? nbsp : QString());
}

void TForm54::Button5Click()
{
    okno_->slad(QStringLiteral("54:6"));
    bool pusta = true;
    // Both loops stop at the first cell with text left after przytnij. If none is found, the load
    // goes ahead without a question.
    for (int r = 0; r < siatka->rowCount() && pusta; ++r)
        for (int c = 0; c < siatka->columnCount() && pusta; ++c)
            if (!marlune::przytnij(siatka->komorka(c, r)).isEmpty())
                pusta = false;
    if (!pusta
        && pokaz_komunikat(this,
                           QStringLiteral("Czy na pewno chcesz wczytać dane z pliku CSV i zastąpić "
                                          "dane znajdujące się aktualnie w tabeli?"),
                           QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING)
               != platform::IDYES)
        return;

    OpenDialog1.Title = QStringLiteral("Wczytywanie z pliku CSV");
    // The load starts where the last document was opened; it never moves that place.
    OpenDialog1.InitialDir = ostatni_katalog_okna(*okno_);
    const platform::WyborPliku wybor =
        platform::wybierz_plik(this, marlune::zapytanie_o_plik(OpenDialog1, platform::ZapytanieOPlik::Otworz));
    if (!wybor.ok || wybor.pliki.isEmpty())
        return;
    // Filter and file name are kept in OpenDialog1, so the next load is prepared with the same
    // choices.
    OpenDialog1.FilterIndex = wybor.indeks_filtra;
    const QString plik = QDir::toNativeSeparators(QFileInfo(wybor.pliki.first()).absoluteFilePath());
    OpenDialog1.FileName = plik;
    const QChar separator = wybor.indeks_filtra == 2 ? QLatin1Char(',') : QLatin1Char(';');
    const QString nie_mozna =
        QStringLiteral("Nie można wczytać danych z pliku '") + plik + QStringLiteral("'.");

    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        blad(nie_mozna);
        return;
    }
    const QByteArray dane = f.readAll();
    // readAll returns whatever it managed to read, so a failed read shows only in the error state
    // and must be checked before parsing.
    if (f.error() != QFileDevice::NoError) {
        blad(nie_mozna);
        return;
    }
    f.close();

    const csv::Wczytanie w = csv::wczytaj(dane, separator);
    // Each error returns from here, so the cells in the grid are replaced only after the whole
    // file has been read successfully.
    switch (w.blad) {
    case csv::Blad::Brak:
        break;
    case csv::Blad::ZaDuzoWierszy:
        blad(nie_mozna + QStringLiteral("\r\n Ilość wierszy w tym pliku przewyższa wartość "
                                        "dozwoloną (1000)."));
        return;
    case csv::Blad::ZaDuzoPol:
        blad(QStringLiteral("Ilość kolumn większa niż dozwolona (1000)."));
        return;
    case csv::Blad::Cudzyslow:
        // arg applies to the second literal alone, before the texts are joined, so a %1 in the
        // file's path is left untouched.
        blad(nie_mozna + QStringLiteral("\r\n Niepoprawne użycie cudzysłowu w wierszu %1.")
                             .arg(w.wiersz_bledu));
        return;
    case csv::Blad::Kodowanie:
        blad(nie_mozna + QStringLiteral("\r\n Plik nie jest zapisany w kodowaniu UTF-8."));
        return;
    }
    // The width leaves out trailing columns that are empty in every line. zastap clears the
    // captions, so they are numbered again after it.
    siatka->zastap(w.wiersze, w.szerokosc);
    for (int c = 1; c <= w.szerokosc; ++c)
        siatka->ustaw_naglowek(c - 1, QString::number(c));
}

void TForm54::Button6Click()
{
    okno_->slad(QStringLiteral("54:7"));
    SaveDialog1.Title = QStringLiteral("Zapisywanie do pliku CSV");
    SaveDialog1.Filter = QStringLiteral("Plik CSV rozdzielany średnikami (*.csv)|*.csv|"
                                        "Plik CSV rozdzielany przecinkami (*.csv)|*.csv");
    // Each round asks for a file and tries to write it. The loop ends on success or when the
    // dialog is cancelled; a failure shows its message and opens the dialog again.
    for (;;) {
        const platform::WyborPliku wybor =
            platform::wybierz_plik(this, marlune::zapytanie_o_plik(SaveDialog1, platform::ZapytanieOPlik::Zapisz));
        if (!wybor.ok || wybor.pliki.isEmpty())
            return;
        SaveDialog1.FilterIndex = wybor.indeks_filtra;
        const QChar separator = wybor.indeks_filtra == 2 ? QLatin1Char(',') : QLatin1Char(';');
        QString plik = QDir::toNativeSeparators(QFileInfo(wybor.pliki.first()).absoluteFilePath());
        // Only the file name is searched for a dot, not its folder. The name dane becomes
        // dane.csv, while dane.txt is kept as typed.
        if (!QFileInfo(plik).fileName().contains(QLatin1Char('.'))) {
            plik += QStringLiteral(".csv");
            // The file dialog asked about the name without ".csv"; a file
            // under the completed name is not replaced without asking.
            if (QFileInfo::exists(plik)
                && pokaz_komunikat(this,
                                   QStringLiteral("Plik '") + plik
                                       + QStringLiteral("' już istnieje.\r\nCzy chcesz go zastąpić?"),
                                   QStringLiteral("Marlune"),
                                   platform::MB_YESNO | platform::MB_ICONWARNING)
                       != platform::IDYES) {
                // Anything but yes returns to the dialog, with the completed name as its starting
                // value.
                SaveDialog1.FileName = plik;
                continue;
            }
        }
        SaveDialog1.FileName = plik;

        QList<QStringList> wiersze;
        wiersze.reserve(siatka->rowCount());
        for (int r = 0; r < siatka->rowCount(); ++r) {
            QStringList w;
            for (int c = 0; c < siatka->columnCount(); ++c)
                w << siatka->komorka(c, r);
            wiersze << w;
        }
        const QByteArray dane = csv::zapisz(wiersze, separator);

        // Written to a temporary file and renamed over the target, so a
        // failed save never leaves a half-written file behind.
        QSaveFile f(plik);
        // Cleared so that an old error code is not reported as the cause. The code is copied right
        // after each step, since later calls may overwrite errno.
        errno = 0;
        bool ok = f.open(QIODevice::WriteOnly);
        int kod = errno;
        if (ok) {
            // write returns the number of bytes taken or -1, so a partial write counts as a
            // failure as well.
            ok = f.write(dane) == dane.size();
            kod = errno;
            if (ok) {
                // Only commit puts the new content in place of the target; until then an existing
                // file keeps its old content.
                ok = f.commit();
                kod = errno;
            } else {
                f.cancelWriting();
            }
        }
        if (ok)
            return;
        QString opis = marlune::opis_bledu_systemowego(kod);
        // When the system gives no description, the line break is left out too, so the message has
        // no empty line.
        if (!opis.isEmpty())
            opis += QStringLiteral("\r\n");
        blad(QStringLiteral("Nie udało się zapisać danych do pliku '") + plik
             + QStringLiteral("'.\r\n") + opis
             + QStringLiteral("Spróbuj utworzyć plik o innej nazwie lub zapisać plik w innej "
                              "lokalizacji."));
    }
}

// Renumbers the columns after a drag, because the captions travelled with their cells. Dragging
// the first of three to the end leaves 2, 3, 1, which becomes 1, 2, 3 again. Rows need nothing, as
// their numbers follow from their position.
void TForm54::StringGrid1ColRowMoved(bool kolumna, int z, int na)
{
    okno_->slad(QStringLiteral("54:8"));
    (void)z;
    (void)na;
    if (!kolumna)
        return;
    for (int c = 1; c < ColCount(); ++c)
        siatka->ustaw_naglowek(c - 1, QString::number(c));
}
