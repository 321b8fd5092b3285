// Insertion commands with steps of their own (file choosers, the table of
// contents, comments, colour codes, dates, drop-down menus). The command
// table runs them like its other rows; each makes its own checks.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>

class QObject;
class QTabWidget;
class TForm1;

// --- pictures, links, table of contents ------------------------------------------
void MenuItem522Click(TForm1 &okno, QObject *nadawca); // picture
void MenuItem296Click(TForm1 &okno, QObject *nadawca); // graphic link
void MenuItem462Click(TForm1 &okno, QObject *nadawca); // table of contents
void MenuItem367Click(TForm1 &okno, QObject *nadawca); // relative path of a file

// The table of contents of a document, or the message that refuses it
// (`blad` non-empty, `ikona_bledu` telling the error icon from the
// information one). `wciecie`: blanks before the lines after the first.
struct SpisTresci {
    QString tekst;
    QString blad;
    bool ikona_bledu = false;
};
SpisTresci spis_tresci(const QString &dokument, int wciecie);
// The same of a document's UTF-8 bytes (the editor's own): one pass, its
// cost linear in the text's size, however long its lines.
SpisTresci spis_tresci(QByteArrayView utf8, int wciecie);

// "width="120" height="40" " for a picture file whose size can be read
// without decoding it; empty otherwise.
QString rozmiar_obrazka(const QString &plik);

// The file chooser's filter of pictures: every format Qt reads, then any file.
QString filtr_obrazkow();

// --- comments -------------------------------------------------------------------------
void MenuItem44Click(TForm1 &okno, QObject *nadawca);  // comment in/out
void MenuItem264Click(TForm1 &okno, QObject *nadawca); // CDATA section

// The selected text without the comment markers that open or close its
// lines, for a document of kind `rodzaj` (`mysql`: the language panel reads
// MySQL); false when there was none to remove.
bool usun_znaczniki_komentarza(QString &tekst, const QString &rodzaj, bool mysql);

// --- colours and dates -------------------------------------------------------------------
void MenuItem17Click(TForm1 &okno, QObject *nadawca); // colour code

// The date and time texts of "Data, czas" from one clock reading:
// 0 date, 1 weekday and date, 2 time, 3 date and time, 4 all three.
QString tekst_daty(const QDateTime &chwila, const QLocale &jezyk, int rodzaj);

// --- insertion toolbar ------------------------------------------------------------------------

// Where a drop-down menu of the insertion toolbar opens, in screen
// coordinates: `klient` is the main window's client origin on the screen,
// `gora` and `wysokosc` the page control's top and height, `strona` the
// height of its first page, `przycisk` the button within its page.
QPoint miejsce_menu_przycisku(QPoint klient, int gora, int wysokosc, int strona, QRect przycisk);

// Opens the pop-up menu `menu` under the toolbar button `przycisk`.
void rozwin_menu_przycisku(TForm1 &okno, const QString &przycisk, const QString &menu);

// The page control's own events: a press gives the editor the focus, the
// wheel turns the pages round.
void podlacz_pasek_wstawiania(TForm1 &okno);

// Makes and registers the comment dialog.
void zglos_okno_komentarza(TForm1 &okno);
