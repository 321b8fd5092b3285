// What the syntax hints know of HTML: the tag snippets with the HTML
// versions each belongs to, the rows offered to a document of one version,
// the rows that can wrap a selection, and the attributes and events of each
// element. Read-only data; everything here is a plain function of its
// inputs.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class TForm1;

namespace marlune {

// Exact, case-sensitive membership in the void and paired element names.
bool znacznik_pusty(QByteArrayView nazwa);
bool znacznik_zamykany(QByteArrayView nazwa);

// The element name of a snippet (without its digit): up to the first blank.
QByteArrayView nazwa_elementu_wiersza(QByteArrayView wiersz);

// The document's version as the rows are chosen by it.
struct WersjaDokumentu {
    int tryb_xhtml = 0;
    QString rodzaj_dokumentu;   // "HTML", "HTML 5", ...
    QString jezyk_panelu;       // status panel 7, " Język dokumentu: ..."
};
WersjaDokumentu wersja_dokumentu(const TForm1 &okno);

// The snippets offered to a document, without their digits, in table order.
QStringList wiersze_dla_wersji(const WersjaDokumentu &w);
// The same rows less the void elements: what may wrap a selection.
QStringList wiersze_znacznikow_obejmujacych(const WersjaDokumentu &w);

// Attributes and events of an element, one item each as `name=""`, some led
// by a version marker: "5" HTML 5 only, "4" not in HTML 5, "3" XHTML only.
// Empty for an element without attributes or a name it does not know
// (compared in lower case).
QStringList atrybuty_elementu(const QString &nazwa);

} // namespace marlune
