// Comments in and out in the syntax of the document's kind, the PHP comment
// dialog, and CDATA sections.
#include "PoleceniaWlasne.h"
#include "Unit32.h"
#include "Wstawianie.h"
#include "documents/Straznicy.h"
#include "shell/Przyciski.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <dialogi.h>

using namespace marlune;

namespace {

// The empty comment with the caret between its two blanks, or the selection
// wrapped in it.
void komentarz(TForm1 &okno, const QString &poczatek, const QString &koniec)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (e->SelAvail())
        e->setSelText(poczatek + e->SelText() + koniec);
    else
        wstaw_tekst(okno, poczatek + koniec, poczatek.size());
}

// Under XHTML the comment also carries a CDATA section; otwarcie and zamkniecie each take such a
// pair as one marker, so the same command removes both layers.
void komentarz_html(TForm1 &okno)
{
    if (okno.tryb_xhtml == 1)
        komentarz(okno, QStringLiteral("<!-- <![CDATA[ "), QStringLiteral(" ]]> -->"));
    else
        komentarz(okno, QStringLiteral("<!-- "), QStringLiteral(" -->"));
}

// The language is read back from the caption in status panel 7, matched whole with its leading
// blank. If that caption is reworded, "#" stops counting as a marker in documents that are not
// PHP.
bool jezyk_mysql(const TForm1 &okno)
{
    return okno.StatusBar1->tekst(7) == QStringLiteral(" Język dokumentu: MySQL");
}

// Removes the markers from the selection as one undo step; false when the
// selection holds none.
bool usun_z_zaznaczenia(TForm1 &okno)
{
    TSynEdit *e = okno.aktywny_edytor();
    // The markers are cut from a copy, so a selection without any leaves the editor and its undo
    // history untouched.
    QString t = e->SelText();
    if (!usun_znaczniki_komentarza(t, okno.rodzaj_dokumentu, jezyk_mysql(okno)))
        return false;
    e->setSelText(t);
    return true;
}

// An index at the very end of the text yields an empty view and so false, which spares the callers
// a bounds check.
bool zaczyna(QStringView s, qsizetype i, QLatin1StringView wzor, bool bez_wielkosci = false)
{
    return s.mid(i).startsWith(wzor, bez_wielkosci ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

// Length of the opening marker at `i` (with the blanks it swallows), 0 for none.
qsizetype otwarcie(QStringView s, qsizetype i, bool html, bool blokowy)
{
    if (html && zaczyna(s, i, QLatin1StringView("<!--"))) {
        qsizetype k = i + 4;
        qsizetype j = k;
        // Any run of blanks may stand before the CDATA part, but j only looks ahead: without CDATA
        // a single blank goes. "<!-- <![CDATA[ x" gives 5 + 9 + 1 = 15, while "<!--  x" gives 5
        // and keeps its second blank.
        while (j < s.size() && s[j] == QLatin1Char(' '))
            ++j;
        if (zaczyna(s, j, QLatin1StringView("<![CDATA["), true)) {
            k = j + 9;
            if (k < s.size() && s[k] == QLatin1Char(' '))
                ++k;
        } else if (k < s.size() && s[k] == QLatin1Char(' ')) {
            ++k;
        }
        return k - i;
    }
    if (blokowy && zaczyna(s, i, QLatin1StringView("/*")))
        return i + 2 < s.size() && s[i + 2] == QLatin1Char(' ') ? 3 : 2;
    return 0;
}

// Length of the closing marker that ends at `koniec` (with the blank it
// swallows in front), 0 for none.
qsizetype zamkniecie(QStringView s, qsizetype koniec, bool html, bool blokowy)
{
    const QStringView przed = s.left(koniec);
    qsizetype k = 0;
    if (html && przed.endsWith(QLatin1StringView("-->"))) {
        k = 3;
        // The search runs backwards from the end. In "a ]]> -->" koniec is 9, j steps from 6 to 5,
        // "]]>" ends there and k becomes 9 - (5 - 3) = 7; the blank after "a" then makes it 8,
        // leaving "a".
        qsizetype j = koniec - 3;
        while (j > 0 && s[j - 1] == QLatin1Char(' '))
            --j;
        if (s.left(j).endsWith(QLatin1StringView("]]>"))) {
            k = koniec - (j - 3);
        }
    } else if (blokowy && przed.endsWith(QLatin1StringView("*/"))) {
        k = 2;
    }
    if (k > 0 && koniec - k > 0 && s[koniec - k - 1] == QLatin1Char(' '))
        ++k;
    return k;
}

} // namespace

// Each line is judged by itself, and its opening and closing markers independently. A comment over
// several lines thus loses its opening on the first line and its closing on the last, with nothing
// pairing the two. When no line changes, the result is false and `tekst` stays as it was.
bool usun_znaczniki_komentarza(QString &tekst, const QString &rodzaj, bool mysql)
{
    const bool php = rodzaj == QLatin1String("PHP");
    const bool html = php || rodzaj == QLatin1String("HTML") || rodzaj == QLatin1String("HTML 5")
                      || rodzaj == QLatin1String("XML");
    const bool blokowy = php || rodzaj == QLatin1String("CSS") || rodzaj == QLatin1String("JS")
                         || rodzaj == QLatin1String("SQL");
    const bool hasz = mysql || php;
    const bool ukosniki = php || rodzaj == QLatin1String("JS");

    // Markers count only where they open a line (after its blanks) or close
    // it (before its trailing blanks): "#FF0000", "x = 1; // uwaga" and
    // "$i-->0" are code, not comments. Built in one pass, replaced once.
    const QStringView s(tekst);
    QString wynik;
    bool zmiana = false;
    qsizetype poczatek = 0;
    // A text ending in a newline still has an empty last line, where poczatek equals the size; the
    // loop leaves through `ostatnia`.
    while (poczatek <= s.size()) {
        qsizetype koniec_linii = s.indexOf(QLatin1Char('\n'), poczatek);
        const bool ostatnia = koniec_linii < 0;
        if (ostatnia)
            koniec_linii = s.size();
        // The "\r" of a CRLF ending is kept out of the line's content, otherwise a closing marker
        // in front of it would not be found. It returns with the tail copied from b up to
        // koniec_linii.
        qsizetype koniec = koniec_linii;
        if (koniec > poczatek && s[koniec - 1] == QLatin1Char('\r'))
            --koniec;

        qsizetype a = poczatek;
        while (a < koniec && (s[a] == QLatin1Char(' ') || s[a] == QLatin1Char('\t')))
            ++a;
        qsizetype b = koniec;
        while (b > a && (s[b - 1] == QLatin1Char(' ') || s[b - 1] == QLatin1Char('\t')))
            --b;

        // What stays of the line is od to do_; they start as a and b, so a difference from those
        // means a marker was found.
        qsizetype od = a, do_ = b;
        if (const qsizetype n = otwarcie(s, a, html, blokowy); n > 0 && a + n <= b) {
            od = a + n;
        } else if (hasz && a < b && s[a] == QLatin1Char('#')) {
            od = a + 1;
        } else if (ukosniki && zaczyna(s, a, QLatin1StringView("//")) && a + 2 <= b) {
            od = a + 2;
        }
        if (const qsizetype n = zamkniecie(s, b, html, blokowy); n > 0) {
            // "<!-- -->": both markers would swallow the one blank.
            const qsizetype znacznik = n - (s[b - n] == QLatin1Char(' ') ? 1 : 0);
            if (b - znacznik >= od)
                do_ = std::max(b - n, od);
        }

        if (od != a || do_ != b) {
            // Nothing is copied until the first changed line; then all the text before it goes
            // over at once, and from there on every line must be appended, changed or not.
            if (!zmiana) {
                wynik.reserve(tekst.size());
                wynik += s.left(poczatek);
                zmiana = true;
            }
            wynik += s.mid(poczatek, a - poczatek);
            wynik += s.mid(od, do_ - od);
            wynik += s.mid(b, koniec_linii - b);
        } else if (zmiana) {
            wynik += s.mid(poczatek, koniec_linii - poczatek);
        }
        // Leaving before the newline is added keeps the last line from gaining one it did not
        // have.
        if (ostatnia)
            break;
        if (zmiana)
            wynik += QLatin1Char('\n');
        poczatek = koniec_linii + 1;
    }
    // Assigned only after the loop, because s is a view into `tekst` and would dangle if the
    // string changed earlier.
    if (zmiana)
        tekst = wynik;
    return zmiana;
}

void MenuItem44Click(TForm1 &okno, QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    TSynEdit *e = okno.aktywny_edytor();
    const QString &r = okno.rodzaj_dokumentu;
    const bool usunieto = e->SelAvail() && usun_z_zaznaczenia(okno);
    if (!usunieto) {
        if (r == QLatin1String("PHP")) {
            if (auto *f = qobject_cast<TForm32 *>(uruchamianie(okno).formularz(32)))
                platform::wykonaj_dialog(f);
        } else if (r == QLatin1String("HTML") || r == QLatin1String("HTML 5")) {
            komentarz_html(okno);
        } else if (r == QLatin1String("XML")) {
            komentarz(okno, QStringLiteral("<!-- "), QStringLiteral(" -->"));
        } else {
            komentarz(okno, QStringLiteral("/* "), QStringLiteral(" */"));
        }
    }
    daj_fokus_edytorowi(okno);
}

void MenuItem264Click(TForm1 &okno, QObject *)
{
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    const bool xml = okno.rodzaj_dokumentu == QLatin1String("XML");
    const QString poczatek = xml ? QStringLiteral("<![CDATA[") : QStringLiteral("/* <![CDATA[ */");
    const QString koniec = xml ? QStringLiteral("]]>") : QStringLiteral("/* ]]> */");
    // The caret goes past the newline and the two blanks, onto the indented middle line: for XML
    // that is 9 + 3 = 12.
    wstaw_tekst(okno, poczatek + QStringLiteral("\n  \n") + koniec, poczatek.size() + 3, true);
}

// --- the comment dialog -------------------------------------------------------------

TForm32::TForm32(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form32"));
    setWindowTitle(QStringLiteral("Komentarz"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *uklad = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Rodzaj komentarza"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    uklad->addWidget(Label1);
    auto *grupa = new QButtonGroup(this);
    auto radio = [&](const char *nazwa, const char *podpis) {
        auto *r = new QRadioButton(QString::fromUtf8(podpis), this);
        r->setObjectName(QString::fromLatin1(nazwa));
        r->setAccessibleName(r->text());
        grupa->addButton(r);
        uklad->addWidget(r);
        return r;
    };
    RadioButton1 = radio("RadioButton1", "/*  */");
    RadioButton2 = radio("RadioButton2", "//");
    RadioButton3 = radio("RadioButton3", "#");
    RadioButton4 = radio("RadioButton4", "<!--  -->");
    // One button is checked from the start and the group is exclusive, so Button1Click always
    // finds a choice.
    RadioButton1->setChecked(true);
    Label1->setBuddy(RadioButton1);
    Button1 = przycisk_dialogu(this, "Button1", QStringLiteral("Wstaw"), true);
    Button2 = przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));
    uklad->addLayout(rzad_przyciskow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &TForm32::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm32::Button2Click);
    // The size is fixed last, once the layout holds all its rows; taken earlier, the hint would be
    // too small.
    setFixedSize(sizeHint());
}

void TForm32::Button1Click()
{
    TSynEdit *e = okno_.aktywny_edytor();
    if (RadioButton1->isChecked())
        komentarz(okno_, QStringLiteral("/* "), QStringLiteral(" */"));
    else if (RadioButton2->isChecked())
        e->setSelText(QStringLiteral("//"));
    else if (RadioButton3->isChecked())
        e->setSelText(QStringLiteral("#"));
    else if (RadioButton4->isChecked())
        komentarz_html(okno_);
    accept();
}

void TForm32::Button2Click()
{
    reject();
}

// Registers the dialog's maker under 32, the number MenuItem44Click asks for; the two must agree.
// The maker holds a pointer to the main window, which must outlive it.
void zglos_okno_komentarza(TForm1 &okno)
{
    TForm1 *o = &okno;
    uruchamianie(okno).zglos_okno(32, [o] { return new TForm32(*o); });
}
