// State the editor keeps inside documents: the encoding declaration of CSS,
// JavaScript and SQL files and the bookmark comment; and the bookmark items
// of the menus.
#include "Dokumenty.h"
#include "Straznicy.h"
#include "Wewnetrzne.h"
#include "shell/Funkcje.h"
#include "shell/Unit1.h"

#include <QAction>
#include <limits>
#include <komunikat.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// Text shared by every form of the bookmark comment. The writer and the reader both look for it
// alone, so they find the comment whichever form surrounds it; changing it would leave comments
// already in documents unrecognised.
const QString ZNACZNIK = QStringLiteral("Marlune BOOKMARKS[");

// Items of bookmark n: "Ustaw/usuń zakładkę" in the menu and the pop-up,
// "Idź do zakładki" in the menu and the pop-up.
struct PozycjeZakladki {
    const char *ustaw_menu, *ustaw_popup, *idz_menu, *idz_popup;
};
constexpr PozycjeZakladki pozycje_zakladek[10] = {
    {"MenuItem304", "MenuItem327", "MenuItem314", "MenuItem337"},
    {"MenuItem305", "MenuItem331", "MenuItem315", "MenuItem346"},
    {"MenuItem306", "MenuItem330", "MenuItem316", "MenuItem345"},
    {"MenuItem307", "MenuItem329", "MenuItem317", "MenuItem344"},
    {"MenuItem308", "MenuItem328", "MenuItem318", "MenuItem343"},
    {"MenuItem309", "MenuItem332", "MenuItem319", "MenuItem342"},
    {"MenuItem310", "MenuItem333", "MenuItem323", "MenuItem341"},
    {"MenuItem311", "MenuItem334", "MenuItem322", "MenuItem340"},
    {"MenuItem312", "MenuItem335", "MenuItem321", "MenuItem339"},
    {"MenuItem313", "MenuItem336", "MenuItem320", "MenuItem338"},
};

// Ticks the set items and enables the go-to items together, so a jump is offered only for a
// bookmark that exists. The index n is not checked and must be 0 to 9.
void ustaw_pozycje_zakladki(const TForm1 &okno, int n, bool ustawiona)
{
    const PozycjeZakladki &p = pozycje_zakladek[n];
    zaznacz(okno, p.ustaw_menu, ustawiona);
    zaznacz(okno, p.ustaw_popup, ustawiona);
    wlacz(okno, p.idz_menu, ustawiona);
    wlacz(okno, p.idz_popup, ustawiona);
}

// The last line as the document's lines count it: a line break at the end
// of the text ends the last line and starts none.
int ostatnia_linia(const TSynEdit *e)
{
    // Lines count from 1. The n > 1 test keeps the result at 1 for a document of a single empty
    // line.
    const int n = e->LineCount();
    return n > 1 && e->LineText(n).isEmpty() ? n - 1 : n;
}

struct Forma {
    QString otwarcie, zamkniecie;
};

// Picks the comment syntax by document kind. HTML and PHP get the CDATA form only when tryb_xhtml
// is 1; otherwise they share the plain form with every kind not named here.
Forma forma_komentarza(const TForm1 &okno)
{
    const QString &r = okno.rodzaj_dokumentu;
    if (r == QLatin1String("CSS") || r == QLatin1String("JS") || r == QLatin1String("SQL"))
        return {QStringLiteral("/* ") + ZNACZNIK, QStringLiteral("] */")};
    if ((r == QLatin1String("HTML") || r == QLatin1String("HTML 5") || r == QLatin1String("PHP"))
        && okno.tryb_xhtml == 1)
        return {QStringLiteral("<!-- <![CDATA[ ") + ZNACZNIK, QStringLiteral("] ]]> -->")};
    return {QStringLiteral("<!-- ") + ZNACZNIK, QStringLiteral("] -->")};
}

void zapisz_deklaracje_kodowania(TForm1 &okno, TSynEdit *e)
{
    if (zapisuj_kodowanie(okno) != QLatin1String("1"))
        return;
    const QString &r = okno.rodzaj_dokumentu;
    const bool css = r == QLatin1String("CSS");
    if (!css && r != QLatin1String("JS") && r != QLatin1String("SQL"))
        return;
    // A declaration already present is left as it is, even if it names another encoding.
    if (e->ZnajdzLinie(css ? QByteArrayView("@charset \"") : QByteArrayView("/* encoding=\""), false))
        return;
    // Drops the first 12 characters of the panel's text and takes the rest as the encoding name,
    // so this depends on the length of the label in front of it.
    const QString nazwa = okno.StatusBar1->tekst(6).mid(12);
    const QString deklaracja = css ? QStringLiteral("@charset \"%1\";").arg(nazwa)
                                   : QStringLiteral("/* encoding=\"%1\" */").arg(nazwa);
    odznacz_zaznaczony_tekst(okno);
    // The line and its line break are one step of undo.
    e->BeginUndoBlock();
    // An empty document or an empty first line takes the declaration directly, with no line break
    // added.
    if (e->bajty_utf8().isEmpty()) {
        e->setSelText(deklaracja);
    } else if (e->LineText(1).isEmpty()) {
        e->setCaretXY(1, 1);
        e->setSelText(deklaracja);
    } else {
        e->insertAt(e->KoniecLinii(), 0, 0);
        const int x = e->CaretX(), y = e->CaretY();
        e->setCaretXY(1, 1);
        e->setSelText(deklaracja);
        e->setCaretXY(x + int(deklaracja.size()), y);
    }
    e->EndUndoBlock();
    e->UstawZmodyfikowany();
    odswiez_stan(okno);
}

// Brings the comment in line with the bookmarks: rewrites its list if some are set, removes it if
// none are, or appends a new one at the end of the text. An empty document gets none.
void zapisz_komentarz_zakladek(TForm1 &okno, TSynEdit *e)
{
    if (e->bajty_utf8().isEmpty() || zapisuj_zakladki(okno) != QLatin1String("1"))
        return;
    // The edits below move the caret and the view, so both are noted here and put back by przywroc
    // after each edit.
    okno.pozycja_przewijania_poziomo = e->PrzewiniecieWPoziomie();
    okno.pozycja_przewijania_pionowo = e->PrzewiniecieWPionie();
    const int kx = e->CaretX(), ky = e->CaretY();
    auto przywroc = [&] {
        e->setCaretXY(kx, ky);
        e->Przewin(okno.pozycja_przewijania_pionowo, okno.pozycja_przewijania_poziomo);
    };

    QStringList numery;
    bool jest = false;
    for (int n = 0; n < 10; ++n) {
        int linia = 0;
        if (e->GetBookMark(n, &linia))
            jest = true;
        else
            linia = 0;
        numery << QString::number(linia);
    }
    const QString lista = numery.join(QLatin1Char(','));
    const int linia = e->ZnajdzLinie(ZNACZNIK.toUtf8());

    if (linia && jest) {
        const QString tekst = e->LineText(linia);
        const qsizetype p = tekst.indexOf(ZNACZNIK) + ZNACZNIK.size();
        const qsizetype q = tekst.indexOf(QLatin1Char(']'), p);
        // Replaces only what stands between the brackets. Without a closing bracket nothing is
        // dropped: the new list goes in before the rest of the line.
        const QString nowy = tekst.left(p) + lista + tekst.mid(q >= 0 ? q : p);
        // An unchanged list causes no edit at all.
        if (nowy != tekst) {
            odznacz_zaznaczony_tekst(okno);
            e->ZamienLinie(linia, nowy);
            przywroc();
        }
    } else if (linia) {
        const QString tekst = e->LineText(linia);
        QString nowy = tekst;
        // All forms are tried, not just the current one, because the document's kind or XHTML mode
        // may differ from when the comment was written.
        const Forma formy[] = {{QStringLiteral("<!-- <![CDATA[ ") + ZNACZNIK, QStringLiteral("] ]]> -->")},
                               {QStringLiteral("<!-- ") + ZNACZNIK, QStringLiteral("] -->")},
                               {QStringLiteral("/* ") + ZNACZNIK, QStringLiteral("] */")}};
        for (const Forma &f : formy) {
            const qsizetype od = tekst.indexOf(f.otwarcie);
            if (od < 0)
                continue;
            const qsizetype q = tekst.indexOf(QLatin1Char(']'), od + f.otwarcie.size());
            // The closing text begins with the bracket found at q, so adding its length lands just
            // past the comment. Other text on the line, before or after, is kept.
            if (q >= 0)
                nowy = tekst.left(od) + tekst.mid(q + f.zamkniecie.size());
            break;
        }
        if (nowy != tekst) {
            odznacz_zaznaczony_tekst(okno);
            e->ZamienLinie(linia, nowy);
            przywroc();
            if (linia == ostatnia_linia(e) && nowy.isEmpty() && e->LineCount() > 1) {
                e->UsunLinie(linia);
                przywroc();
            }
        }
    } else if (jest) {
        const Forma f = forma_komentarza(okno);
        odznacz_zaznaczony_tekst(okno);
        const int n = e->LineCount();
        int cel;
        if (n > 1 && e->LineText(n).isEmpty()) {
            cel = e->LineText(n - 1).isEmpty() ? n - 1 : n;
        } else {
            e->setCaretXY(std::numeric_limits<int>::max() / 2, n); // end of the text
            e->setSelText(e->KoniecLinii());
            cel = n + 1;
        }
        e->setCaretXY(1, cel);
        e->setSelText(f.otwarcie + lista + f.zamkniecie);
        przywroc();
    }
}

} // namespace

// Does one job per call: "o" writes the encoding declaration, any other value updates the bookmark
// comment.
void zapisz_kodowanie_i_zakladki(TForm1 &okno, const QString &tryb)
{
    okno.slad(SLAD_ZNACZNIKI);
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    if (tryb == QLatin1String("o"))
        zapisz_deklaracje_kodowania(okno, e);
    else
        zapisz_komentarz_zakladek(okno, e);
}

void ustaw_zakladki(TForm1 &okno)
{
    okno.slad(SLAD_USTAW_ZAKLADKI);
    // Clearing comes first, so a document without the comment ends with no bookmarks and with its
    // menu items reset.
    usun_wszystkie_zakladki(okno);
    TSynEdit *e = okno.aktywny_edytor();
    if (!e || e->bajty_utf8().isEmpty())
        return;
    const int linia = e->ZnajdzLinie(ZNACZNIK.toUtf8());
    if (!linia)
        return;
    const QString tekst = e->LineText(linia);
    const qsizetype p = tekst.indexOf(ZNACZNIK) + ZNACZNIK.size();
    const qsizetype q = tekst.indexOf(QLatin1Char(']'), p);
    QString lista = q >= 0 ? tekst.mid(p, q - p) : QString();
    for (int n = 0; n < 10; ++n) {
        QString wpis;
        if (n < 9) {
            // The first nine entries each end at a comma, and the tenth is whatever remains. With
            // no comma, k is -1, so the entry is empty and nothing is removed from the list.
            const qsizetype k = lista.indexOf(QLatin1Char(','));
            wpis = k >= 0 ? lista.left(k) : QString();
            lista.remove(0, k + 1);
        } else {
            wpis = lista;
        }
        if (wpis == QLatin1String("0"))
            continue;
        qint32 numer = 0;
        if (!tekst_na_liczbe(wpis, numer)) {
            okno.odpowiedz_komunikatu =
                pokaz_komunikat(&okno, QStringLiteral("Błąd odczytu pozycji zakładek."),
                                QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
        // Entries beyond the text are skipped, as when the document has become shorter since the
        // list was written.
        if (numer >= 1 && numer <= e->LineCount())
            e->SetBookMark(n, numer);
    }
    aktualizuj_zaznaczenia_zakladek_w_menu(okno);
}

void usun_wszystkie_zakladki(TForm1 &okno)
{
    if (TSynEdit *e = okno.aktywny_edytor()) {
        // Must run before the clearing below, which would leave nothing to find. The document is
        // marked modified only if a bookmark existed and bookmarks are saved in the text, since
        // its comment is then out of date.
        for (int n = 0; n < 10; ++n) {
            if (e->GetBookMark(n, nullptr)) {
                if (zapisuj_zakladki(okno) == QLatin1String("1"))
                    e->UstawZmodyfikowany();
                break;
            }
        }
        for (int n = 0; n < 10; ++n)
            e->ClearBookMark(n);
    }
    // Runs without an editor too, so the menus never keep ticks from a closed document.
    for (int n = 0; n < 10; ++n)
        ustaw_pozycje_zakladki(okno, n, false);
}

void aktualizuj_zaznaczenia_zakladek_w_menu(TForm1 &okno)
{
    okno.slad(QStringLiteral("1:46"));
    TSynEdit *e = okno.aktywny_edytor();
    // With no active editor every item is unticked or disabled.
    for (int n = 0; n < 10; ++n)
        ustaw_pozycje_zakladki(okno, n, e && e->GetBookMark(n, nullptr));
}
