// Qt's own file dialog as the program sets it up for a request
// (platform::przygotuj_okno_plikow), shown without waiting on it: the files
// its view lists under each filter line, in a folder with one file for
// each pattern of the request and three that none names, and whether the
// detail view shows their sizes, types and dates whole.
#pragma once

#include "ProgramTestow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

#include <dialogi.h>

namespace test {

// The design's patterns of each filter line ("Opis|*.a;*.b|..." -> {*.a, *.b}, ...).
inline QList<QStringList> wzorce_linii(const QString &filtr)
{
    QList<QStringList> linie;
    const QStringList czesci = filtr.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < czesci.size(); i += 2) {
        QStringList wzorce;
        for (const QString &w : czesci[i + 1].split(QLatin1Char(';')))
            if (!w.trimmed().isEmpty())
                wzorce << w.trimmed();
        linie << wzorce;
    }
    return linie;
}

// "*.*" takes every file, as where the filters come from, also "Makefile".
inline bool pasuje(const QString &nazwa, const QStringList &wzorce)
{
    for (const QString &w : wzorce)
        if (w == QLatin1String("*.*")
            || QRegularExpression::fromWildcard(w, Qt::CaseInsensitive).match(nazwa).hasMatch())
            return true;
    return false;
}

// A file each pattern names ("*.htm*" -> "plik.htm"), none for the
// patterns of every file; then one of an extension no pattern names and
// two without one.
inline QStringList pliki_wzorcow(const QString &filtr)
{
    QStringList pliki;
    for (const QStringList &linia : wzorce_linii(filtr))
        for (const QString &w : linia) {
            if (w == QLatin1String("*") || w == QLatin1String("*.*"))
                continue;
            QString nazwa = w.startsWith(QLatin1Char('*')) ? QStringLiteral("plik") + w.mid(1) : w;
            nazwa.remove(QLatin1Char('*'));
            nazwa.replace(QLatin1Char('?'), QLatin1Char('x'));
            if (!pliki.contains(nazwa))
                pliki << nazwa;
        }
    return pliki << QStringLiteral("inny.qqq") << QStringLiteral("Makefile") << QStringLiteral("README");
}

// The names the dialog's view lists (folders first, as it shows them).
inline QStringList wiersze_okna(const QFileDialog &d, int kolumna = 0)
{
    const QAbstractItemView *widok = d.viewMode() == QFileDialog::Detail
                                         ? static_cast<QAbstractItemView *>(d.findChild<QTreeView *>(QStringLiteral("treeView")))
                                         : d.findChild<QListView *>(QStringLiteral("listView"));
    QStringList wynik;
    if (!widok || !widok->model())
        return wynik;
    const QAbstractItemModel *m = widok->model();
    for (int r = 0; r < m->rowCount(widok->rootIndex()); ++r)
        wynik << m->index(r, kolumna, widok->rootIndex()).data().toString();
    return wynik;
}

// Qt's own dialog for `z` in `folder`, shown, once its model has read the
// folder and the columns are fitted to the rows it brought; null when that
// did not come within the time limit.
inline std::unique_ptr<QFileDialog> pokaz_okno_plikow(const platform::ZapytanieOPlik &z, const QString &folder,
                                                      QFileDialog::ViewMode widok = QFileDialog::List)
{
    auto d = std::make_unique<QFileDialog>(nullptr, z.tytul, folder);
    d->setOption(QFileDialog::DontUseNativeDialog);
    platform::przygotuj_okno_plikow(*d, z);
    d->setViewMode(widok);
    auto *model = d->findChild<QFileSystemModel *>();
    if (!model)
        return nullptr;
    // Rows arrive in batches; the folder's signal comes after its last one.
    QSignalSpy wczytany(model, &QFileSystemModel::directoryLoaded);
    d->show();
    const QString sciezka = QDir(folder).absolutePath();
    // The last rows may come in the same turn of the event loop as that
    // signal, and the columns are fitted to them on the next one.
    const bool ok = QTest::qWaitFor(
        [&] {
            for (const QList<QVariant> &a : wczytany)
                if (QDir(a.value(0).toString()).absolutePath() == sciezka)
                    return !platform::kolumny_czekaja(*d);
            return false;
        },
        marlune::testy::limit_ms(10000));
    if (!ok)
        return nullptr;
    return d;
}

// The size, type and date texts the detail view shows cut: wider than
// their column (the view's delegate keeps a margin either side), a column
// past the view's edge, the dialog past its screen's; one text each.
inline QStringList obciete_kolumny(const QFileDialog &d)
{
    const auto *widok = d.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!widok || !widok->model() || d.viewMode() != QFileDialog::Detail)
        return {QStringLiteral("brak widoku szczegółów")};
    const QHeaderView *naglowek = widok->header();
    const QAbstractItemModel *m = widok->model();
    const int margines = 2 * (widok->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widok) + 1);
    QStringList bledy;
    for (int k = 1; k <= 3; ++k) {
        const int szerokosc = naglowek->sectionSize(k);
        const int koniec = naglowek->sectionViewportPosition(k) + szerokosc;
        if (koniec > widok->viewport()->width())
            bledy << QStringLiteral("kolumna %1 kończy się na %2 px, widok ma %3 px")
                         .arg(k)
                         .arg(koniec)
                         .arg(widok->viewport()->width());
        for (int r = 0; r < m->rowCount(widok->rootIndex()); ++r) {
            const QString tekst = m->index(r, k, widok->rootIndex()).data().toString();
            const int potrzeba = widok->fontMetrics().horizontalAdvance(tekst) + margines;
            if (potrzeba > szerokosc)
                bledy << QStringLiteral("\"%1\" potrzebuje %2 px, kolumna %3 ma %4 px")
                             .arg(tekst)
                             .arg(potrzeba)
                             .arg(k)
                             .arg(szerokosc);
        }
    }
    if (!d.screen()->availableGeometry().contains(d.frameGeometry()))
        bledy << QStringLiteral("okno poza ekranem");
    return bledy;
}

// Every filter line of the request, chosen as the program chooses it, lists
// exactly the files of its patterns, at its opening size shows their sizes,
// types and dates whole and reads back as the same line; one text per
// fault.
inline QStringList bledy_filtrow(platform::ZapytanieOPlik z)
{
    QStringList bledy;
    const QList<QStringList> linie = wzorce_linii(z.filtr);
    const QStringList filtry = platform::filtry_qt(z.filtr);
    if (filtry.size() != linie.size())
        return {QStringLiteral("%1: %2 filtrów Qt").arg(z.filtr).arg(filtry.size())};
    QTemporaryDir katalog;
    if (!katalog.isValid())
        return {QStringLiteral("brak folderu tymczasowego")};
    QStringList pliki = pliki_wzorcow(z.filtr);
    if (z.tylko_programy)
        pliki << QStringLiteral("program");
    for (const QString &n : pliki) {
        QFile f(katalog.filePath(n));
        // Sizes of four digits ("1000 bajtów"), as wide as any under 1 KiB.
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(1000, 'x')) != 1000)
            return {QStringLiteral("nie zapisano pliku ") + n};
        if (n == QLatin1String("program"))
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    z.folder = katalog.path();
    z.nazwa.clear();
    for (int i = 0; i < linie.size(); ++i) {
        z.indeks_filtra = i + 1;
        QStringList oczekiwane;
        for (const QString &n : pliki)
            if (pasuje(n, linie[i]) && (!z.tylko_programy || n == QLatin1String("program")))
                oczekiwane << n;
        oczekiwane.sort();
        const auto d = pokaz_okno_plikow(z, katalog.path(), QFileDialog::Detail);
        if (!d) {
            bledy << filtry[i] + QStringLiteral(": okno nie wczytało folderu");
            continue;
        }
        QStringList widoczne = wiersze_okna(*d);
        widoczne.sort();
        if (widoczne != oczekiwane)
            bledy << QStringLiteral("%1: widać [%2], a wzorce %3 pasują do [%4]")
                         .arg(filtry[i], widoczne.join(QLatin1String(", ")), linie[i].join(QLatin1Char(';')),
                              oczekiwane.join(QLatin1String(", ")));
        for (const QString &b : obciete_kolumny(*d))
            bledy << filtry[i] + QStringLiteral(": ") + b;
        if (d->selectedNameFilter() != filtry[i] || platform::wybrany_filtr(*d, z) != i + 1)
            bledy << QStringLiteral("%1: wybrany filtr \"%2\", linia %3 zamiast %4")
                         .arg(filtry[i], d->selectedNameFilter())
                         .arg(platform::wybrany_filtr(*d, z))
                         .arg(i + 1);
        d->close();
    }
    return bledy;
}

// The filters of every chooser a run over the program asks for, each
// request checked once (a run asks the same chooser again and again).
class FiltryWyborow {
    QSet<QString> sprawdzone_;

public:
    int liczba() const { return int(sprawdzone_.size()); }

    QStringList sprawdz(const platform::ZapytanieOPlik &z)
    {
        if (z.filtr.isEmpty())
            return {};
        const QString klucz = QStringLiteral("%1 %2 ").arg(int(z.rodzaj)).arg(z.tylko_programy) + z.filtr;
        if (sprawdzone_.contains(klucz))
            return {};
        sprawdzone_.insert(klucz);
        QStringList bledy = bledy_filtrow(z);
        for (QString &b : bledy)
            b.prepend(z.tytul + QStringLiteral(": "));
        return bledy;
    }
};

} // namespace test
