// Commands on the file chosen in the "Pliki" tab: open, rename, move to
// the trash, the read-only attribute, and the insertion of its address.
// Tabs holding the file follow each change.
#include "PanelPlikow.h"

#include "PlikiPanelu.h"
#include "documents/Dokumenty.h"
#include "documents/DokumentyDodatki.h"
#include "documents/OperacjePlikowe.h"
#include "documents/Straznicy.h"
#include "documents/Unit43.h"
#include "html/Wstawianie.h"
#include "shell/Funkcje.h"
#include "shell/Unit1.h"
#include "wizards_links/AdresyPlikow.h"
#include "wizards_links/KreatoryOdsylaczy.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <dialogi.h>
#include <komunikat.h>

#include <algorithm>
#include <unistd.h>

using namespace marlune;
using namespace pliki_panelu;

namespace {

// The answer is stored in okno.odpowiedz_komunikatu as well as returned, so it replaces the answer
// to any earlier question. A caller that still needs that earlier answer must test it before
// calling this.
int blad(TForm1 &okno, const QString &tekst)
{
    return okno.odpowiedz_komunikatu =
               pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

// Puts the system's description of the error code on a line of its own below the text. When there
// is no description, the text comes back unchanged, with no empty line at its end.
QString z_opisem_bledu(QString tekst, int kod)
{
    const QString opis = opis_bledu_systemowego(kod);
    if (!opis.isEmpty())
        tekst += QStringLiteral("\r\n") + opis;
    return tekst;
}

// The document tabs that hold the file, found while it still exists under
// that name.
QList<int> karty_pliku(const TForm1 &okno, const QString &plik)
{
    // The indices come out in ascending order, and the closing loop in MenuItem744Click depends on
    // that when it walks them backwards.
    QList<int> karty;
    const int n = liczba_dokumentow(okno);
    for (int k = 0; k < n; ++k) {
        const QString &s = okno.sciezki_kart.at(size_t(k));
        // Tabs with an empty path or BEZ_NAZWY have no file and can never match. Equal strings
        // settle the match at once; only differing ones go to te_same_sciezki.
        if (!s.isEmpty() && s != BEZ_NAZWY && (s == plik || te_same_sciezki(s, plik)))
            karty << k;
    }
    return karty;
}

void odswiez_liste_dla_css(TForm1 &okno)
{
    okno.uruchom_wewnatrz(QStringLiteral("odswiez_liste_plikow_xhtml_dla_css"), &okno);
}

void odswiez_panel(TForm1 &okno)
{
    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem677")))
        okno.wyzwol_wewnatrz(a);
}

// Keeps the tab's flag, its editor and the window title in step. The title belongs to the current
// tab and is built from okno.biezacy_plik, so a change to a background tab must leave it alone.
void ustaw_odczyt_karty(TForm1 &okno, int k, bool tylko_odczyt)
{
    okno.tylko_do_odczytu_kart.at(size_t(k)) = tylko_odczyt;
    if (TSynEdit *e = okno.edytor_karty(k))
        e->setReadOnly(tylko_odczyt);
    if (okno.PageControl1->currentIndex() == k)
        ustaw_tytul_okna(okno, okno.biezacy_plik, tylko_odczyt);
}

} // namespace

void PanelPlikow::FileListBox1DblClick()
{
    const QString plik = wybrany_plik();
    if (plik.isEmpty())
        return;
    const WynikOtwarcia w = otworz_plik_w_karcie(okno, plik, WariantOtwarcia::PanelPlikow);
    if (w == WynikOtwarcia::Odmowa)
        return;
    // The last folder is remembered only for the result Otwarty, while the editor gets the focus
    // after every result except a refusal. The stored path ends in exactly one added slash:
    // "/home/a" becomes "/home/a/", and "/" stays as it is.
    if (w == WynikOtwarcia::Otwarty && okno.dokumenty)
        okno.dokumenty->ostatni_katalog = folder_listy().endsWith(QLatin1Char('/'))
                                              ? folder_listy()
                                              : folder_listy() + QLatin1Char('/');
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// Renames the first selected file only, then carries the new path over to each tab that held the
// old one.
void PanelPlikow::MenuItem678Click()
{
    const QList<QListWidgetItem *> wybrane = okno.FileListBox1->selectedItems();
    if (wybrane.isEmpty() || folder_listy().isEmpty())
        return;
    const QString stara = wybrane.first()->text();
    // Both full paths below are made by plain concatenation, so this value has to end with the
    // separator.
    const QString folder = w_folderze(folder_listy(), QString());

    TForm43 *d = dokumenty_dodatki(okno).Form43();
    d->przygotuj(TForm43::Nazywane::Plik, TForm43::TYTUL_PLIKU, QStringLiteral("Nowa nazwa pliku"), 254, stara);
    // Set to cancelled beforehand, so the rename goes on only if the flag has been cleared by the
    // time the dialog returns.
    d->okno_anulowane = true;
    platform::wykonaj_dialog(d);
    const QString nowa = d->Edit1->text();
    // Names are compared exactly: a change of letter case is a new name.
    if (d->okno_anulowane || nowa == stara)
        return;

    const QString z = folder + stara, na = folder + nowa;
    const QList<int> karty = karty_pliku(okno, z);
    int kod = 0;
    if (zmien_nazwe_bez_zastepowania(z, na, kod)) {
        odswiez_panel(okno);
        for (int k : karty) {
            // The tab is made current first, because biezacy_plik and the window title describe
            // the current tab. With the file in tabs 1 and 3, tab 3 is the one left active.
            okno.PageControl1->setCurrentIndex(k);
            // The asterisk marks unsaved changes and exists only in the caption, so it is read
            // before the caption is replaced and put in front of the new one.
            const bool zmiany = okno.PageControl1->tabText(k).startsWith(QLatin1Char('*'));
            okno.sciezki_kart.at(size_t(k)) = na;
            okno.biezacy_plik = na;
            ustaw_tytul_okna(okno, na, okno.tylko_do_odczytu_kart.at(size_t(k)));
            okno.ustaw_podpis_karty(k, (zmiany ? QStringLiteral("*") : QString()) + podpis_karty(na));
        }
    } else {
        QString tekst = QStringLiteral("Nie można zmienić nazwy pliku '") + stara + QStringLiteral("' na '") + nowa
                        + QStringLiteral("'.");
        // QFileInfo::exists() follows symbolic links and is false for a link whose target is gone.
        // Such a link still occupies the name, hence the separate isSymLink() test.
        const QFileInfo cel(na);
        if (kod == EEXIST || cel.exists() || cel.isSymLink())
            tekst += QStringLiteral("\r\nPlik o takiej nazwie już istnieje.");
        else
            tekst = z_opisem_bledu(tekst, kod);
        blad(okno, tekst);
    }
    odswiez_liste_dla_css(okno);
}

void PanelPlikow::MenuItem744Click()
{
    const QString plik = wybrany_plik();
    if (plik.isEmpty())
        return;
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, QStringLiteral("Czy na pewno usunąć plik '") + plik + QStringLiteral("'?"),
                        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    if (okno.odpowiedz_komunikatu == platform::IDYES) {
        Dokumenty *s = okno.dokumenty;
        try {
            // Collected before the move, since afterwards the path no longer leads to the file.
            const QList<int> karty = karty_pliku(okno, plik);
            int kod = 0;
            // Only ever to the trash: when it cannot take the file, it stays.
            if (!przenies_do_kosza(plik, kod)) {
                blad(okno, z_opisem_bledu(QStringLiteral("Nie można usunąć pliku '") + plik + QStringLiteral("'."),
                                          kod));
            } else {
                odswiez_panel(okno);
                if (!karty.isEmpty() && s) {
                    int aktywna = okno.PageControl1->currentIndex();
                    // From the last, so the positions of the others stay.
                    for (auto k = karty.crbegin(); k != karty.crend(); ++k) {
                        okno.PageControl1->setCurrentIndex(*k);
                        // The flag is up only around this one closing, so that it applies to no
                        // other tab. The catch block lowers it too, in case the closing throws.
                        s->zamykanie_po_usunieciu_pliku = true;
                        zamknij_aktywna_karte(okno);
                        s->zamykanie_po_usunieciu_pliku = false;
                        // Keeps `aktywna` pointing at the tab the user was on while indices shift.
                        // With the file in tabs 1 and 3 and tab 4 active, closing 3 gives 3 and
                        // closing 1 gives 2. If the active tab itself is closed, the choice falls
                        // to tab 0 and stays there.
                        if (*k == aktywna)
                            aktywna = 0;
                        else if (*k < aktywna)
                            --aktywna;
                    }
                    if (liczba_dokumentow(okno) > 1)
                        okno.PageControl1->setCurrentIndex(std::clamp(aktywna, 0, liczba_dokumentow(okno) - 1));
                    return;
                }
            }
        } catch (...) {
            if (s)
                s->zamykanie_po_usunieciu_pliku = false;
            return;
        }
    }
    odswiez_liste_dla_css(okno);
}

// Toggles the attribute: the file's present state decides whether it is cleared or set.
void PanelPlikow::MenuItem978Click()
{
    const QString plik = wybrany_plik();
    if (plik.isEmpty())
        return;
    const QList<int> karty = karty_pliku(okno, plik);
    int kod = 0;
    if (plik_tylko_do_odczytu(plik)) {
        const QString tekst =
            QStringLiteral("Nie można usunąć atrybutu \"tylko do odczytu\" dla pliku '") + plik + QStringLiteral("'.");
        // The second argument is the owner's write permission, the opposite of the read-only
        // attribute: true here to clear it, false further down to set it.
        if (!ustaw_zapis_wlasciciela(plik, true, kod)) {
            blad(okno, tekst);
            return;
        }
        // The state is asked for again instead of being inferred from the successful call. The
        // tabs follow what the file really is, and the error appears if it is still read-only.
        const bool nadal = plik_tylko_do_odczytu(plik);
        for (int k : karty) {
            okno.PageControl1->setCurrentIndex(k);
            ustaw_odczyt_karty(okno, k, nadal);
        }
        if (nadal)
            blad(okno, tekst);
        return;
    }
    // Every modified tab is shown and asked about before the file is touched, so a single answer
    // other than yes leaves the attribute and all tabs' flags as they were.
    for (int k : karty) {
        okno.PageControl1->setCurrentIndex(k);
        if (!okno.PageControl1->tabText(k).startsWith(QLatin1Char('*')))
            continue;
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Plik '") + plik
                + QStringLiteral("' został zmodyfikowany. Ustawienie atrybutu \"tylko do odczytu\" dla tego pliku "
                                 "uniemożliwi zapisanie zmian.\r\nCzy na pewno ustawić atrybut \"tylko do odczytu\" "
                                 "dla tego pliku?"),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu != platform::IDYES)
            return;
    }
    const QString tekst =
        QStringLiteral("Nie można ustawić atrybutu \"tylko do odczytu\" dla pliku '") + plik + QStringLiteral("'.");
    if (!ustaw_zapis_wlasciciela(plik, false, kod)) {
        blad(okno, tekst);
        return;
    }
    const bool ustawiony = plik_tylko_do_odczytu(plik);
    for (int k : karty)
        ustaw_odczyt_karty(okno, k, ustawiony);
    if (!ustawiony)
        blad(okno, tekst);
}

// --- insertions ------------------------------------------------------------------------------------

namespace {

// A picture's size from its header; the file is opened only when it is a
// regular file (a FIFO would never answer), 0 × 0 when it is no picture.
QSize rozmiar_obrazka(const QString &plik)
{
    const int fd = otworz_zwykly_plik(plik);
    if (fd < 0)
        return {};
    QFile f;
    // AutoCloseHandle hands the descriptor to the QFile only once open() succeeds; until then it
    // has to be closed here.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QImageReader czytnik(&f);
    QSize s = czytnik.size();
    // Some image formats give no size without decoding. The file is then rewound, because the
    // first reader may have moved the position, and the whole picture is read by a fresh reader.
    if (!s.isValid()) {
        f.seek(0);
        QImageReader od_nowa(&f);
        // A failed read gives a null image of size 0 × 0, which QSize counts as valid, so that is
        // what gets returned.
        s = od_nowa.read().size();
    }
    return s.isValid() ? s : QSize();
}

// The caption of the menu item selects what is inserted, so a caption must equal one of the
// `podpis` constants to have any effect beyond returning the focus.
void wstaw_plik(PanelPlikow &panel, const QString &podpis_pozycji)
{
    TForm1 &okno = panel.okno;
    if (zablokowane_tylko_do_odczytu(okno))
        return;
    const QString plik = panel.wybrany_plik();
    if (plik.isEmpty())
        return;
    if (podpis_pozycji == podpis::FLASH) {
        // The Flash dialog makes the address itself, with its own warnings.
        otworz_flash_z_plikiem(okno, plik);
        return;
    }
    // Checked before the address is worked out, so an unknown caption causes no messages about it.
    // A new kind needs an entry here and its own branch below, because the last branch treats
    // whatever remains as an HTML5 element, video or audio.
    const bool znany = podpis_pozycji == podpis::OBRAZEK || podpis_pozycji == podpis::ODSYLACZ
                       || podpis_pozycji == podpis::ARKUSZ || podpis_pozycji == podpis::SKRYPT
                       || podpis_pozycji == podpis::AUDIO_EMBED || podpis_pozycji == podpis::WIDEO_EMBED
                       || podpis_pozycji == podpis::ARKUSZ_ALTERNATYWNY || podpis_pozycji == podpis::AUDIO_HTML5
                       || podpis_pozycji == podpis::WIDEO_HTML5;
    if (!znany) {
        daj_fokus_edytorowi(okno);
        return;
    }
    // No address means nothing is inserted, and the function ends without moving the focus.
    const std::optional<QString> adres =
        odsylacze::adres_wybranego_pliku(okno, &okno, plik, platform::MB_ICONINFORMATION);
    if (!adres)
        return;
    const QString &zamkniecie = okno.zamkniecie_znacznika_pustego;
    auto wstaw = [&okno](const Wstawka &w) { wstaw_tekst(okno, w.tekst, w.kursor); };
    if (podpis_pozycji == podpis::OBRAZEK) {
        const QSize s = rozmiar_obrazka(plik);
        wstaw(tekst_obrazka(*adres, s.width(), s.height(), zamkniecie));
    } else if (podpis_pozycji == podpis::ARKUSZ) {
        wstaw(tekst_arkusza(*adres, zamkniecie));
    } else if (podpis_pozycji == podpis::SKRYPT) {
        wstaw(tekst_skryptu(*adres));
    } else if (podpis_pozycji == podpis::ARKUSZ_ALTERNATYWNY) {
        wstaw(tekst_arkusza_alternatywnego(*adres, zamkniecie));
    } else if (podpis_pozycji == podpis::ODSYLACZ) {
        otworz_odsylacz_z_adresem(okno, *adres);
    } else if (podpis_pozycji == podpis::AUDIO_EMBED || podpis_pozycji == podpis::WIDEO_EMBED) {
        otworz_odtwarzacz_z_adresem(okno, *adres, podpis_pozycji == podpis::WIDEO_EMBED);
    } else {
        otworz_element_html5_z_adresem(okno, *adres, podpis_pozycji == podpis::WIDEO_HTML5);
    }
    daj_fokus_edytorowi(okno);
}

} // namespace

// Passes on the action's current caption, from which wstaw_plik picks the kind of insertion;
// without the action nothing happens.
void PanelPlikow::MenuItem689Click()
{
    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem689")))
        wstaw_plik(*this, a->text());
}

void PanelPlikow::MenuItem721Click()
{
    if (QAction *a = okno.pozycja(QStringLiteral("MenuItem721")))
        wstaw_plik(*this, a->text());
}
