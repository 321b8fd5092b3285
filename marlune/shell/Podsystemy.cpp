// The one place that knows every subsystem: each registers the handlers it
// owns. Add a subsystem's registration call here.
#include "TabelaMenu.h"
#include "Unit1.h"
#include "Uruchamianie.h"

#include "css/Css.h"
#include "css/Unit36.h"
#include "css_wizard/Unit57.h"
#include "documents/Dokumenty.h"
#include "documents/DokumentyDodatki.h"
#include "editing/Edycja.h"
#include "html/Wstawianie.h"
#include "publishing/Publikowanie.h"
#include "scripts/Skrypty.h"
#include "sessions/Sesje.h"
#include "side_panel/DrzewoKodu.h"
#include "side_panel/KolkoPanelu.h"
#include "side_panel/Podpowiedzi.h"
#include "side_panel/PanelPlikow.h"
#include "wizards_links/Formularze.h"
#include "wizards_links/KreatoryOdsylaczy.h"
#include "settings/OknaUstawien.h"
#include "wizards_page/KreatoryStrony.h"

void zarejestruj_podsystemy(TForm1 &okno)
{
    // At most one handler per item of the menus and pop-ups.
    okno.rejestr.rezerwuj(marlune::liczba_pozycji_menu + marlune::liczba_pozycji_popup);
    zarejestruj_uruchamianie(okno);
    zarejestruj_dokumenty(okno);
    zarejestruj_dokumenty_dodatki(okno);
    zarejestruj_edycje(okno);
    zarejestruj_html(okno);
    zarejestruj_wizards_page(okno);
    zarejestruj_wizards_links(okno);
    zarejestruj_publikowanie(okno);
    zarejestruj_skrypty(okno);
    marlune::zarejestruj_wybor_czcionek(okno);
    zarejestruj_formularze(okno);
    zarejestruj_css(okno);
    zarejestruj_sesje(okno);
    zarejestruj_kreator_stylow(okno);
    zarejestruj_drzewo_kodu(okno);
    zarejestruj_podpowiedzi(okno);
    zarejestruj_kolko_panelu(okno);
    zarejestruj_ustawienia(okno);
    zarejestruj_panel_plikow(okno);
}
