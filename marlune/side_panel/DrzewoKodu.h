// The side panel's tab "Drzewo kodu": the refresh that picks the builder
// for the active document, the message nodes, the filter box and the move
// to a clicked node's line. One DrzewoKodu per main window holds the tree.
#pragma once

#include "BudowaDrzewa.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <vector>

class TForm1;

namespace drzewo_kodu {

// Item data of every node besides its caption and picture.
constexpr int ROLA_IKONY = Qt::UserRole;      // index into IL_Ikonki, -1 none
constexpr int ROLA_WIERSZA = Qt::UserRole + 1; // 0-based line, -1 none

// The nodes of a Drzewo for a QTreeView. The filter hides the nodes whose
// caption does not hold the typed text and that have no shown descendant;
// every node keeps its number, caption and line whether shown or not.
class ModelDrzewa final : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    void ustaw(Drzewo &&d);
    // A tree of one node without a line.
    void ustaw_komunikat(const QString &podpis, int ikona);
    void wyczysc();
    void filtruj(const QString &tekst);

    const Drzewo &drzewo() const { return drzewo_; }
    int wezel(const QModelIndex &i) const { return i.isValid() ? int(i.internalId()) : -1; }
    QModelIndex indeks_wezla(int wezel) const;

    QModelIndex index(int wiersz, int kolumna, const QModelIndex &rodzic = {}) const override;
    QModelIndex parent(const QModelIndex &i) const override;
    int rowCount(const QModelIndex &rodzic = {}) const override;
    int columnCount(const QModelIndex & = {}) const override { return 1; }
    QVariant data(const QModelIndex &i, int rola = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;

private:
    void przelicz(const std::vector<char> *widoczne);
    QIcon ikona(int indeks) const;

    Drzewo drzewo_;
    // Shown children of node k: dzieci_[od_[k] .. od_[k + 1]); the top level
    // is k = number of nodes.
    std::vector<int> od_, dzieci_, wiersz_w_rodzicu_;
    mutable QHash<int, QIcon> ikony_;
};

class DrzewoKodu final : public QObject {
    Q_OBJECT
public:
    explicit DrzewoKodu(TForm1 &okno);

    void BitBtn3Click(QObject *nadawca);
    void TabSheet14Show(QObject *nadawca);
    void TreeView1Click(QObject *nadawca);
    void wyczysc_drzewo_kodu();

    ModelDrzewa *model() const { return model_; }

private:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void pokaz(Drzewo &&d);
    // False once the window's own destructor has begun.
    bool okno_zyje() const;

    TForm1 &okno;
    QObject *obiekt_okna_;
    QObject *drzewo_;
    ModelDrzewa *model_;
};

DrzewoKodu &drzewo_kodu_okna(TForm1 &okno);

// Which builder takes the active document, by its tab caption and kind;
// Brak when none does.
enum class Budowniczy { Css, Html, Xml, Brak };
Budowniczy budowniczy_dokumentu(TForm1 &okno, const QString &podpis_karty, const QString &rodzaj);

} // namespace drzewo_kodu

void zarejestruj_drzewo_kodu(TForm1 &okno);
