// To-do tasks live only inside the documents, as comments holding the
// marker "TODO[" + priority digit + "]:" and a description. This is the
// written form of a new task and the reader that finds tasks in a
// document's text.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace marlune {

inline constexpr int MAKS_ZADAN = 100;
inline const QString BRAK_OPISU_ZADANIA = QStringLiteral("<brak opisu zadania>");
// A description runs to its closer or to the line's end, which on a page
// of one line may be megabytes away: the list shows this many characters
// of it and "…" after them.
inline constexpr qsizetype MAKS_ZNAKOW_OPISU = 200;

// The comment a new task is written in, by the document's kind.
enum class FormaZadania {
    Gwiazdka,  // "/* ... */": CSS, JavaScript, PHP, SQL
    Komentarz, // "<!-- ... -->": HTML 4, HTML 5, XML
    Cdata,     // "<!-- <![CDATA[ ... ]]> -->": XHTML
};
FormaZadania forma_zadania(const QString &rodzaj_dokumentu, int tryb_xhtml);

// The whole comment of a new task, on one line: opener, blank, marker,
// blank, description as typed, blank, closer.
QString tekst_zadania(FormaZadania forma, int priorytet, const QString &opis);
// Characters from the end of a task without description back to where its
// description goes (" */" 3, " -->" 4, " ]]> -->" 8).
int dlugosc_zamkniecia(FormaZadania forma);

// What in a description would end the task's comment early, or is not
// allowed inside it ("--" in an XML comment): the first such text, empty
// when the description is safe. `xml`: the comment is read as XML (XHTML
// and XML documents).
QString niebezpieczne_w_opisie(FormaZadania forma, bool xml, const QString &opis);
bool komentarz_xml(const QString &rodzaj_dokumentu, int tryb_xhtml);

// One task as the reader finds it. Offsets are bytes of the UTF-8 text.
struct Zadanie {
    int priorytet = 2;          // 1 high, 2 normal, 3 low
    int wiersz = 1;             // line of the marker, from 1
    int kolumna = 1;            // byte in that line where the description starts, from 1
    QString opis;               // the list's text, cut after MAKS_ZNAKOW_OPISU characters
    qsizetype poczatek_wiersza = 0;
    qsizetype koniec_wiersza = 0; // before the line break
    qsizetype znacznik = 0;       // "TODO["
    // The task's own text: its comment from opener to closer, or, outside
    // a comment of its own, the marker and its description; never past the
    // line end.
    qsizetype usun_od = 0, usun_do = 0;
};

struct ZadaniaDokumentu {
    std::vector<Zadanie> zadania; // high priority first, each in document order
    int wszystkich = 0;           // tasks found, also those past the limit
};

// Finds every task in the text: "TODO[1]:", "TODO[2]:" or "TODO[3]:" with
// ASCII letters in any case, several in a line, in comments or not. Keeps
// the first `limit` in list order. Reads the text in place; copies only
// the lines that hold a marker, one at a time.
ZadaniaDokumentu znajdz_zadania(QByteArrayView tekst, int limit = MAKS_ZADAN);

} // namespace marlune
