// The editor of one document tab: QScintilla with the operations the
// commands are written against. Positions handed in and out are characters
// (QString indices into Text()); lines and caret columns count from 1, a
// caret column being a screen column. Byte positions of QScintilla never
// leave this class.
#pragma once

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class PasekNawigacyjny;
class QMimeData;

class TSynEdit : public QsciScintilla {
    Q_OBJECT
public:
    explicit TSynEdit(QWidget *parent = nullptr);
    ~TSynEdit() override;

    QString Text() const { return text(); }
    // Replaces the text, clears undo and the change marks.
    void setTextAll(const QString &t);

    int CaretX() const;          // screen column, 1-based
    int CaretY() const;          // line, 1-based
    void setCaretXY(int x, int y);
    void setCaretX(int x) { setCaretXY(x, CaretY()); }
    void setCaretY(int y) { setCaretXY(CaretX(), y); }

    int LineCount() const { return lines(); }
    QString LineText(int linia) const; // 1-based, without the line end
    // Index into LineText(linia) of the character that covers the screen
    // column (1-based; a tab covers several columns); the line's length when
    // the column lies at or past the line end.
    int ZnakWKolumnie(int linia, int kolumna) const;

    bool SelAvail() const { return hasSelectedText(); }
    QString SelText() const { return selectedText(); }
    // Replaces the selection (or inserts at the caret) as one undo step; the
    // caret ends after the inserted text.
    void setSelText(const QString &t);
    int SelStart() const;        // character offsets into Text()
    int SelEnd() const;
    // The line/index form stays reachable beside the offset form.
    using QsciScintilla::setSelection;
    void setSelection(int start, int end); // caret at `end`
    int CaretPos() const;        // character offset of the caret
    void setCaretPos(int pos);
    // The selection's two ends, anchor and caret (characters), kept by a
    // command that holds the text across a window and put back before it
    // writes: a screen reader moves the caret through a window as it
    // edits, and its refused insertion still empties the selection.
    struct Zaznaczenie {
        int kotwica = 0;
        int kursor = 0;
    };
    Zaznaczenie zaznaczenie() const;
    void ustaw_zaznaczenie(const Zaznaczenie &z) { setSelection(z.kotwica, z.kursor); }

    // The document's own read-only state, also while its text is held.
    bool ReadOnly() const { return wstrzymania_ ? tylko_do_odczytu_ : isReadOnly(); }
    // Kept as the state to come back to while the text is held.
    void setReadOnly(bool ro) override;

    // While a command keeps positions or text of this document across a
    // question or a window of its own, nothing but the command may change
    // the document: a screen reader's editable text passes modal boxes as
    // its actions do. Meanwhile the text is read-only at Scintilla's level
    // (the screen reader's insertion is refused, and the editor tells it
    // it is read-only now); the modified mark, the undo history and what
    // ReadOnly() says stay as they were.
    class Wstrzymanie {
    public:
        explicit Wstrzymanie(TSynEdit *e);
        ~Wstrzymanie();
        Wstrzymanie(const Wstrzymanie &) = delete;
        Wstrzymanie &operator=(const Wstrzymanie &) = delete;

    private:
        QPointer<TSynEdit> e_;
    };
    // A change the holding command makes itself, while its text is held.
    class ZmianaWlasna {
    public:
        explicit ZmianaWlasna(TSynEdit *e);
        ~ZmianaWlasna();
        ZmianaWlasna(const ZmianaWlasna &) = delete;
        ZmianaWlasna &operator=(const ZmianaWlasna &) = delete;

    private:
        QPointer<TSynEdit> e_;
    };
    bool wstrzymany() const { return wstrzymania_ > 0; }
    // What ends a line in the editor's line-end style ("\r\n", "\n", "\r").
    QString KoniecLinii() const;
    // Modified by a text change since the last save point, or marked so
    // with UstawZmodyfikowany (a change kept outside the text, such as the
    // bookmarks written into the file). setModified(false) clears both.
    bool Modified() const { return isModified() || zmieniony_; }
    void UstawZmodyfikowany();
    void setModified(bool m) override;

    void BeginUndoBlock() { beginUndoAction(); }
    void EndUndoBlock() { endUndoAction(); }

    // Bookmarks 0..9: one marker per number, kept on its line across edits,
    // with the caret column it was set at.
    void SetBookMark(int nr, int linia, int kolumna = 1); // 1-based
    void ClearBookMark(int nr);
    bool GetBookMark(int nr, int *linia, int *kolumna = nullptr) const;
    bool MaZakladki() const; // any of 0..9 set

    // Replaces [poczatek, koniec) of `tekst` with `tekst` of each entry as
    // one undo step. `tekst` must be the current Text(); the entries are in
    // its characters, sorted and not overlapping. Works in one pass, so a
    // long document with many entries stays fast.
    struct Zamiana {
        int poczatek;
        int koniec;
        QString tekst;
    };
    void zamien_zakresy(QStringView tekst, const QList<Zamiana> &zamiany);

    // Style number the highlighter gave the character at `pos`.
    int StylZnaku(int pos) const;
    // Position of the bracket matching the one at `pos`, counting only
    // brackets of the same style; -1 when there is none.
    int OdpowiadajacyNawias(int pos) const;

    // The whole text as UTF-8 without a copy; valid until the next change.
    QByteArrayView bajty_utf8() const;
    // Replaces the whole text with UTF-8 bytes without recording an undo
    // step (a file being loaded); afterwards nothing can be undone, the
    // text counts as saved, the caret is at the start and lines end in
    // CR LF (a new document's style).
    void ustaw_bajty_utf8(QByteArrayView utf8);
    // The same in pieces: start (with the expected size in bytes and the
    // line-end style the text comes in, which Enter then types), append
    // each piece, finish.
    void zacznij_wczytywanie(qsizetype rozmiar, EolMode styl = EolWindows);
    void dopisz_wczytywane(QByteArrayView utf8);
    void zakoncz_wczytywanie();
    // First line (1-based) that contains `wzorzec` (ASCII letters compared
    // without regard to case unless `wielkosc_liter`); 0 when none.
    int ZnajdzLinie(QByteArrayView wzorzec, bool wielkosc_liter = true) const;
    // Replaces the content of a line (1-based, line end kept) as one undo step.
    void ZamienLinie(int linia, const QString &tekst);
    // Removes a line (1-based) with its line break; the last line takes the
    // line break before it.
    void UsunLinie(int linia);
    // Scroll position: first visible line and horizontal offset in pixels.
    int PrzewiniecieWPionie() const;
    int PrzewiniecieWPoziomie() const;
    void Przewin(int pionowo, int poziomo);

    // Highlighter by component name: "SynMultiSynHTML", "SynMultiSynPHP",
    // "SynCssSyn1", "SynJScriptSyn1", "SynSQLSyn1" (MySQL), "SynSQLSyn2"
    // (SQLite), "SynSQLSyn3" (PostgreSQL), "SynXMLSyn"; empty for none. Each
    // editor keeps its own lexer objects, made on first use.
    void ustaw_podswietlacz(const QString &nazwa);
    QString podswietlacz() const { return podswietlacz_; }

    int znak_z_bajtu(int bajt) const;
    int bajt_ze_znaku(int znak) const;

    // The designed key table; every other key reaches the editor through
    // menu shortcuts.
    void ustaw_tabele_klawiszy();

    static constexpr int MARKER_ZAKLADKI = 0;   // markers 0..9 are bookmarks
    static constexpr int MARKER_WALIDACJI = 10; // marks placed by validation
    // Change marks, in their own column after the line numbers: a line
    // changed since the text was loaded is yellow, green once saved.
    static constexpr int MARKER_ZMIANY = 11;
    static constexpr int MARKER_ZAPISANEJ_ZMIANY = 12;
    static constexpr int MARGINES_ZMIAN = 2;
    static QColor kolor_zmiany() { return QColor(252, 233, 0); }
    static QColor kolor_zapisanej_zmiany() { return QColor(0, 128, 0); }
    static QColor kolor_zakladki() { return QColor(0x30, 0x70, 0xd0); }
    enum class Zmiana { Brak, Niezapisana, Zapisana };
    Zmiana ZmianaLinii(int linia) const; // 1-based
    // The text has just been written to its file: yellow marks turn green.
    void oznacz_zmiany_jako_zapisane();
    // No line counts as changed any more.
    void usun_znaczniki_zmian();

    // The overview strip beside the vertical scroll bar; made on first show.
    void ustaw_pasek_nawigacyjny(bool widoczny);
    bool pasek_nawigacyjny_widoczny() const;
    PasekNawigacyjny *pasek_nawigacyjny() const { return pasek_; }

    // Validation marks are hidden, never removed, when another document
    // takes over; bookmarks always show.
    void pokaz_znaczniki_walidacji(bool widoczne);

    // The text font. QScintilla hands it to the lexer's styles only when no
    // highlighter is set; here it always becomes the widget's font (what
    // font() reports and new tabs copy) and every style of the lexer takes
    // its family and size, keeping its bold, italic and underline.
    void setFont(const QFont &czcionka);

    // Clears indicator `nr` over the whole text.
    void WyczyscWskaznik(int nr);

    // No U+0000 comes into the text (a file holding one is no text file:
    // it would open as one the editor does not save over), and none cuts
    // off what follows it: QScintilla's calls with a string and its paste
    // and drop end the text at a NUL. Every way in passes this one rule:
    // the string calls and the clipboard's and a drop's text below, and
    // Scintilla's insert check for whatever else brings bytes (a screen
    // reader's edit, a command's own), except a file's loading, which
    // keeps the file's text as read. Removes the NULs of `bajty`; when
    // there were some, the user is told once the edit is over.
    bool usun_znaki_nul(QByteArray &bajty) const;
    QString bez_znakow_nul(const QString &tekst) const;
    static QString komunikat_znakow_nul();
    void setText(const QString &tekst) override { QsciScintilla::setText(bez_znakow_nul(tekst)); }
    void insert(const QString &tekst) override { QsciScintilla::insert(bez_znakow_nul(tekst)); }
    void insertAt(const QString &tekst, int linia, int indeks) override
    {
        QsciScintilla::insertAt(bez_znakow_nul(tekst), linia, indeks);
    }
    void append(const QString &tekst) override { QsciScintilla::append(bez_znakow_nul(tekst)); }
    void replaceSelectedText(const QString &tekst) override
    {
        QsciScintilla::replaceSelectedText(bez_znakow_nul(tekst));
    }
    void replace(const QString &tekst) override { QsciScintilla::replace(bez_znakow_nul(tekst)); }

signals:
    // A highlighter has just been set (its lexer; null for none): the
    // window gives it the syntax colours.
    void podswietlaczUstawiony(QsciLexer *lekser);

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    // The paste's and a drop's text.
    QByteArray fromMimeData(const QMimeData *zrodlo, bool &prostokat) const override;

public:
    // Documents above this size hear of their changes once per event-loop
    // turn, after the change: QScintilla's own change notification counts
    // every character before the change, which makes each key typed near
    // the end of a large document as slow as the document is long.
    static constexpr int PROG_DUZEGO_DOKUMENTU = 1 << 20;
    // Change notifications that carry inserted or deleted text: their flags
    // as well, since Scintilla passes a notification on when any of its
    // bits is in the event mask.
    static constexpr long ZMIANY_TEKSTU = SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_PERFORMED_USER
                                          | SC_PERFORMED_UNDO | SC_PERFORMED_REDO | SC_MULTISTEPUNDOREDO
                                          | SC_LASTSTEPINUNDOREDO | SC_MULTILINEUNDOREDO | SC_STARTACTION;

    // Entries of QScintilla's cache of measured runs of text: its own
    // default while the text is short (the many small editors of dialogs
    // and new tabs), far more once it has PROG_PAMIECI_POZYCJI bytes, and
    // at most once the longest line asks for more.
    static constexpr long POZYCJE_NA_POCZATEK = 1024;
    static constexpr long PROG_PAMIECI_POZYCJI = 16 * 1024;
    static constexpr long POZYCJE_W_PAMIECI = 65536;
    static constexpr long POZYCJE_NAJWIECEJ = 1 << 20;
    long pamiec_pozycji() const { return pamiec_pozycji_; }
    // A loaded text with a line longer than this (bytes) on its first
    // screen shows the busy cursor until its first paint has ended.
    static constexpr long DLUGA_LINIA_WCZYTANIA = 1 << 20;
    bool czeka_na_pierwsze_malowanie() const { return zajetosc_pokazana_; }
    // A line longer than this (bytes) is laid out whole at a cost the
    // per-key work avoids adding to (see the hints' closing brackets).
    static constexpr long DLUGA_LINIA = 64 * 1024;

private:
    // A change is heard of before it is made (the only notice a large
    // document gets), so its lines are marked once it is done: at the next
    // change, at the notice after it, or when the marks are asked for.
    void zapamietaj_zmiane(long pozycja, long dlugosc, bool wstawienie);
    void oznacz_zmiane() const;
    void dostosuj_powiadomienia();
    void zaplanuj_powiadomienie();
    // Without a screen reader a plain accessible object stands for each
    // editor: QScintilla's own one counts every character before the caret
    // at each change of the text or the caret. A screen reader that becomes
    // active gets QScintilla's full one, with the editor's own rules for
    // the selection (DostepEdytora.h).
    static void przygotuj_dostepnosc();
    bool zmieniony_ = false;
    int wstrzymania_ = 0;
    bool tylko_do_odczytu_ = false; // the document's own state while held
    void zglos_stan_edycji() const;
    QString podswietlacz_;
    QHash<QString, QsciLexer *> leksery_;
    bool duzy_dokument_ = false;
    bool powiadomienie_zaplanowane_ = false;
    long maska_wczytywania_ = 0;
    int linie_przed_zmiana_ = 0;
    std::array<int, 10> kolumny_zakladek_{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    struct OczekujacaZmiana {
        long pozycja = -1; // bytes; -1 when none waits
        long dlugosc = 0;
        bool wstawienie = false;
    };
    mutable OczekujacaZmiana oczekujaca_;
    mutable bool sa_znaczniki_zmian_ = false;
    bool bez_znacznikow_zmian_ = false;
    PasekNawigacyjny *pasek_ = nullptr;
    // The caret column last worked out (byte position, its line's start,
    // the tab width then, 0-based column); -1: none. Text changed before
    // the position forgets it.
    struct Kolumna {
        long pozycja = -1;
        long poczatek_linii = 0;
        long tab = 0;
        long kolumna = 0;
    };
    mutable Kolumna kolumna_;
    long pozycja_kursora_ = -1; // last reported by cursorPositionChanged
    // The cache of measured text grows to a third of the longest line.
    void dostosuj_pamiec_pozycji(long dlugosc_linii) const;
    void dostosuj_pamiec_pozycji_do_tekstu();
    mutable long pamiec_pozycji_ = POZYCJE_NA_POCZATEK;
    void pokaz_zajetosc_do_malowania();
    void zakoncz_zajetosc();
    bool zajetosc_pokazana_ = false;
    mutable bool nul_do_zgloszenia_ = false;
    void zglos_znaki_nul() const;
    QMetaObject::Connection po_malowaniu_;
    long kolumny_od(long od, long kolumna, long do_) const;
    long kolumny_przed(long od, long do_, long kolumna) const;
};
