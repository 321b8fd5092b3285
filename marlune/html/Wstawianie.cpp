/*
 * Puts generated markup into the active editor and prepares the text that goes into it. Commands
 * pass a gate or a read-only check, then build their text and hand it to an insertion primitive,
 * which replaces the selection, places the caret and returns the focus to the editor. What has to
 * outlast one call sits in the Wstawianie object, found through wstawianie(), and in the window's
 * kursor_x, kursor_y and odpowiedz_komunikatu. A dialog working on a selection runs through
 * wykonaj_dialog_na_zaznaczeniu and must write while it is still open, because the saved editor is
 * forgotten afterwards. The remaining helpers turn typed values into entities, addresses, CSS
 * lengths and attribute values.
 */
#include "Wstawianie.h"
#include "shell/Funkcje.h"

#include "Unit59.h"
#include "documents/Straznicy.h"
#include "shell/RejestrOkien.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"

#include <QDir>
#include <QTabWidget>
#include <QUrl>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

// --- state ------------------------------------------------------------------

Wstawianie::Wstawianie(TForm1 &o) : QObject(&o), okno(o)
{
    // wstawianie() finds the object by this name; if the two differed, each call would make a new
    // object with fresh state.
    setObjectName(QStringLiteral("Wstawianie"));
    TForm1 *w = &o;
    // Only the recipe for the dialog is registered here; Form59() asks the registry for the form
    // under the same number.
    rejestr_okien(o).zglos_okno(59, [w] { return new TForm59(w); });
}

TForm59 *Wstawianie::Form59()
{
    // The cast is unchecked and relies on number 59 being registered with a factory that makes a
    // TForm59.
    return static_cast<TForm59 *>(rejestr_okien(okno).formularz(59));
}

Wstawianie &wstawianie(TForm1 &okno)
{
    if (auto *w = okno.findChild<Wstawianie *>(QStringLiteral("Wstawianie"),
                                               Qt::FindDirectChildrenOnly))
        return *w;
    // The constructor makes the window its parent, so Qt deletes the object together with the
    // window and the reference stays valid until then.
    return *new Wstawianie(okno);
}

// --- settings ---------------------------------------------------------------

namespace {

// An empty stored text counts as nothing stored. The name is decoded as UTF-8 because setting
// names contain Polish letters, while the defaults are plain ASCII.
QString ustawienie(const char *nazwa, const char *domyslna)
{
    const QString w = pobierz_z_rejestru_Marlune(klucz_glowny, QString::fromUtf8(nazwa));
    return w.isEmpty() ? QString::fromLatin1(domyslna) : w;
}

void komunikat_informacyjny(TForm1 &okno, const QString &tekst)
{
    pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"),
                    platform::MB_OK | platform::MB_ICONINFORMATION);
}

} // namespace

QString ustawienie_kody_kolorow_rgb()
{
    return ustawienie("Kody kolorów w formacie RGB", "0");
}

QString ustawienie_ostrzegaj_przed_niestandardowymi()
{
    return ustawienie("Ostrzegaj przed wstawianiem niestandardowych i nieobsługiwanych elementów",
                      "1");
}

QString ustawienie_profesjonalne_nawiasy_klamrowe()
{
    return ustawienie("Profesjonalna struktura zapisu nawiasów klamrowych", "1");
}

// --- caret and tag primitives ----------------------------------------------------

void daj_fokus_edytorowi(TForm1 &okno)
{
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

void przesun_kursor_w_wierszu(TForm1 &okno, int delta)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    okno.kursor_x = e->CaretX();
    e->setCaretX(okno.kursor_x + delta);
    e->setFocus();
}

namespace {

// The first byte of the UTF-8 form of the character at `indeks`, as a QChar.
QString pierwszy_bajt(const QString &linia, int indeks)
{
    // An index outside the line, such as a caret past its end, gives an empty string, which
    // callers read as no neighbour.
    if (indeks < 0 || indeks >= linia.size())
        return QString();
    const QChar z = linia.at(indeks);
    if (z.unicode() < 0x80)
        return QString(z);
    char32_t kod = z.unicode();
    // A character outside the basic plane takes two QChars; they are joined first so that the
    // UTF-8 form is that of the whole character.
    if (z.isHighSurrogate() && indeks + 1 < linia.size() && linia.at(indeks + 1).isLowSurrogate())
        kod = QChar::surrogateToUcs4(z, linia.at(indeks + 1));
    const QByteArray utf8 = QString::fromUcs4(&kod, 1).toUtf8();
    // For "ą" the bytes are C4 85 and the result is the QChar 0xC4. The cast to uchar keeps a byte
    // above 127 from turning negative.
    return QString(QChar(uchar(utf8.at(0))));
}

} // namespace

QString znak_przy_kursorze(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return QString();
    const int y = e->CaretY();
    // The caret column is a screen column, so the editor converts it to an index into the line
    // before the character is read; with a tab in the line the two differ.
    return pierwszy_bajt(e->LineText(y), e->ZnakWKolumnie(y, e->CaretX()));
}

QString znak_przed_kursorem(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return QString();
    const int x = e->CaretX();
    if (x <= 1)
        return QString();
    const int y = e->CaretY();
    return pierwszy_bajt(e->LineText(y), e->ZnakWKolumnie(y, x - 1));
}

void wstaw_znacznik_wokol_zaznaczenia(TForm1 &okno, const QString &znacznik)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    if (e->SelAvail()) {
        e->setSelText(QLatin1Char('<') + znacznik + QLatin1Char('>') + e->SelText()
                      + QStringLiteral("</") + znacznik + QLatin1Char('>'));
    } else {
        e->setSelText(QLatin1Char('<') + znacznik + QStringLiteral("></") + znacznik
                      + QLatin1Char('>'));
        okno.kursor_x = e->CaretX();
        // The caret stands after the end tag, so it goes back over it: for "b" that is 4 columns,
        // the width of </b>.
        e->setCaretX(okno.kursor_x - (int(znacznik.size()) + 3));
    }
    e->setFocus();
}

// The caret index equals the length of the opening part, so it falls just before the second line
// break, after the two blanks. With "div" inserted at column 5, the middle line gets 4 + 2 blanks
// and the end tag 4.
void wstaw_znacznik_blokowy(TForm1 &okno, const QString &znacznik)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    const QString poczatek = QLatin1Char('<') + znacznik + QStringLiteral(">\n  ");
    wstaw_tekst(okno, poczatek + QStringLiteral("\n</") + znacznik + QLatin1Char('>'),
                poczatek.size(), true);
}

void poczatek_wstawienia(TForm1 &okno, int &kolumna, int &linia)
{
    // Both results are set before the editor is looked for, so the caller gets 1, 1 when there is
    // none.
    kolumna = linia = 1;
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    // The selection's start, whichever way it was made: with the caret at
    // its end the block would be indented and placed past the insertion.
    const long pos = e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    // Scintilla counts columns and lines from 0, hence the added 1; its column takes tab widths
    // into account.
    kolumna = int(e->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, pos)) + 1;
    linia = int(e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos)) + 1;
}

void wstaw_tekst(TForm1 &okno, const QString &tekst, qsizetype kursor, bool wciecie)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    poczatek_wstawienia(okno, okno.kursor_x, okno.kursor_y);
    // Taken before the replacement, as the caret target is counted from where the new text begins.
    const int start = e->SelStart();
    const QString nowy_wiersz =
        QStringLiteral("\r\n")
        + (wciecie ? QString(std::max(0, okno.kursor_x - 1), QLatin1Char(' ')) : QString());
    QString wynik;
    wynik.reserve(tekst.size() + 16);
    qsizetype cel = -1;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        // The index counts characters of the given text, but line breaks grow on the way, so the
        // target is noted in the result. For "a\nb" with index 2 and an insertion at column 5, the
        // break becomes 2 + 4 characters and the target is 7.
        if (i == kursor)
            cel = wynik.size();
        if (tekst.at(i) == QLatin1Char('\n'))
            wynik += nowy_wiersz;
        else
            wynik += tekst.at(i);
    }
    e->setSelText(wynik);
    // An index of -1 or one equal to the text's length is not met in the loop, so the caret stays
    // where the replacement left it.
    if (cel >= 0)
        e->setCaretPos(start + int(cel));
    e->setFocus();
}

void wykonaj_dialog_na_zaznaczeniu(TForm1 &okno, QDialog *dialog)
{
    Wstawianie &w = wstawianie(okno);
    TSynEdit *e = okno.aktywny_edytor();
    // Remembered so that the selection can go back into this editor alone; the QPointer turns null
    // if the editor is destroyed while the dialog is open.
    w.edytor_dialogu = e;
    if (e)
        w.zaznaczenie_dialogu = e->zaznaczenie();
    {
        // The block limits the hold to the dialog's run: it is released before the remembered
        // editor is cleared.
        const TSynEdit::Wstrzymanie staly(e);
        platform::wykonaj_dialog(dialog);
    }
    w.edytor_dialogu = nullptr;
}

void przywroc_zaznaczenie_dialogu(TForm1 &okno)
{
    const Wstawianie &w = wstawianie(okno);
    // If another editor is active by now, or no such dialog is open, nothing is selected, since
    // the saved range belongs to one document.
    if (TSynEdit *e = okno.aktywny_edytor(); e && e == w.edytor_dialogu)
        e->ustaw_zaznaczenie(w.zaznaczenie_dialogu);
}

void wstaw_tekst_dialogu(TForm1 &okno, const QString &tekst, qsizetype kursor)
{
    // Declared first so that it covers both the restored selection and the insertion. The
    // selection must be back before wstaw_tekst, which replaces whatever is selected at that
    // moment.
    const TSynEdit::ZmianaWlasna wlasna(okno.aktywny_edytor());
    przywroc_zaznaczenie_dialogu(okno);
    wstaw_tekst(okno, tekst, kursor);
}

// --- gates -------------------------------------------------------------------------

bool czy_html5(const TForm1 &okno)
{
    // The panel text is compared whole, including its leading blank, so a change to the status bar
    // wording has to be repeated here.
    return okno.rodzaj_dokumentu == QLatin1String("HTML 5")
           || okno.StatusBar1->tekst(7) == QStringLiteral(" Język dokumentu: PHP z HTML 5");
}

bool bramka_html5(TForm1 &okno)
{
    if (czy_html5(okno))
        return true;
    komunikat_informacyjny(okno, QStringLiteral("Dostępne tylko w HTML 5 i PHP z HTML 5."));
    return false;
}

// The exact opposite of bramka_html5: for a given document one of the two gates passes and the
// other shows its message.
bool bramka_html4(TForm1 &okno)
{
    if (!czy_html5(okno))
        return true;
    komunikat_informacyjny(okno, QStringLiteral("Niedostępne w HTML 5."));
    return false;
}

bool ostrzezenie_o_standardach(TForm1 &okno, const QString &pytanie, bool dozwolony_w_html5)
{
    // Only the stored text "1" leads to a question. With "1", an allowed element and an HTML 5
    // document, the right side is false and the answer is taken as Yes.
    const bool pytaj = ustawienie_ostrzegaj_przed_niestandardowymi() == QLatin1String("1")
                       && !(dozwolony_w_html5 && czy_html5(okno));
    if (pytaj)
        okno.odpowiedz_komunikatu = pokaz_komunikat(&okno, pytanie, QStringLiteral("Marlune"),
                                                    platform::MB_YESNO | platform::MB_ICONWARNING);
    else
        okno.odpowiedz_komunikatu = platform::IDYES;
    daj_fokus_edytorowi(okno);
    return okno.odpowiedz_komunikatu == platform::IDYES;
}

// --- attributes and CSS declarations ---------------------------------------------------

namespace {

// The first byte of the character at `indeks` of the whole text; empty at a
// line end or outside the text, as the caret helpers give it.
QString znak_tekstu(const QString &tekst, qsizetype indeks)
{
    // The caret helpers see one line, so a line break in the whole text must count as no neighbour
    // for both paths of wstaw_atrybut to agree.
    if (indeks < 0 || indeks >= tekst.size() || tekst.at(indeks) == QLatin1Char('\n')
        || tekst.at(indeks) == QLatin1Char('\r'))
        return QString();
    return pierwszy_bajt(tekst, int(indeks));
}

} // namespace

void wstaw_atrybut(TForm1 &okno, const QString &atrybut)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    QString przed, przy;
    if (e->SelAvail()) {
        // The neighbours the attribute will have once the selection is gone;
        // the selection goes only when the attribute goes in.
        const QString t = e->Text();
        przed = znak_tekstu(t, e->SelStart() - 1);
        przy = znak_tekstu(t, e->SelEnd());
    } else {
        przed = znak_przed_kursorem(okno);
        przy = znak_przy_kursorze(okno);
    }
    const QString blank = QStringLiteral(" ");
    const QString prefiks = (!przed.isEmpty() && przed != blank) ? blank : QString();
    const QString sufiks =
        (!przy.isEmpty() && przy != QLatin1String(">") && przy != blank) ? blank : QString();
    // Decided before the document is touched, so a refusal keeps the selection. Right after <
    // there is no tag name yet, and after > or before < the place is outside a tag.
    if (przed == QLatin1String(">") || przed == QLatin1String("<") || przy == QLatin1String("<"))
        return;
    if (przed == QLatin1String("\"") && przy == QLatin1String("\""))
        return;
    e->setSelText(prefiks + atrybut + sufiks);
    // With the caret after the inserted text, one step back enters the empty quotes and one more
    // skips the added blank, so the quotes must end the attribute. In <p> with the caret after p,
    // class="" gets a blank in front and none behind, and the caret moves back 1.
    if (atrybut.contains(QLatin1String("\"\"")))
        przesun_kursor_w_wierszu(okno, -(int(sufiks.size()) + 1));
}

QString ustaw_styl(TForm1 &okno, QObject *nadawca)
{
    // A reference to the shared field, so each assignment below is stored at once and no earlier
    // choice survives.
    QString &wynik = wstawianie(okno).przed_deklaracja_css;
    const QString przed = znak_przed_kursorem(okno);
    wynik = qobject_cast<QTabWidget *>(nadawca) ? QStringLiteral(" ") : QStringLiteral("; ");
    // The tests run from the general case to the special ones, and later ones override. After
    // "color: red" the result is "; ", after "color: red;" a single blank.
    if (przed == QLatin1String(";"))
        wynik = QStringLiteral(" ");
    TSynEdit *e = okno.aktywny_edytor();
    const int x = e ? e->CaretX() : 1;
    const ushort bajt = przed.isEmpty() ? 0 : przed.at(0).unicode();
    if (x == 1 || przed.isEmpty() || bajt <= 32 || przed == QLatin1String("\"") || bajt == 148
        || bajt == 149 || bajt == 168 || bajt == 169)
        wynik.clear();
    // The first declaration of a rule follows the brace directly and needs no separator.
    if (przed == QLatin1String("{"))
        wynik.clear();
    return wynik;
}

// --- text helpers -----------------------------------------------------------------------

namespace {

// Just these two entities are recognised: the & of "&lt;" is replaced, giving "&amp;lt;".
bool ampersand_zostaje(const QString &t, qsizetype i)
{
    const QStringView reszta = QStringView(t).mid(i + 1);
    return reszta.startsWith(QLatin1String("amp;"), Qt::CaseInsensitive)
           || reszta.startsWith(QLatin1String("nbsp;"), Qt::CaseInsensitive);
}

QString encje(const QString &tekst, bool nawiasy)
{
    // Most texts need nothing: they are handed back without a copy.
    bool cos_do_zamiany = false;
    for (QChar z : tekst) {
        if (z == QLatin1Char('&') || (nawiasy && (z == QLatin1Char('<') || z == QLatin1Char('>')))) {
            cos_do_zamiany = true;
            break;
        }
    }
    if (!cos_do_zamiany)
        return tekst;
    QString wynik;
    wynik.reserve(tekst.size() + tekst.size() / 8);
    // One pass over the source, so the & of an entity just written is not replaced again. With
    // brackets included, "a < b & c" becomes "a &lt; b &amp; c".
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar z = tekst.at(i);
        if (z == QLatin1Char('&') && !ampersand_zostaje(tekst, i))
            wynik += QLatin1String("&amp;");
        else if (nawiasy && z == QLatin1Char('<'))
            wynik += QLatin1String("&lt;");
        else if (nawiasy && z == QLatin1Char('>'))
            wynik += QLatin1String("&gt;");
        else
            wynik += z;
    }
    return wynik;
}

// One name of a path in an address: everything but the unreserved
// characters and a few harmless ones is percent-encoded, so blanks, quotes,
// "&", "#", "?" and ":" can neither end the attribute nor change the address.
QString zakoduj_nazwe(const QString &nazwa)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(nazwa, "!$'()*+,;=@"));
}

// Names are encoded one by one because encoding the joined path would turn "/" into %2F. An
// absolute path splits with an empty first name, which gives the leading slash back.
QString zakoduj_nazwy(const QStringList &nazwy)
{
    QStringList wynik;
    for (const QString &n : nazwy)
        wynik << zakoduj_nazwe(n);
    return wynik.join(QLatin1Char('/'));
}

// Accepts an optional sign and at least one ASCII digit. The text is not converted to a number, so
// a long one cannot overflow.
bool jest_liczba_calkowita(const QString &t)
{
    if (t.isEmpty())
        return false;
    qsizetype i = (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-')) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

// Looks for a character other than 0 or a sign, so an empty text also passes; callers check
// jest_liczba_calkowita first.
bool jest_zerem(const QString &liczba)
{
    for (QChar z : liczba)
        if (z != QLatin1Char('0') && z != QLatin1Char('+') && z != QLatin1Char('-'))
            return false;
    return true;
}

} // namespace

QString zamien_niedozwolone_znaki_na_encje(const QString &tekst)
{
    return encje(tekst, true);
}

QString zamien_niedozwolone_znaki_na_encje2(const QString &tekst)
{
    return encje(tekst, false);
}

QString wartosc_atrybutu(const QString &tekst)
{
    if (!tekst.contains(QLatin1Char('"')))
        return tekst;
    QString wynik = tekst;
    return wynik.replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

QString atrybut_gdy_niepusty(const char *nazwa, const QString &wartosc)
{
    if (wartosc.isEmpty())
        return QString();
    return QLatin1Char(' ') + QLatin1String(nazwa) + QStringLiteral("=\"") + wartosc_atrybutu(wartosc)
           + QLatin1Char('"');
}

QString ExtractRelativePath2(const QString &plik_bazowy, const QString &plik_docelowy)
{
    if (plik_docelowy.isEmpty())
        return QString();
    const QString cel = QDir::cleanPath(QDir::fromNativeSeparators(plik_docelowy));
    const QString baza = QDir::fromNativeSeparators(plik_bazowy);
    // A relative target cannot be compared with the base, so it is returned as it stands, cleaned
    // and encoded.
    if (!QDir::isAbsolutePath(cel))
        return zakoduj_nazwy(cel.split(QLatin1Char('/')));
    if (!QDir::isAbsolutePath(baza))
        // An untitled document has no folder to be relative to.
        return QStringLiteral("file://") + zakoduj_nazwy(cel.split(QLatin1Char('/')));

    // Linux file names are case-sensitive, so are the folder names compared.
    QStringList foldery_bazy = QDir::cleanPath(baza).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList foldery_celu = cel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (foldery_celu.isEmpty())
        return QStringLiteral("file:///");
    // The last part of the base is the document's own file name; left in, it would add one "../"
    // too many.
    if (!foldery_bazy.isEmpty())
        foldery_bazy.removeLast();
    const QString nazwa = foldery_celu.takeLast();
    qsizetype wspolne = 0;
    // From /www/sub/index.php to /www/img/a b.png one folder is shared; "sub" gives one "../" and
    // the result is ../img/a%20b.png.
    while (wspolne < foldery_bazy.size() && wspolne < foldery_celu.size()
           && foldery_bazy[wspolne] == foldery_celu[wspolne])
        ++wspolne;
    QString wynik;
    for (qsizetype i = wspolne; i < foldery_bazy.size(); ++i)
        wynik += QStringLiteral("../");
    for (qsizetype i = wspolne; i < foldery_celu.size(); ++i)
        wynik += zakoduj_nazwe(foldery_celu[i]) + QLatin1Char('/');
    return wynik + zakoduj_nazwe(nazwa);
}

QString uzupelnij_px(const QString &wartosc)
{
    QString w = wartosc;
    w.replace(QLatin1Char(','), QLatin1Char('.'));
    const QString liczba = marlune::przytnij(w);
    // Anything else keeps its unit and gets just the decimal point: "1,5em" becomes "1.5em".
    if (!jest_liczba_calkowita(liczba))
        return w;
    if (jest_zerem(liczba))
        return QStringLiteral("0");
    return liczba + QStringLiteral("px");
}

QString uzupelnij_px2(const QString &wartosc)
{
    QString w = wartosc;
    w.replace(QLatin1Char(','), QLatin1Char('.'));
    const QString przyciete = marlune::przytnij(w);
    const qsizetype blank = przyciete.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return uzupelnij_px(przyciete);
    const QString pierwsza = marlune::przytnij(przyciete.left(blank));
    const QString druga = marlune::przytnij(przyciete.mid(blank + 1));
    // Both parts must be whole numbers, otherwise neither gets a unit: "10 auto" comes back
    // unchanged, "0 12" becomes "0 12px".
    if (!jest_liczba_calkowita(pierwsza) || !jest_liczba_calkowita(druga))
        return w;
    auto z_jednostka = [](const QString &c) {
        return jest_zerem(c) ? c : c + QStringLiteral("px");
    };
    return z_jednostka(pierwsza) + QLatin1Char(' ') + z_jednostka(druga);
}

QString pobierz_etykiete2(const QString &przedrostek, quint32 pozycja, const QString &linia,
                          quint8 flaga)
{
    // 0-based index of the value's first character.
    const qsizetype start = qsizetype(pozycja) - 1 + przedrostek.size();
    QString wartosc;
    if (start >= 0 && start < linia.size()) {
        qsizetype koniec = -1;
        if (linia.at(start) == QLatin1Char('\'')) {
            // Single quotes are quotes too (names may come from any page).
            const qsizetype z = linia.indexOf(QLatin1Char('\''), start + 1);
            const QString w = z < 0 ? QString() : linia.mid(start + 1, z - start - 1);
            // Returns at once, so double quotes inside a single-quoted value are kept. A missing
            // closing quote gives an empty value.
            return flaga == 1 ? w + QStringLiteral("\">") + w : w;
        }
        if (linia.at(start) == QLatin1Char('"')) {
            koniec = linia.indexOf(QLatin1Char('"'), start + 1);
        } else {
            const qsizetype blank = linia.indexOf(QLatin1Char(' '), start + 1);
            const qsizetype zamkniecie = linia.indexOf(QLatin1Char('>'), start + 1);
            // A search that fails gives -1, which would win the minimum, so the minimum is taken
            // only when both ends were found.
            if (blank < 0)
                koniec = zamkniecie;
            else if (zamkniecie < 0)
                koniec = blank;
            else
                koniec = std::min(blank, zamkniecie);
        }
        // Without an end the value stays empty instead of running on to the end of the line.
        if (koniec >= 0)
            wartosc = linia.mid(start, koniec - start);
    }
    // The cut starts at the opening quote and stops before the closing one, so "menu arrives here
    // with its first quote still on.
    if (wartosc.startsWith(QLatin1Char('"')))
        wartosc.remove(0, 1);
    if (wartosc.endsWith(QLatin1Char('"')))
        wartosc.chop(1);
    if (flaga == 1)
        return wartosc + QStringLiteral("\">") + wartosc;
    return wartosc;
}

// --- registration ------------------------------------------------------------------------

void zarejestruj_html(TForm1 &okno)
{
    // Called for its effect: it creates the state and registers the tag dialog before the commands
    // that use them are registered.
    wstawianie(okno);
    zarejestruj_polecenia_wstawiania(okno);
}
