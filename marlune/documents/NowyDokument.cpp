// New documents of the twelve types.
#include "Dokumenty.h"
#include "Unit13.h"
#include "Unit27.h"
#include "Wewnetrzne.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QTabWidget>
#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// Language of each new-document type, in the order of the chooser.
constexpr const char *jezyki_typow[12] = {"HTML 5",       "XHTML",        "HTML 4", "CSS",
                                          "JavaScript",   "PHP z HTML 5", "PHP z XHTML",
                                          "PHP z HTML 4", "MySQL",        "SQLite", "PostgreSQL",
                                          "XML"};

// "Wybór kodowania" for the new document of `karta`: the label chosen goes
// to that tab, also when another tab was made active meanwhile.
void wybierz_kodowanie(TForm1 &okno, KartaPolecenia &karta)
{
    TForm13 *f = stan(okno).Form13();
    f->wybrana_etykieta.clear();
    platform::wykonaj_dialog(f);
    const QString etykieta = f->wybrana_etykieta;
    if (!etykieta.isEmpty() && karta.wroc())
        okno.StatusBar1->ustaw_tekst(6, etykieta);
}

} // namespace

void ustaw_typ_nowego_dokumentu(TForm1 &okno, int indeks)
{
    if (indeks < 0 || indeks >= 12)
        throw std::out_of_range("new document type");
    const JezykDokumentu &j = *znajdz_jezyk(QString::fromUtf8(jezyki_typow[indeks]));
    okno.tryb_html5 = 0;
    zaznacz_jezyk(okno, &j);
    ustaw_flagi_jezyka(okno, j);
    okno.dokumenty->jezyk_dokumentu = QString::fromUtf8(j.nazwa);
    okno.StatusBar1->ustaw_tekst(7, PRZEDROSTEK_JEZYKA + okno.dokumenty->jezyk_dokumentu);
}

void MenuItem570Click(TForm1 &okno, QObject *nadawca)
{
    okno.slad(QStringLiteral("1:444"));
    ustaw_menu_zamykania_karty(okno);
    Dokumenty &s = *okno.dokumenty;
    KartaPolecenia karta(okno);
    if (nadawca && nadawca == pozycja(okno, "MenuItem570")) {
        if (!nietknieta_karta_bez_nazwy(okno) && !czy_mozna_otworzyc_nowa_karte(okno))
            return;
        s.nowy_dokument_zatwierdzony = false;
        s.nowy_dokument_anulowany = true;
        platform::wykonaj_dialog(s.Form27());
    } else {
        s.nowy_dokument_zatwierdzony = true;
        s.nowy_dokument_anulowany = false;
    }
    // The chooser may have left another tab active: the untitled tab the
    // command was given on is taken, as it would have been at once.
    karta.wroc();
    if (s.nowy_dokument_anulowany) {
        // The chooser was closed without a type: the document that stays
        // keeps its bookmarks and label.
        if (TSynEdit *e = okno.aktywny_edytor())
            e->setFocus();
        return;
    }

    schowaj_wyniki_walidacji(okno);
    if (!nietknieta_karta_bez_nazwy(okno)) {
        bool utworzona = false;
        try {
            utworzona = otworz_nowa_karte(okno);
        } catch (const std::exception &) {
            okno.odpowiedz_komunikatu =
                pokaz_komunikat(&okno, QStringLiteral("Nie można otworzyć nowej karty."), QStringLiteral("Marlune"),
                                platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
        if (!utworzona)
            return;
    }
    // The new document's tab: the dialogs below end on it.
    KartaPolecenia nowa(okno);
    const int i = okno.PageControl1->currentIndex();
    okno.sciezki_kart.at(i) = BEZ_NAZWY;
    okno.tylko_do_odczytu_kart.at(i) = false;
    okno.kodowanie_kart.at(i) = etykieta_kodowania(StronaKodowa::UTF8);
    okno.jezyk_kart.at(i) = s.jezyk_dokumentu;
    okno.StatusBar1->ustaw_tekst(6, okno.kodowanie_kart.at(i));
    okno.StatusBar1->ustaw_tekst(7, PRZEDROSTEK_JEZYKA + s.jezyk_dokumentu);
    okno.biezacy_plik = BEZ_NAZWY;
    ustaw_tytul_okna(okno, okno.biezacy_plik, false);
    TSynEdit *e = okno.aktywny_edytor();
    if (e) {
        e->setReadOnly(false);
        zapomnij_plik(e);
        e->ustaw_bajty_utf8({});
    }
    const QString &r = okno.rodzaj_dokumentu;
    if (r == QLatin1String("HTML") || r == QLatin1String("HTML 5")) {
        if (e)
            e->ustaw_podswietlacz(QStringLiteral("SynMultiSynHTML"));
        if (okno_szkieletu_strony(okno) == QLatin1String("1") && s.nowy_dokument_zatwierdzony) {
            if (s.szkielet_strony)
                s.szkielet_strony();
        } else {
            wybierz_kodowanie(okno, nowa);
        }
        if (!nowa.wroc())
            return;
        zapisz_kodowanie_i_zakladki(okno, QStringLiteral("o"));
    } else {
        wybierz_kodowanie(okno, nowa);
        if (!nowa.wroc())
            return;
        zapisz_kodowanie_i_zakladki(okno, QStringLiteral("o"));
        if (e)
            if (const JezykDokumentu *j = znajdz_jezyk(s.jezyk_dokumentu))
                e->ustaw_podswietlacz(QString::fromLatin1(j->podswietlacz));
    }
    usun_wszystkie_zakladki(okno);
    uaktualnij_kodowanie(okno);
    odswiez_stan(okno);
    przebuduj_drzewo_kodu(okno);
    if (TSynEdit *a = okno.aktywny_edytor())
        a->setFocus();
}
