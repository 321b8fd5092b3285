#include "dialogi.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QRegularExpression>
#include <QFontDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct Obslugi {
    std::mutex mutex;
    ObslugaWyboruPliku plik;
    ObslugaDialogu dialog;
    ObslugaKoloru kolor;
    ObslugaCzcionki czcionka;
};

Obslugi &obslugi()
{
    static Obslugi o;
    return o;
}

template <class F>
F zamien(F &pole, F nowa)
{
    std::lock_guard lock(obslugi().mutex);
    F stara = std::move(pole);
    pole = std::move(nowa);
    return stara;
}

template <class F>
F pobierz(F &pole)
{
    std::lock_guard lock(obslugi().mutex);
    return pole;
}

} // namespace

ObslugaWyboruPliku ustaw_obsluge_wyboru_pliku(ObslugaWyboruPliku o) { return zamien(obslugi().plik, std::move(o)); }
ObslugaDialogu ustaw_obsluge_dialogow(ObslugaDialogu o) { return zamien(obslugi().dialog, std::move(o)); }
ObslugaKoloru ustaw_obsluge_koloru(ObslugaKoloru o) { return zamien(obslugi().kolor, std::move(o)); }
ObslugaCzcionki ustaw_obsluge_czcionki(ObslugaCzcionki o) { return zamien(obslugi().czcionka, std::move(o)); }

namespace {

// "*.*" means every file where these filters come from, also one without a
// dot ("Makefile"); Qt would read it literally.
QString wzorzec_qt(const QString &wzorzec)
{
    return wzorzec == QLatin1String("*.*") ? QStringLiteral("*") : wzorzec;
}

} // namespace

QStringList filtry_qt(const QString &filtr)
{
    QStringList wynik;
    const QStringList czesci = filtr.split(QLatin1Char('|'));
    static const QRegularExpression rozdzielacz(QStringLiteral("[;,\\s]+"));
    for (int i = 0; i + 1 < czesci.size(); i += 2) {
        const QString opis = czesci[i].simplified();
        QStringList wzorce;
        for (const QString &w : czesci[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!w.trimmed().isEmpty())
                wzorce << wzorzec_qt(w.trimmed());
        // Qt reads the patterns from the last parentheses of the line and
        // splits them at blanks only ("*.a;" would be a pattern of its own):
        // a description that ends with its own patterns, written "*.a; *.b"
        // or "*.a, *.b", keeps them there in its order, blank-separated.
        const qsizetype otwarcie = opis.lastIndexOf(QLatin1Char('('));
        if (opis.endsWith(QLatin1Char(')')) && otwarcie >= 0) {
            QStringList w_opisie = opis.mid(otwarcie + 1, opis.size() - otwarcie - 2)
                                       .split(rozdzielacz, Qt::SkipEmptyParts);
            for (QString &w : w_opisie)
                w = wzorzec_qt(w);
            QStringList a = w_opisie, b = wzorce;
            a.sort();
            a.removeDuplicates();
            b.sort();
            b.removeDuplicates();
            if (!a.isEmpty() && a == b) {
                wynik << opis.left(otwarcie) + QLatin1Char('(') + w_opisie.join(QLatin1Char(' ')) + QLatin1Char(')');
                continue;
            }
        }
        wynik << (opis + QStringLiteral(" (") + wzorce.join(QLatin1Char(' ')) + QLatin1Char(')')).simplified();
    }
    return wynik;
}

namespace {

// Qt writes every size under 1 KiB with one unit ("138 bajty"); Polish
// takes its form from the number: 1 bajt, 2-4 bajty (not 12-14), else bajtów.
QString rozmiar(qint64 bajty)
{
    const QLocale l;
    if (l.language() != QLocale::Polish || bajty < 0 || bajty >= 1024)
        return l.formattedDataSize(bajty);
    const qint64 jednosci = bajty % 10, dziesiatki = bajty % 100;
    const char *forma = "bajtów";
    if (bajty == 1)
        forma = "bajt";
    else if (jednosci >= 2 && jednosci <= 4 && (dziesiatki < 12 || dziesiatki > 14))
        forma = "bajty";
    return l.toString(bajty) + QLatin1Char(' ') + QString::fromUtf8(forma);
}

// The size and time columns as the default locale writes them; a folder's
// empty size stays empty.
QVariant w_formacie_domyslnym(const QAbstractItemModel *zrodlo, const QModelIndex &indeks, int rola,
                              QVariant wartosc)
{
    const auto *model = qobject_cast<const QFileSystemModel *>(zrodlo);
    if (!model || rola != Qt::DisplayRole || wartosc.toString().isEmpty())
        return wartosc;
    if (indeks.column() == 1)
        return rozmiar(model->size(indeks));
    if (indeks.column() == 3) {
        const QDateTime czas = model->lastModified(indeks);
        if (czas.isValid())
            return QLocale().toString(czas, QLocale::ShortFormat);
    }
    return wartosc;
}

class FormatyPlikow : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indeks, int rola) const override
    {
        const QModelIndex z = mapToSource(indeks);
        return w_formacie_domyslnym(sourceModel(), z, rola, QIdentityProxyModel::data(indeks, rola));
    }
};

// Folders and executable files of the file dialog's model.
class FiltrProgramow : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant data(const QModelIndex &indeks, int rola) const override
    {
        const QModelIndex z = mapToSource(indeks);
        return w_formacie_domyslnym(sourceModel(), z, rola, QSortFilterProxyModel::data(indeks, rola));
    }

protected:
    bool filterAcceptsRow(int wiersz, const QModelIndex &rodzic) const override
    {
        const auto *model = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!model)
            return true;
        const QFileInfo f = model->fileInfo(model->index(wiersz, 0, rodzic));
        return f.isDir() || (f.isFile() && f.isExecutable());
    }
};

// Qt sizes its dialog's detail columns for "128.88 GB" and "mp3Folder":
// Polish sizes, types and dates came out elided ("12 …tów"). Whenever the
// rows shown change (the folder read, another filter line), the size, type
// and date columns take the width their texts and captions need (the view
// measures its rows as for a double click on a column's edge, a thousand
// at most) and never get narrower; the dialog widens about its middle,
// within its screen, until they show.
void dopasuj_kolumny_teraz(QFileDialog &d, QTreeView *widok)
{
    QHeaderView *naglowek = widok->header();
    const QAbstractItemView *pomiar = widok; // QTreeView hides the measure
    for (int k = 1; k <= 3 && k < naglowek->count(); ++k) {
        const int potrzeba = std::max(pomiar->sizeHintForColumn(k), naglowek->sectionSizeHint(k));
        if (!naglowek->isSectionHidden(k) && potrzeba > naglowek->sectionSize(k))
            naglowek->resizeSection(k, potrzeba);
    }
    // Room for the vertical scroll bar, shown or not: it shows only
    // after the rows have arrived, and a longer folder brings it.
    const int brak = naglowek->length()
                     - (widok->maximumViewportSize().width() - widok->verticalScrollBar()->sizeHint().width());
    if (d.viewMode() != QFileDialog::Detail || brak <= 0)
        return;
    const QRect ekran = d.screen()->availableGeometry();
    QRect ramka = d.frameGeometry();
    const int szerzej = std::min(brak, ekran.width() - ramka.width());
    if (szerzej <= 0)
        return;
    d.resize(d.width() + szerzej, d.height());
    if (!d.isVisible())
        return; // shown where the dialog places itself
    ramka.setWidth(ramka.width() + szerzej);
    ramka.moveLeft(ramka.left() - szerzej / 2);
    if (ramka.right() > ekran.right())
        ramka.moveRight(ekran.right());
    if (ramka.left() < ekran.left())
        ramka.moveLeft(ekran.left());
    d.move(ramka.topLeft());
}

void dopasuj_kolumny(QFileDialog &d)
{
    auto *widok = d.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!d.findChild<QFileSystemModel *>() || !widok || !widok->model())
        return; // the system's own dialog
    // Once for each turn of the event loop, however many changes came in it.
    auto *raz = new QTimer(&d);
    raz->setObjectName(QStringLiteral("dopasowanie_kolumn"));
    raz->setSingleShot(true);
    raz->setInterval(0);
    QObject::connect(raz, &QTimer::timeout, &d, [&d, widok] { dopasuj_kolumny_teraz(d, widok); });
    const QAbstractItemModel *wiersze = widok->model();
    QObject::connect(wiersze, &QAbstractItemModel::rowsInserted, raz, qOverload<>(&QTimer::start));
    QObject::connect(wiersze, &QAbstractItemModel::layoutChanged, raz, qOverload<>(&QTimer::start));
    QObject::connect(wiersze, &QAbstractItemModel::modelReset, raz, qOverload<>(&QTimer::start));
}

// Qt makes only the file name's label the buddy of its field: the folder
// and file type lists had no name for a screen reader, and their labels
// labelled nothing.
void nazwij_listy(QFileDialog &d)
{
    for (auto [etykieta, lista] : {std::pair{"lookInLabel", "lookInCombo"}, {"fileTypeLabel", "fileTypeCombo"}}) {
        auto *l = d.findChild<QLabel *>(QLatin1String(etykieta));
        auto *c = d.findChild<QComboBox *>(QLatin1String(lista));
        if (l && c && !l->buddy())
            l->setBuddy(c);
    }
}

// Qt's dialog refuses a typed name of no file in its open modes; one the
// request takes is chosen as typed.
class OknoPlikow : public QFileDialog {
public:
    OknoPlikow(QWidget *wlasciciel, const ZapytanieOPlik &z)
        : QFileDialog(wlasciciel, z.tytul, z.folder), przyjmij_(z.przyjmij_brakujacy)
    {
    }
    void accept() override
    {
        if (przyjmij_ && (fileMode() == ExistingFile || fileMode() == ExistingFiles)) {
            const QStringList wybrane = selectedFiles();
            bool brak = false, wszystkie = !wybrane.isEmpty();
            for (const QString &f : wybrane) {
                const QFileInfo info(f);
                if (info.exists()) {
                    wszystkie = wszystkie && info.isFile();
                    continue;
                }
                brak = true;
                wszystkie = wszystkie && przyjmij_(f);
            }
            if (brak && wszystkie) {
                done(Accepted);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    std::function<bool(const QString &)> przyjmij_;
};

} // namespace

std::unique_ptr<QFileDialog> okno_plikow(QWidget *wlasciciel, const ZapytanieOPlik &z)
{
    auto d = std::make_unique<OknoPlikow>(wlasciciel, z);
    przygotuj_okno_plikow(*d, z);
    return d;
}

QAbstractProxyModel *model_okna_plikow(bool tylko_programy, QObject *rodzic)
{
    if (tylko_programy)
        return new FiltrProgramow(rodzic);
    return new FormatyPlikow(rodzic);
}

void przygotuj_okno_plikow(QFileDialog &d, const ZapytanieOPlik &z)
{
    if (z.tylko_programy)
        d.setOption(QFileDialog::DontUseNativeDialog); // the filter needs Qt's own dialog
    const QStringList filtry = filtry_qt(z.filtr);
    d.setNameFilters(filtry);
    if (z.indeks_filtra >= 1 && z.indeks_filtra <= filtry.size())
        d.selectNameFilter(filtry[z.indeks_filtra - 1]);
    switch (z.rodzaj) {
    case ZapytanieOPlik::Otworz: d.setFileMode(QFileDialog::ExistingFile); break;
    case ZapytanieOPlik::OtworzWiele: d.setFileMode(QFileDialog::ExistingFiles); break;
    case ZapytanieOPlik::Zapisz:
        d.setFileMode(QFileDialog::AnyFile);
        d.setAcceptMode(QFileDialog::AcceptSave);
        if (!z.pytaj_o_nadpisanie)
            d.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case ZapytanieOPlik::Folder: d.setFileMode(QFileDialog::Directory); break;
    }
    if (!z.nazwa.isEmpty())
        d.selectFile(z.nazwa);
    // A native dialog ignores it and shows what the system shows.
    d.setProxyModel(model_okna_plikow(z.tylko_programy, &d));
    dopasuj_kolumny(d);
    nazwij_listy(d);
}

bool kolumny_czekaja(const QFileDialog &d)
{
    const auto *raz = d.findChild<QTimer *>(QStringLiteral("dopasowanie_kolumn"), Qt::FindDirectChildrenOnly);
    return raz && raz->isActive();
}

int wybrany_filtr(const QFileDialog &d, const ZapytanieOPlik &z)
{
    const int indeks = int(filtry_qt(z.filtr).indexOf(d.selectedNameFilter())) + 1;
    return indeks >= 1 ? indeks : z.indeks_filtra;
}

WyborPliku wybierz_plik(QWidget *wlasciciel, const ZapytanieOPlik &z)
{
    if (auto o = pobierz(obslugi().plik))
        return o(z);
    const std::unique_ptr<QFileDialog> d = okno_plikow(wlasciciel, z);
    WyborPliku w;
    if (d->exec() != QDialog::Accepted)
        return w;
    w.ok = true;
    w.pliki = d->selectedFiles();
    w.indeks_filtra = wybrany_filtr(*d, z);
    return w;
}

int wykonaj_dialog(QDialog *dialog)
{
    if (auto o = pobierz(obslugi().dialog))
        return o(dialog);
    return dialog->exec();
}

bool wybierz_kolor(QWidget *wlasciciel, QColor &kolor, const QList<QColor> &wlasne)
{
    if (auto o = pobierz(obslugi().kolor))
        return o(kolor);
    for (int i = 0; i < wlasne.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, wlasne[i]);
    const QColor c = QColorDialog::getColor(kolor, wlasciciel);
    if (!c.isValid())
        return false;
    kolor = c;
    return true;
}

bool wybierz_czcionke(QWidget *wlasciciel, QFont &czcionka)
{
    if (auto o = pobierz(obslugi().czcionka))
        return o(czcionka);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, czcionka, wlasciciel);
    if (ok)
        czcionka = f;
    return ok;
}

} // namespace platform
