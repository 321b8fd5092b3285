/*
 * Keeps the status bar, the tab caption, the first tab's icon and the enabled state of menu items
 * and toolbar buttons in step with the active editor. The cursor display is a short path of its
 * own; the full refresh reads the editor's modified flag and text, sets commands from them, and
 * finishes by fitting the status panels to their new texts. Both return early when there is no
 * active editor, leaving what was shown before.
 */
#include "StanEdytora.h"

#include "Edytor.h"
#include "PasekStanu.h"
#include "Start.h"
#include "Unit1.h"

#include <QAction>
#include <QFontMetrics>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace marlune {

bool tekst_obecny(const QString &tekst)
{
    return !(tekst.isEmpty() || tekst == QLatin1String("\r\n") || tekst == QLatin1String("\r")
             || tekst == QLatin1String("\n"));
}

} // namespace marlune

using namespace marlune;

namespace {

// Both bounds are inclusive, so 304 to 313 covers ten items; a number with no action is skipped.
void wlacz_zakres(TForm1 &okno, int od, int do_, bool wlaczona)
{
    for (int n = od; n <= do_; ++n)
        if (QAction *a = okno.pozycja(QStringLiteral("MenuItem%1").arg(n)))
            a->setEnabled(wlaczona);
}

// TabSheet1 is left out of the count only while it sits in the tab control with an empty caption:
// two tabs, one of them that blank page, give 1.
int liczba_kart_dokumentow(const TForm1 &okno)
{
    int n = okno.PageControl1->count();
    const int i = okno.PageControl1->indexOf(okno.TabSheet1);
    if (i >= 0 && okno.PageControl1->tabText(i).isEmpty())
        --n;
    return n;
}

// The tab's data remembers which image is set, so repeated refreshes don't rebuild the icon. A tab
// without data reads as 0, which matches neither constant, so its first call goes through.
void ustaw_ikone(TForm1 &okno, int indeks, int ikona)
{
    QTabBar *pasek = okno.PageControl1->tabBar();
    if (indeks < 0 || indeks >= pasek->count() || pasek->tabData(indeks).toInt() == ikona)
        return;
    pasek->setTabData(indeks, ikona);
    okno.PageControl1->setTabIcon(
        indeks, ikona == IKONA_KARTY ? okno.style()->standardIcon(QStyle::SP_TitleBarCloseButton)
                                     : QIcon());
}

} // namespace

void pokaz_pozycje_kursora(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:25"));
    // The sender is only checked for its type; the position comes from the active editor, which
    // need not be the sender.
    if (!qobject_cast<TSynEdit *>(nadawca))
        throw BladRzutowania();
    TSynEdit *e = okno.aktywny_edytor();
    if (!e)
        return;
    okno.StatusBar1->ustaw_tekst(0, QStringLiteral("%1 : %2").arg(e->CaretY()).arg(e->CaretX()));
}

void odswiez_stan_edytora(TForm1 &okno, QObject *)
{
    okno.slad_gdy_inny(QStringLiteral("1:27"));
    TSynEdit *e = okno.aktywny_edytor();
    const int indeks = okno.PageControl1->currentIndex();
    if (!e || indeks < 0)
        return;

    const bool zmieniony = e->Modified();
    const QString podpis = okno.PageControl1->tabText(indeks);
    if (zmieniony) {
        okno.StatusBar1->ustaw_tekst(1, QStringLiteral(" Zmodyfikowano"));
        // The prefix test keeps the mark single however often the refresh runs: "a.txt" becomes
        // "*a.txt" once, and the branch below strips that one character again.
        if (!podpis.startsWith(QLatin1Char('*')))
            okno.ustaw_podpis_karty(indeks, QLatin1Char('*') + podpis);
    } else {
        okno.StatusBar1->ustaw_tekst(1, QString());
        if (podpis.startsWith(QLatin1Char('*')))
            okno.ustaw_podpis_karty(indeks, podpis.mid(1));
    }

    okno.wlacz_pozycje("MenuItem6", true);

    // Only a text of at most two bytes can be empty or one line break: a
    // large document is not copied for this at every change.
    if (e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > 2 || tekst_obecny(e->Text())) {
        for (const char *n : {"MenuItem113", "MenuItem460", "MenuItem61", "MenuItem119",
                              "MenuItem252", "MenuItem131", "MenuItem132", "MenuItem133",
                              "MenuItem121", "MenuItem122", "MenuItem581", "MenuItem580",
                              "MenuItem20", "MenuItem26"})
            okno.wlacz_pozycje(n, true);
        wlacz_zakres(okno, 304, 313, true);
        wlacz_zakres(okno, 327, 336, true);
        for (const char *n : {"SpeedButton11", "SpeedButton12", "SpeedButton52", "SpeedButton2",
                              "SpeedButton16", "SpeedButton17"})
            okno.wlacz_przycisk(n, true);
    } else {
        // Shorter than the list above: MenuItem61, MenuItem119 and MenuItem252 keep their state
        // when the text is gone.
        for (const char *n : {"MenuItem113", "MenuItem460", "MenuItem131", "MenuItem132",
                              "MenuItem133", "MenuItem121", "MenuItem122", "MenuItem581",
                              "MenuItem580", "MenuItem20", "MenuItem26"})
            okno.wlacz_pozycje(n, false);
        wlacz_zakres(okno, 304, 313, false);
        wlacz_zakres(okno, 327, 336, false);
        // This range and the next are only switched off here; the branch for present text leaves
        // them alone.
        wlacz_zakres(okno, 314, 323, false);
        wlacz_zakres(okno, 337, 346, false);
        for (const char *n : {"SpeedButton11", "SpeedButton12", "SpeedButton52"})
            okno.wlacz_przycisk(n, false);
    }

    // Nothing to validate in a document nobody has typed into yet.
    if (okno.sciezki_kart.at(indeks) == QLatin1String("Bez nazwy") && !zmieniony) {
        // Must follow the branches above, which may just have enabled these three.
        okno.wlacz_pozycje("MenuItem113", false);
        okno.wlacz_pozycje("MenuItem460", false);
        okno.wlacz_przycisk("SpeedButton52", false);
    }

    // The whole caption is compared, so "*Bez nazwy" does not match and a modified document gets
    // the ordinary image.
    const bool samotna = okno.PageControl1->count() > 0
                         && okno.PageControl1->tabText(0) == QLatin1String("Bez nazwy")
                         && liczba_kart_dokumentow(okno) == 1;
    ustaw_ikone(okno, 0, samotna ? IKONA_PUSTEJ_KARTY : IKONA_KARTY);

    // Runs last because it measures the text just put in panel 1.
    dostosuj_rozmiar_panelow_paska_statusu(okno);
}

void dostosuj_rozmiar_panelow_paska_statusu(TForm1 &okno)
{
    if (!okno.powloka)
        return;
    TStatusBar *pasek = okno.StatusBar1;
    auto &szerokosci = okno.powloka->szerokosci_paneli_paska_statusu;
    auto &obramowania = okno.powloka->obramowania_paska_statusu;
    for (int i = 0; i < pasek->liczba_paneli(); ++i) {
        QLabel *panel = pasek->panel(i);
        // Overwritten for each panel, so after the loop it holds the last panel's frame width.
        obramowania = {0, panel->frameWidth(), 0};
        // A text 80 pixels wide in a frame of width 1 needs 80 + 2 + 10 = 92.
        const int potrzebna = QFontMetrics(panel->font()).horizontalAdvance(panel->text())
                              + 2 * obramowania.at(1) + 10;
        if (potrzebna > szerokosci.at(i)) {
            // The stored width is the one compared next time, so it has to change together with
            // the panel's.
            szerokosci.at(i) = potrzebna;
            pasek->ustaw_szerokosc(i, potrzebna);
        }
    }
}
