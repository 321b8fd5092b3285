// "Plik" > "Drukuj": the saved document as plain text, a bold title line
// and the lines below it, in the editor's font at 12 points.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QPrinter;
class TForm1;
class TForm25;

namespace marlune {

// Longest title, and longest line printed whole, in characters.
inline constexpr int MAKS_ZNAKOW_WYDRUKU = 80;
// Lines of a page when the paper has room for them.
inline constexpr int WIERSZE_NA_STRONE = 64;

// Characters (code points) of a text, and its first `n` characters.
int liczba_znakow(const QString &tekst);
QString pierwsze_znaki(const QString &tekst, int n);

// The lines of an editor's text as the document holds them: a final line
// break adds no empty line, no text has no lines.
QStringList wiersze_dokumentu(const QString &tekst);

// Printer failures in Polish: the print command's and the printer list's
// tables (the platform's text unchanged when nothing matches).
QString komunikat_bledu_drukowania(const QString &blad);
QString komunikat_bledu_listy_drukarek(const QString &blad);

// Lines of one page for a line step of `h` device pixels on a page
// `wysokosc` pixels high: 64, or fewer when the paper is shorter.
int wierszy_na_strone(int wysokosc, int h);

// Draws the title and the lines on a printer whose job is set up; throws
// BladDrukarki ("Printer is not printing") when a page cannot be begun.
void drukuj_tekst(QPrinter &drukarka, const QString &czcionka, const QString &tytul,
                  const QStringList &wiersze);

} // namespace marlune

// The print state of a window: the title and whether the dialog was left
// without "Drukuj".
class Drukowanie : public QObject {
    Q_OBJECT
public:
    explicit Drukowanie(TForm1 &okno);
    TForm1 &okno;
    QString tytul_wydruku;
    bool drukowanie_anulowane = true;

    TForm25 *Form25();
    void MenuItem61Click(QObject *nadawca);
};

Drukowanie &drukowanie(TForm1 &okno);
void zarejestruj_drukowanie(TForm1 &okno);
