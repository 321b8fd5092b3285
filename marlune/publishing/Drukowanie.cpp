/*
 * Prints the active editor's saved document. MenuItem61Click offers to save pending changes, shows
 * the dialog, splits the text into lines and hands them with the title to drukuj_tekst, which
 * draws them page by page. Printer failures travel as exceptions back to that handler, which looks
 * their English text up in a table to get a Polish message. A Drukowanie object, one per window,
 * keeps the title and the cancelled flag between the handler and the dialog.
 */
#include "Drukowanie.h"

#include "Drukarki.h"
#include "Unit25.h"
#include "documents/Dokumenty.h"
#include "shell/Uruchamianie.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;

namespace marlune {

// A character outside the basic plane takes two QChars, and skipping the low half counts it once:
// "a" followed by one emoji has size 3 but gives 2.
int liczba_znakow(const QString &tekst)
{
    int n = 0;
    for (const QChar c : tekst)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

// The loop stops right after the n-th character's first unit. For "a", an emoji and "b" with n = 2
// it stops at i = 2, between the halves; the second loop moves on to 3, so the emoji stays
// complete.
QString pierwsze_znaki(const QString &tekst, int n)
{
    qsizetype i = 0;
    for (int znaki = 0; i < tekst.size() && znaki < n; ++i)
        if (!tekst.at(i).isLowSurrogate())
            ++znaki;
    // Keep a pair whole.
    while (i < tekst.size() && tekst.at(i).isLowSurrogate())
        ++i;
    return tekst.left(i);
}

// "\r\n", a lone "\r" and a lone "\n" each end one line, so "a\r\n\r\nb" gives "a", "" and "b".
QStringList wiersze_dokumentu(const QString &tekst)
{
    QStringList wiersze;
    qsizetype poczatek = 0;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        wiersze.append(tekst.mid(poczatek, i - poczatek));
        if (c == QLatin1Char('\r') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('\n'))
            ++i;
        poczatek = i + 1;
    }
    // After a final line break poczatek equals n, as it does for an empty text, so nothing is
    // added.
    if (poczatek < n)
        wiersze.append(tekst.mid(poczatek));
    return wiersze;
}

namespace {

struct Wiersz {
    const char *wzor;
    const char *drugi_wzor; // also required, or nullptr
    const char *tekst;      // nullptr: the printer-not-found text
};

// The printer name of 'Printer "<name>" doesn't exist': between the first
// blank-and-quote and the first quote-and-blank.
QString nazwa_z_bledu(const QString &blad)
{
    // In 'Printer "Biuro" doesn't exist' od is 7 and do_ is 14, so mid(9, 5) gives Biuro. If
    // either mark is missing, the name is empty.
    const qsizetype od = blad.indexOf(QStringLiteral(" \""));
    if (od < 0)
        return {};
    const qsizetype do_ = blad.indexOf(QStringLiteral("\" "), od + 2);
    return do_ < 0 ? QString() : blad.mid(od + 2, do_ - od - 2);
}

// A matching row replaces the whole text and the scan goes on, so later rows test the replacement,
// not the original. Row order therefore matters.
template<std::size_t N>
QString mapuj(const Wiersz (&tabela)[N], const QString &blad)
{
    QString t = blad;
    for (const Wiersz &w : tabela) {
        if (!t.contains(QLatin1String(w.wzor)) || (w.drugi_wzor && !t.contains(QLatin1String(w.drugi_wzor))))
            continue;
        t = w.tekst ? QString::fromUtf8(w.tekst)
                    : QStringLiteral("Drukarka '") + nazwa_z_bledu(t) + QStringLiteral("' nie została znaleziona.");
    }
    return t;
}

// Patterns are case-sensitive parts of the text. The last row takes its name from the message, so
// it needs the quoted form that drukarki_systemu throws.
const Wiersz tabela_drukowania[] = {
    {"Printer print", nullptr, "Drukarka w użyciu."},
    {"Printer is printing", nullptr, "Drukarka w użyciu."},
    {"Printer not print", nullptr, "Drukarka nie drukuje."},
    {"Printer is not printing", nullptr, "Drukarka nie drukuje."},
    {"No printer found", nullptr, "Nie znaleziono żadnej drukarki."},
    {"No printers found", nullptr, "Nie znaleziono żadnej drukarki."},
    {"Unable to set default printer", nullptr, "Nie można wybrać drukarki domyślnej."},
    {"No printers defined", nullptr, "Nie znaleziono żadnej drukarki."},
    {"Printer ", "t exist", nullptr},
};

const Wiersz tabela_listy[] = {
    {"Printer print", nullptr, "Drukarka drukuje."},
    {"Printer not print", nullptr, "Drukarka nie drukuje."},
    {"No printer found", nullptr, "Nie znaleziono żadnej drukarki."},
    {"Unable to set default printer", nullptr, "Nie można wybrać drukarki domyślnej."},
    {"No printers defined", nullptr, "Nie znaleziono żadnej drukarki."},
    {"Printer ", "t exists", nullptr},
};

// Has to contain a pattern of tabela_drukowania, otherwise the user would see this English text.
const QString NIE_DRUKUJE = QStringLiteral("Printer is not printing");

} // namespace

QString komunikat_bledu_drukowania(const QString &blad)
{
    return mapuj(tabela_drukowania, blad);
}

QString komunikat_bledu_listy_drukarek(const QString &blad)
{
    return mapuj(tabela_listy, blad);
}

// With h = 100 a page 6600 high holds 66 - 2 = 64 lines and one 3000 high holds 28. The lower
// limit of 1 matters because drukuj_tekst divides by the result.
int wierszy_na_strone(int wysokosc, int h)
{
    if (h <= 0)
        return WIERSZE_NA_STRONE;
    // The title line and the blank line below it come first.
    return std::clamp(wysokosc / h - 2, 1, WIERSZE_NA_STRONE);
}

void drukuj_tekst(QPrinter &drukarka, const QString &czcionka, const QString &tytul,
                  const QStringList &wiersze)
{
    QPainter p;
    if (!p.begin(&drukarka))
        throw BladDrukarki(NIE_DRUKUJE);
    // The em height of 12 points on this printer.
    const int h = qRound(12.0 * drukarka.resolution() / 72.0);
    const int na_strone = wierszy_na_strone(drukarka.height(), h);
    QFont f(czcionka);
    f.setPointSize(12);
    f.setBold(true);
    p.setPen(Qt::black);
    p.setFont(f);
    // y is where the text's top stands, not its baseline.
    p.drawText(QPointF(0, p.fontMetrics().ascent()), tytul);
    f.setBold(false);
    p.setFont(f);
    const qreal wznios = p.fontMetrics().ascent();
    // The first pass adds another h, so the first line stands at 2h, below the title and a blank
    // line.
    int y = h;
    for (qsizetype n = 1; n <= wiersze.size(); ++n) {
        y += h;
        p.drawText(QPointF(0, y + wznios), wiersze.at(n - 1));
        if (n % na_strone == 0 && n != wiersze.size()) {
            if (!drukarka.newPage()) {
                drukarka.abort();
                p.end();
                throw BladDrukarki(NIE_DRUKUJE);
            }
            // The title is not repeated, but later pages keep its space, so the line count per
            // page holds for them too.
            y = h;
        }
    }
    if (!p.end())
        throw BladDrukarki(NIE_DRUKUJE);
}

} // namespace marlune

Drukowanie::Drukowanie(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("Drukowanie"));
}

// Creates the object on first use. Later calls find it by the name its constructor sets, and the
// window owns it as its parent.
Drukowanie &drukowanie(TForm1 &okno)
{
    if (auto *d = okno.findChild<Drukowanie *>(QStringLiteral("Drukowanie"), Qt::FindDirectChildrenOnly))
        return *d;
    return *new Drukowanie(okno);
}

TForm25 *Drukowanie::Form25()
{
    return qobject_cast<TForm25 *>(uruchamianie(okno).formularz(25));
}

void Drukowanie::MenuItem61Click(QObject *)
{
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    auto fokus = [e] { e->setFocus(); };
    if (e->Modified() || okno.biezacy_plik == BEZ_NAZWY) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Przed wykonaniem wybranej operacji należy zapisać dokument.\r\nCzy chcesz teraz "
                           "zapisać dokument?\r\nJeżeli wybierzesz 'Nie' uruchamianie wybranej operacji "
                           "zostanie anulowane."),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONINFORMATION);
        if (okno.odpowiedz_komunikatu == platform::IDYES)
            MenuItem6Click(okno, okno.pozycja(QStringLiteral("MenuItem6")));
    }
    e = okno.aktywny_edytor();
    if (!e)
        return;
    // Answering no, or a save that did not go through, ends here: the document is still modified
    // or still has no name.
    if (e->Modified() || okno.biezacy_plik.isEmpty() || okno.biezacy_plik == BEZ_NAZWY) {
        fokus();
        return;
    }

    // Set before the dialog opens, so closing it without confirming counts as cancelling.
    drukowanie_anulowane = true;
    tytul_wydruku = okno.biezacy_plik;
    if (liczba_znakow(tytul_wydruku) > MAKS_ZNAKOW_WYDRUKU) {
        tytul_wydruku = pierwsze_znaki(tytul_wydruku, MAKS_ZNAKOW_WYDRUKU);
        pokaz_komunikat(&okno,
                        QStringLiteral("Tytuł wydruku był za długi i został obcięty do %1 znaków.")
                            .arg(MAKS_ZNAKOW_WYDRUKU),
                        QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONWARNING);
    }
    TForm25 *dialog = Form25();
    if (!dialog)
        return;
    dialog->Edit1->setText(tytul_wydruku);
    dialog->Timer1->start();
    platform::wykonaj_dialog(dialog);
    dialog->Timer1->stop();
    if (drukowanie_anulowane)
        return;

    const QStringList wiersze = wiersze_dokumentu(e->Text());
    // The limit is inclusive: a line of 80 characters raises no question, one of 81 does.
    const bool dlugie = std::any_of(wiersze.begin(), wiersze.end(), [](const QString &w) {
        return liczba_znakow(w) > MAKS_ZNAKOW_WYDRUKU;
    });
    if (dlugie) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Wiersze zawierające więcej niż %1 znaków zostaną na wydruku obcięte.\r\nCzy "
                           "chcesz kontynuować?")
                .arg(MAKS_ZNAKOW_WYDRUKU),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu != platform::IDYES) {
            fokus();
            return;
        }
    }

    try {
        // An empty list gives index -1, which asks the printer layer for the default printer.
        const int indeks = dialog->ComboBox1->currentIndex();
        std::unique_ptr<QPrinter> drukarka = drukarki().drukarka(indeks, dialog->ComboBox1->currentText());
        drukarka->setDocName(tytul_wydruku);
        drukarka->setPageOrientation(QPageLayout::Portrait);
        drukuj_tekst(*drukarka, e->font().family(), tytul_wydruku, wiersze);
    } catch (const std::exception &b) {
        pokaz_komunikat(&okno, komunikat_bledu_drukowania(QString::fromUtf8(b.what())), TYTUL_APLIKACJI,
                        platform::MB_OK | platform::MB_ICONERROR);
    }
    fokus();
}

void zarejestruj_drukowanie(TForm1 &okno)
{
    // The command's lambda keeps this pointer, which stays valid as long as the window, its
    // parent, exists.
    Drukowanie *d = &drukowanie(okno);
    TForm1 *o = &okno;
    uruchamianie(okno).zglos_okno(25, [o] { return new TForm25(*o); });
    okno.rejestr.dodaj(QStringLiteral("MenuItem61Click"), [d](QObject *n) { d->MenuItem61Click(n); });
}
