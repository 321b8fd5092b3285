// The code tree's builders, free of widgets: the text of a document in,
// the nodes of its tree (or a failure) out. The markup scan keeps the tags
// it recognises in an entry list and nests them with a stack of open
// elements; the style-sheet build sorts the rule lines into four groups.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace drzewo_kodu {

// The bound of the entry list, the stack and the style-sheet records.
constexpr int MAKS_WPISOW = 100000;
// A caption longer than this many bytes is cut and ends in "…": an
// unclosed tag before megabytes of text would otherwise make every later
// tag's caption that long.
constexpr int DLUGOSC_PODPISU = 500;

constexpr int BEZ_IKONY = -1;
constexpr int BEZ_WIERSZA = -1;

// Icons of IL_Ikonki the tree uses on its own.
constexpr int IKONA_ZNACZNIKA = 125;
constexpr int IKONA_GRUPY = 113;
constexpr int IKONA_SELEKTORA = 216;
constexpr int IKONA_NIEOBSLUGIWANY = 48;
constexpr int IKONA_BLEDU = 206;

enum class RodzajWpisu : unsigned char {
    Pusty,      // an element without a closing tag
    Parzysty,   // an element that stays open until a closing tag
    Zamykajacy, // a closing tag: "/" and the name
};

// One recognised tag: its text lies in Wpisy::teksty.
struct Wpis {
    RodzajWpisu rodzaj;
    int wiersz; // 0-based editor line of its "<"
    int od, dlugosc;
};

struct Wpisy {
    std::vector<Wpis> lista;
    QByteArray teksty;
    bool blad = false; // over the bound, or a tag the XML scan cannot take
    QByteArrayView tekst(const Wpis &w) const { return QByteArrayView(teksty).sliced(w.od, w.dlugosc); }
};

struct Wezel {
    int rodzic; // index of the parent node, -1 for a top-level node
    int ikona;  // index into IL_Ikonki, BEZ_IKONY for none
    int wiersz; // 0-based editor line, BEZ_WIERSZA for group nodes
    int podpis_od, podpis_dlugosc;
};

struct Drzewo {
    enum Stan {
        Gotowe,
        Przerwane, // a second html element: the nodes so far, without icons
        Blad,
    };
    Stan stan = Gotowe;
    // In display order: each node before its children, children in order.
    std::vector<Wezel> wezly;
    QByteArray podpisy; // UTF-8
    QByteArrayView podpis_utf8(int i) const
    {
        const Wezel &w = wezly[size_t(i)];
        return QByteArrayView(podpisy).sliced(w.podpis_od, w.podpis_dlugosc);
    }
    QString podpis(int i) const { return QString::fromUtf8(podpis_utf8(i)); }
};

// The entries of the markup scans. `limit_podpisu` bounds the length of a
// tag's text (see DLUGOSC_PODPISU).
Wpisy wpisy_html(QByteArrayView tekst, int limit_podpisu = DLUGOSC_PODPISU);
Wpisy wpisy_xml(QByteArrayView tekst, int limit_podpisu = DLUGOSC_PODPISU);

// The nesting of the entries, then the icons (by tag for HTML, one for all
// for XML).
Drzewo drzewo_z_wpisow(Wpisy &&wpisy, bool html);

Drzewo drzewo_html(QByteArrayView tekst);
Drzewo drzewo_xml(QByteArrayView tekst);
Drzewo drzewo_css(QByteArrayView tekst);

// The icon of an HTML node by its caption.
int ikona_html(QByteArrayView podpis);

} // namespace drzewo_kodu
