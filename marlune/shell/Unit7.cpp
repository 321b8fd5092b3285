// Form7, "Pomoc" (captioned by the topic shown).
#include "Unit7.h"

#include "Skalowanie.h"
#include "Unit1.h"
#include "Uruchamianie.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <dialogi.h>
namespace marlune {

namespace {

// Shows help texts in one reusable dialog, chosen by the control that asked for them. pokaz_pomoc
// stores the asking object in the main window, sets the height and runs the dialog; showEvent then
// calls FormShow, which looks the object up with temat_pomocy and fills the text field and, for
// some topics, a drawn picture. The table is keyed by form name and button name, so those object
// names are part of the contract. Heights are passed around in design units and scaled on use.
// ulozenie places the controls from the current window size and text field height, so both must be
// settled before it runs.
constexpr char PODPIS_CSS[] = "Pomoc - Kreator stylów CSS";

// Properties the style wizard offers in two places.
constexpr char POMOC_BORDER_RADIUS[] =
    "border-radius - (CSS 3) zaokrąglenie narożników obramowania elementu.\r\n"
    "\r\n"
    "Wartość podaje promień zaokrąglenia w jednostkach długości (np. px, em) lub w procentach wymiarów elementu.\r\n"
    "Jedna wartość zaokrągla jednakowo wszystkie narożniki.\r\n"
    "Cztery wartości dotyczą kolejno narożników: lewego górnego, prawego górnego, prawego dolnego i lewego dolnego.\r\n"
    "Wartości podane po ukośniku (/) są promieniami pionowymi; bez nich zaokrąglenie jest okrągłe, z nimi eliptyczne.\r\n"
    "0 - narożnik bez zaokrąglenia (domyślnie).\r\n"
    "\r\n"
    "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).";

// Two rows of the table, BitBtn25 and BitBtn33 of Form57, point to this one text, so an edit shows
// under both buttons. Like the other topics it is read as UTF-8 and has CR LF line ends, which
// ustaw_tekst turns into LF for the text field.
constexpr char POMOC_WIDTH[] =
    "width - szerokość obszaru treści elementu.\r\n"
    "\r\n"
    "auto - szerokość oblicza przeglądarka (domyślnie),\r\n"
    "długość (np. 200px, 15em) - szerokość podana w jednostkach,\r\n"
    "procent (np. 50%) - szerokość względem szerokości bloku nadrzędnego.\r\n"
    "\r\n"
    "Marginesy wewnętrzne i obramowanie dochodzą do tej szerokości.\r\n"
    "\r\n"
    "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).";

// Shared in the same way by BitBtn26 and BitBtn34 of Form57. The compiler joins the adjacent
// literals without adding anything, so each line of the text needs its own line end, and an empty
// line is a literal with nothing but the line end.
constexpr char POMOC_HEIGHT[] =
    "height - wysokość obszaru treści elementu.\r\n"
    "\r\n"
    "auto - wysokość zależy od zawartości elementu (domyślnie),\r\n"
    "długość (np. 100px, 10em) - wysokość podana w jednostkach,\r\n"
    "procent (np. 50%) - wysokość względem wysokości bloku nadrzędnego, gdy ta jest określona.\r\n"
    "\r\n"
    "Marginesy wewnętrzne i obramowanie dochodzą do tej wysokości.\r\n"
    "\r\n"
    "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).";

// The link target, asked by the form wizard and the link dialog alike.
constexpr char POMOC_TARGET[] =
    "_self - dokument otworzy się w tym samym oknie lub tej samej ramce (domyślnie),\r\n"
    "_blank - dokument otworzy się w nowym oknie lub nowej karcie przeglądarki,\r\n"
    "_top - dokument otworzy się w całym oknie przeglądarki, z pominięciem wszystkich ramek,\r\n"
    "_parent - dokument otworzy się w ramce nadrzędnej bieżącej ramki (w całym oknie, gdy jej brak),\r\n"
    "nazwa okna - dokument otworzy się w oknie lub ramce o podanej nazwie; gdy takiego okna nie ma, przeglądarka otworzy nowe.";

// Compared in this order; the first control that matches gives the topic.
const TematPomocy TEMATY[] = {
    {"Form57", "BitBtn3", PODPIS_CSS,
        "border-style - styl krawędzi (obramowania) elementu.\r\n"
        "\r\n"
        "none - brak obramowania (szerokość krawędzi wynosi 0),\r\n"
        "hidden - jak none; w tabelach ukrywa także krawędzie sąsiednich komórek,\r\n"
        "dotted - krawędź z kropek,\r\n"
        "dashed - krawędź z kresek,\r\n"
        "solid - pojedyncza ciągła linia,\r\n"
        "double - podwójna ciągła linia,\r\n"
        "groove - krawędź wyglądająca na wyżłobioną w powierzchni,\r\n"
        "ridge - krawędź wyglądająca na wypukłą,\r\n"
        "inset - cały element wygląda na wciśnięty,\r\n"
        "outset - cały element wygląda na wypukły.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        1},
    {"Form57", "BitBtn5", PODPIS_CSS,
        POMOC_BORDER_RADIUS, 2},
    {"Form57", "BitBtn44", PODPIS_CSS,
        POMOC_BORDER_RADIUS, 2},
    {"Form57", "BitBtn6", PODPIS_CSS,
        "font-size - wielkość (rozmiar) czcionki.\r\n"
        "\r\n"
        "xx-small, x-small, small, medium, large, x-large, xx-large - rozmiary bezwzględne, od najmniejszego do największego; medium to rozmiar domyślny przeglądarki,\r\n"
        "smaller, larger - rozmiar o stopień mniejszy lub większy od rozmiaru elementu nadrzędnego,\r\n"
        "długość (np. 12px, 1.2em) - rozmiar podany w jednostkach,\r\n"
        "procent (np. 120%) - rozmiar względem rozmiaru czcionki elementu nadrzędnego.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn8", PODPIS_CSS,
        "font-weight - grubość (waga) czcionki.\r\n"
        "\r\n"
        "normal - zwykła grubość (odpowiada wartości 400),\r\n"
        "bold - pogrubienie (odpowiada wartości 700),\r\n"
        "bolder - grubość większa niż grubość czcionki elementu nadrzędnego,\r\n"
        "lighter - grubość mniejsza niż grubość czcionki elementu nadrzędnego,\r\n"
        "100, 200, 300, 400, 500, 600, 700, 800, 900 - grubość liczbowa, od najcieńszej do najgrubszej; gdy czcionka nie ma danej grubości, przeglądarka dobiera najbliższą dostępną.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn4", PODPIS_CSS,
        "border-width - szerokość (grubość) krawędzi elementu.\r\n"
        "\r\n"
        "thin - cienka krawędź,\r\n"
        "medium - średnia krawędź (domyślnie),\r\n"
        "thick - gruba krawędź,\r\n"
        "długość (np. 2px, 0.1em) - szerokość podana w jednostkach; wartości ujemne są niedozwolone.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn9", PODPIS_CSS,
        "text-transform - zmiana wielkości liter tekstu.\r\n"
        "\r\n"
        "none - bez zmian (domyślnie),\r\n"
        "capitalize - pierwsza litera każdego wyrazu staje się wielka,\r\n"
        "uppercase - wszystkie litery stają się wielkie,\r\n"
        "lowercase - wszystkie litery stają się małe.\r\n"
        "\r\n"
        "Zmiana dotyczy tylko wyświetlania; tekst w dokumencie pozostaje bez zmian.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn7", PODPIS_CSS,
        "font-variant - wariant czcionki.\r\n"
        "\r\n"
        "normal - zwykła czcionka (domyślnie),\r\n"
        "small-caps - kapitaliki: małe litery są wyświetlane jako wielkie litery o zmniejszonej wysokości.\r\n"
        "\r\n"
        "Gdy czcionka nie ma kapitalików, przeglądarka tworzy je, zmniejszając wielkie litery.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn10", PODPIS_CSS,
        "background-repeat - sposób powtarzania obrazka tła.\r\n"
        "\r\n"
        "repeat - obrazek jest powtarzany w poziomie i w pionie, aż wypełni całe tło elementu (domyślnie),\r\n"
        "repeat-x - obrazek jest powtarzany tylko w poziomie,\r\n"
        "repeat-y - obrazek jest powtarzany tylko w pionie,\r\n"
        "no-repeat - obrazek jest wyświetlany tylko raz,\r\n"
        "space - (CSS 3) obrazek jest powtarzany tyle razy, ile całych kopii się zmieści, a wolne miejsce jest rozdzielane równo między kopie,\r\n"
        "round - (CSS 3) obrazek jest powtarzany i skalowany tak, aby w tle zmieściła się całkowita liczba kopii.\r\n"
        "\r\n"
        "Położenie pierwszej kopii obrazka określa właściwość background-position.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn11", PODPIS_CSS,
        "background-position - położenie obrazka tła w elemencie.\r\n"
        "\r\n"
        "Wartość składa się z położenia w poziomie i położenia w pionie.\r\n"
        "left, center, right - w poziomie: przy lewej krawędzi, na środku, przy prawej krawędzi,\r\n"
        "top, center, bottom - w pionie: przy górnej krawędzi, na środku, przy dolnej krawędzi,\r\n"
        "długość (np. 10px 20px) - odległość lewego górnego narożnika obrazka od lewego górnego narożnika elementu,\r\n"
        "procent (np. 50% 50%) - punkt obrazka leży w tym samym procentowym punkcie elementu.\r\n"
        "Wartość domyślna: 0% 0% (lewy górny narożnik).\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn12", PODPIS_CSS,
        "background-attachment - przewijanie obrazka tła.\r\n"
        "\r\n"
        "scroll - obrazek tła przewija się razem z zawartością strony (domyślnie),\r\n"
        "fixed - obrazek tła pozostaje nieruchomy względem okna przeglądarki, gdy zawartość strony jest przewijana,\r\n"
        "local - (CSS 3) obrazek tła przewija się razem z zawartością elementu, gdy element ma własne paski przewijania.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn13", PODPIS_CSS,
        "list-style-type - rodzaj znaku wypunktowania (numeracji) elementów listy.\r\n"
        "\r\n"
        "none - brak znaku,\r\n"
        "disc - wypełnione koło (domyślnie w listach nienumerowanych),\r\n"
        "circle - okrąg,\r\n"
        "square - kwadrat,\r\n"
        "decimal - liczby arabskie: 1, 2, 3... (domyślnie w listach numerowanych),\r\n"
        "decimal-leading-zero - liczby arabskie z zerem na początku: 01, 02, 03...,\r\n"
        "lower-roman - małe liczby rzymskie: i, ii, iii...,\r\n"
        "upper-roman - wielkie liczby rzymskie: I, II, III...,\r\n"
        "lower-alpha, lower-latin - małe litery: a, b, c...,\r\n"
        "upper-alpha, upper-latin - wielkie litery: A, B, C...,\r\n"
        "lower-greek - małe litery greckie: α, β, γ...,\r\n"
        "armenian - tradycyjna numeracja ormiańska,\r\n"
        "georgian - tradycyjna numeracja gruzińska.\r\n"
        "\r\n"
        "Znak wypunktowania można zastąpić obrazkiem za pomocą właściwości list-style-image.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn14", PODPIS_CSS,
        "list-style-position - położenie znaku wypunktowania względem treści elementu listy.\r\n"
        "\r\n"
        "outside - znak stoi na zewnątrz, przed blokiem treści (domyślnie),\r\n"
        "inside - znak jest częścią treści, a kolejne wiersze tekstu zaczynają się pod nim.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn25", PODPIS_CSS,
        POMOC_WIDTH, 0},
    {"Form57", "BitBtn33", PODPIS_CSS,
        POMOC_WIDTH, 0},
    {"Form57", "BitBtn26", PODPIS_CSS,
        POMOC_HEIGHT, 0},
    {"Form57", "BitBtn34", PODPIS_CSS,
        POMOC_HEIGHT, 0},
    {"Form57", "BitBtn29", PODPIS_CSS,
        "margin-top, margin-right, margin-bottom, margin-left - marginesy zewnętrzne elementu: górny, prawy, dolny i lewy.\r\n"
        "\r\n"
        "Margines zewnętrzny to przezroczysty odstęp wokół obramowania elementu.\r\n"
        "auto - margines oblicza przeglądarka (margin-left i margin-right równe auto wyśrodkowują blok),\r\n"
        "długość (np. 10px, 1em) - margines podany w jednostkach; dozwolone są wartości ujemne,\r\n"
        "procent - margines względem szerokości bloku nadrzędnego.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn30", PODPIS_CSS,
        "padding-top, padding-right, padding-bottom, padding-left - marginesy wewnętrzne elementu: górny, prawy, dolny i lewy.\r\n"
        "\r\n"
        "Margines wewnętrzny to odstęp między treścią elementu a jego obramowaniem; ma kolor lub obrazek tła elementu.\r\n"
        "długość (np. 5px, 0.5em) - margines podany w jednostkach; wartości ujemne są niedozwolone,\r\n"
        "procent - margines względem szerokości bloku nadrzędnego.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn27", PODPIS_CSS,
        "float - oblewanie: element zostaje przesunięty do lewej lub prawej krawędzi bloku nadrzędnego, a treść go opływa.\r\n"
        "\r\n"
        "none - element nie jest oblewany (domyślnie),\r\n"
        "left - element stoi przy lewej krawędzi, a dalsza treść opływa go z prawej strony,\r\n"
        "right - element stoi przy prawej krawędzi, a dalsza treść opływa go z lewej strony.\r\n"
        "\r\n"
        "Oblewanie kończy właściwość clear.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn28", PODPIS_CSS,
        "clear - położenie nowego akapitu względem wcześniejszych elementów oblewanych (float).\r\n"
        "\r\n"
        "none - element może być opływany z obu stron (domyślnie),\r\n"
        "left - element zaczyna się poniżej wszystkich wcześniejszych elementów oblewanych z lewej strony (float: left),\r\n"
        "right - element zaczyna się poniżej wszystkich wcześniejszych elementów oblewanych z prawej strony (float: right),\r\n"
        "both - element zaczyna się poniżej wszystkich wcześniejszych elementów oblewanych z obu stron.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn15", PODPIS_CSS,
        "word-spacing - odstęp między wyrazami.\r\n"
        "\r\n"
        "normal - zwykły odstęp, zależny od czcionki (domyślnie),\r\n"
        "długość (np. 5px, 0.5em) - odstęp dodawany do zwykłego odstępu między wyrazami; wartość ujemna go zmniejsza.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn16", PODPIS_CSS,
        "letter-spacing - odstęp między literami.\r\n"
        "\r\n"
        "normal - zwykły odstęp, zależny od czcionki (domyślnie),\r\n"
        "długość (np. 2px, 0.1em) - odstęp dodawany do zwykłego odstępu między literami; wartość ujemna go zmniejsza.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn17", PODPIS_CSS,
        "line-height - wysokość wiersza (odstęp między liniami tekstu).\r\n"
        "\r\n"
        "normal - wysokość zależna od czcionki (domyślnie),\r\n"
        "liczba (np. 1.5) - rozmiar czcionki pomnożony przez liczbę,\r\n"
        "długość (np. 20px, 1.5em) - wysokość podana w jednostkach,\r\n"
        "procent (np. 150%) - wysokość względem rozmiaru czcionki elementu.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn18", PODPIS_CSS,
        "text-indent - wcięcie pierwszego wiersza tekstu w bloku.\r\n"
        "\r\n"
        "długość (np. 20px, 2em) - wcięcie podane w jednostkach; wartość ujemna tworzy wysunięcie,\r\n"
        "procent - wcięcie względem szerokości bloku nadrzędnego.\r\n"
        "Wartość domyślna: 0 (bez wcięcia).\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn22", PODPIS_CSS,
        "vertical-align - wyrównanie w pionie elementu liniowego lub zawartości komórki tabeli.\r\n"
        "\r\n"
        "baseline - do linii bazowej elementu nadrzędnego (domyślnie),\r\n"
        "sub - jak indeks dolny,\r\n"
        "super - jak indeks górny,\r\n"
        "top - do górnej krawędzi najwyższego elementu w wierszu (w komórce tabeli: do góry),\r\n"
        "text-top - do górnej krawędzi czcionki elementu nadrzędnego,\r\n"
        "middle - do środka (w komórce tabeli: wyśrodkowanie w pionie),\r\n"
        "bottom - do dolnej krawędzi najniższego elementu w wierszu (w komórce tabeli: do dołu),\r\n"
        "text-bottom - do dolnej krawędzi czcionki elementu nadrzędnego,\r\n"
        "długość lub procent - podniesienie (wartość dodatnia) lub obniżenie (wartość ujemna) względem linii bazowej.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn23", PODPIS_CSS,
        "white-space - traktowanie białych znaków (spacji, tabulatorów i znaków nowego wiersza) w treści elementu.\r\n"
        "\r\n"
        "normal - kolejne białe znaki łączą się w jedną spację, a tekst jest zawijany w razie potrzeby (domyślnie),\r\n"
        "nowrap - białe znaki łączą się jak przy normal, ale tekst nie jest zawijany; nowy wiersz zaczyna tylko znacznik <br>,\r\n"
        "pre - białe znaki są zachowane, a tekst przechodzi do nowego wiersza tylko w miejscach znaków nowego wiersza (jak w elemencie <pre>),\r\n"
        "pre-wrap - białe znaki są zachowane, a tekst przechodzi do nowego wiersza w miejscach znaków nowego wiersza i w razie potrzeby,\r\n"
        "pre-line - kolejne spacje łączą się w jedną, znaki nowego wiersza są zachowane, a tekst jest zawijany w razie potrzeby.\r\n"
        "\r\n"
        "Wartości pre-wrap i pre-line wprowadził CSS 2.1; starsze przeglądarki ich nie znają.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn24", PODPIS_CSS,
        "display - sposób wyświetlania elementu.\r\n"
        "\r\n"
        "none - element nie jest wyświetlany i nie zajmuje miejsca na stronie,\r\n"
        "inline - element liniowy, wyświetlany w wierszu tekstu jak <span> (domyślnie),\r\n"
        "block - element blokowy: zaczyna się od nowego wiersza i zajmuje całą dostępną szerokość, jak <div>,\r\n"
        "inline-block - element w wierszu tekstu, któremu można nadać szerokość, wysokość i marginesy jak blokowi,\r\n"
        "list-item - element listy ze znakiem wypunktowania, jak <li>,\r\n"
        "run-in - element blokowy albo liniowy, zależnie od elementu, który po nim następuje,\r\n"
        "table - tabela, jak <table>,\r\n"
        "inline-table - tabela w wierszu tekstu,\r\n"
        "table-row-group - grupa wierszy, jak <tbody>,\r\n"
        "table-header-group - nagłówek tabeli, jak <thead>,\r\n"
        "table-footer-group - stopka tabeli, jak <tfoot>,\r\n"
        "table-row - wiersz tabeli, jak <tr>,\r\n"
        "table-column-group - grupa kolumn, jak <colgroup>,\r\n"
        "table-column - kolumna, jak <col>,\r\n"
        "table-cell - komórka tabeli, jak <td>,\r\n"
        "table-caption - tytuł tabeli, jak <caption>,\r\n"
        "flex - (CSS 3) blok, którego elementy podrzędne układają się elastycznie (flexbox),\r\n"
        "inline-flex - (CSS 3) jak flex, ale w wierszu tekstu.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn19", PODPIS_CSS,
        "overflow - wyświetlanie treści, która nie mieści się w wymiarach elementu.\r\n"
        "\r\n"
        "visible - nadmiar treści jest widoczny poza elementem (domyślnie),\r\n"
        "hidden - nadmiar treści jest obcinany i niewidoczny,\r\n"
        "scroll - nadmiar treści jest obcinany, a element zawsze ma paski przewijania,\r\n"
        "auto - paski przewijania pojawiają się tylko wtedy, gdy treść się nie mieści.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn20", PODPIS_CSS,
        "overflow-x - (CSS 3) wyświetlanie treści, która nie mieści się w szerokości elementu (przepełnienie poziome).\r\n"
        "\r\n"
        "visible - nadmiar treści jest widoczny poza lewą lub prawą krawędzią elementu (domyślnie),\r\n"
        "hidden - nadmiar treści jest obcinany i niewidoczny,\r\n"
        "scroll - nadmiar treści jest obcinany, a element zawsze ma poziomy pasek przewijania,\r\n"
        "auto - poziomy pasek przewijania pojawia się tylko wtedy, gdy treść nie mieści się w szerokości elementu.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn21", PODPIS_CSS,
        "overflow-y - (CSS 3) wyświetlanie treści, która nie mieści się w wysokości elementu (przepełnienie pionowe).\r\n"
        "\r\n"
        "visible - nadmiar treści jest widoczny poza górną lub dolną krawędzią elementu (domyślnie),\r\n"
        "hidden - nadmiar treści jest obcinany i niewidoczny,\r\n"
        "scroll - nadmiar treści jest obcinany, a element zawsze ma pionowy pasek przewijania,\r\n"
        "auto - pionowy pasek przewijania pojawia się tylko wtedy, gdy treść nie mieści się w wysokości elementu.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn31", PODPIS_CSS,
        "top, right, bottom, left - przesunięcie pozycjonowanego elementu od krawędzi: górnej, prawej, dolnej i lewej.\r\n"
        "\r\n"
        "auto - przesunięcie oblicza przeglądarka (domyślnie),\r\n"
        "długość (np. 10px, -2em) - przesunięcie podane w jednostkach; dozwolone są wartości ujemne,\r\n"
        "procent - przesunięcie względem wymiarów bloku zawierającego.\r\n"
        "\r\n"
        "Działają tylko wtedy, gdy position ma wartość relative, absolute lub fixed.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn32", PODPIS_CSS,
        "clip: rect(top,right,bottom,left) - obcięcie widocznego obszaru elementu pozycjonowanego bezwzględnie.\r\n"
        "\r\n"
        "Cztery wartości to krawędzie prostokąta obcinającego: górna i dolna liczone od górnej krawędzi elementu, prawa i lewa od jego lewej krawędzi.\r\n"
        "auto w miejscu jednej z wartości - bez obcięcia z tej strony,\r\n"
        "auto jako cała wartość - bez obcięcia (domyślnie).\r\n"
        "\r\n"
        "Działa tylko wtedy, gdy position ma wartość absolute lub fixed.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn37", PODPIS_CSS,
        "position - sposób pozycjonowania elementu.\r\n"
        "\r\n"
        "static - element stoi w zwykłym układzie strony, a właściwości top, right, bottom i left nie mają znaczenia (domyślnie),\r\n"
        "relative - element zajmuje swoje zwykłe miejsce w układzie strony, lecz jest wyświetlany przesunięty o wartości top, right, bottom i left,\r\n"
        "absolute - element zostaje wyjęty z układu strony i umieszczony względem najbliższego pozycjonowanego elementu nadrzędnego,\r\n"
        "fixed - element zostaje wyjęty z układu strony i umieszczony względem okna przeglądarki; nie przewija się razem ze stroną.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn38", PODPIS_CSS,
        "opacity - (CSS 3) nieprzezroczystość elementu razem z jego zawartością.\r\n"
        "\r\n"
        "liczba od 0.0 do 1.0 - 0.0 to element całkowicie przezroczysty, 1.0 całkowicie nieprzezroczysty (domyślnie), 0.5 półprzezroczysty.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn35", PODPIS_CSS,
        "visibility - widoczność elementu.\r\n"
        "\r\n"
        "visible - element jest widoczny (domyślnie),\r\n"
        "hidden - element jest niewidoczny, ale nadal zajmuje swoje miejsce na stronie (inaczej niż przy display: none); jego elementy podrzędne z visibility: visible pozostają widoczne,\r\n"
        "collapse - w tabeli usuwa wiersz lub kolumnę bez zmiany układu pozostałych komórek; w innych elementach działa jak hidden,\r\n"
        "inherit - widoczność taka jak elementu nadrzędnego.\r\n"
        "\r\n"
        "Niewidoczny element nie reaguje na kliknięcia myszą, lecz jego miejsce na stronie pozostaje puste.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn36", PODPIS_CSS,
        "z-index - kolejność nakładania pozycjonowanych elementów.\r\n"
        "\r\n"
        "auto - element leży na warstwie elementu nadrzędnego (domyślnie),\r\n"
        "liczba całkowita (np. 1, 10, -1) - numer warstwy; element o wyższym numerze przykrywa element o niższym numerze.\r\n"
        "\r\n"
        "Działa tylko wtedy, gdy position ma wartość relative, absolute lub fixed.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn42", PODPIS_CSS,
        "empty-cells - obramowanie i tło pustych komórek tabeli.\r\n"
        "\r\n"
        "show - obramowanie i tło pustych komórek są wyświetlane (domyślnie),\r\n"
        "hide - obramowanie i tło pustych komórek nie są wyświetlane.\r\n"
        "\r\n"
        "Działa tylko w tabelach, w których border-collapse ma wartość separate.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn43", PODPIS_CSS,
        "user-select - (CSS 3) zaznaczanie tekstu elementu przez użytkownika.\r\n"
        "\r\n"
        "auto - zaznaczanie zależy od przeglądarki i rodzaju elementu (domyślnie),\r\n"
        "none - tekstu elementu i jego elementów podrzędnych nie można zaznaczyć,\r\n"
        "text - tekst można zaznaczać,\r\n"
        "all - kliknięcie elementu zaznacza całą jego zawartość.\r\n"
        "\r\n"
        "Właściwość nie należy do zatwierdzonej specyfikacji, dlatego przeglądarki obsługują ją z własnymi przedrostkami: -moz-user-select, -webkit-user-select, -ms-user-select.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn40", PODPIS_CSS,
        "page-break-before - podział strony przed elementem podczas drukowania.\r\n"
        "\r\n"
        "auto - podział strony tylko wtedy, gdy jest potrzebny (domyślnie),\r\n"
        "always - zawsze podział strony przed elementem,\r\n"
        "avoid - bez podziału strony przed elementem, o ile to możliwe,\r\n"
        "left - jeden lub dwa podziały strony, tak aby element zaczynał się na lewej stronie,\r\n"
        "right - jeden lub dwa podziały strony, tak aby element zaczynał się na prawej stronie.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn41", PODPIS_CSS,
        "page-break-after - podział strony po elemencie podczas drukowania.\r\n"
        "\r\n"
        "auto - podział strony tylko wtedy, gdy jest potrzebny (domyślnie),\r\n"
        "always - zawsze podział strony po elemencie,\r\n"
        "avoid - bez podziału strony po elemencie, o ile to możliwe,\r\n"
        "left - jeden lub dwa podziały strony, tak aby następny element zaczynał się na lewej stronie,\r\n"
        "right - jeden lub dwa podziały strony, tak aby następny element zaczynał się na prawej stronie.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form57", "BitBtn39", PODPIS_CSS,
        "cursor - wygląd kursora myszy nad elementem.\r\n"
        "\r\n"
        "auto - kursor wybiera przeglądarka, zależnie od zawartości (domyślnie),\r\n"
        "default - zwykły kursor systemu (najczęściej strzałka),\r\n"
        "pointer - wskazująca dłoń, jak nad odsyłaczem,\r\n"
        "crosshair - krzyżyk,\r\n"
        "text - kursor tekstowy (pionowa kreska),\r\n"
        "wait - oczekiwanie (klepsydra lub kółko),\r\n"
        "progress - strzałka z oznaczeniem pracy w tle,\r\n"
        "help - strzałka ze znakiem zapytania,\r\n"
        "move - przesuwanie (cztery strzałki),\r\n"
        "n-resize, s-resize - zmiana rozmiaru w górę lub w dół,\r\n"
        "e-resize, w-resize - zmiana rozmiaru w prawo lub w lewo,\r\n"
        "ne-resize, sw-resize - zmiana rozmiaru po przekątnej: w prawo do góry lub w lewo do dołu,\r\n"
        "nw-resize, se-resize - zmiana rozmiaru po przekątnej: w lewo do góry lub w prawo do dołu,\r\n"
        "not-allowed - (CSS 3) czynność niedozwolona (przekreślone koło),\r\n"
        "no-drop - (CSS 3) w tym miejscu nie można upuścić przeciąganego obiektu,\r\n"
        "copy - (CSS 3) kopiowanie przeciąganego obiektu,\r\n"
        "alias - (CSS 3) tworzenie skrótu do przeciąganego obiektu,\r\n"
        "all-scroll - (CSS 3) przewijanie we wszystkich kierunkach,\r\n"
        "col-resize, row-resize - (CSS 3) zmiana szerokości kolumny lub wysokości wiersza,\r\n"
        "vertical-text - (CSS 3) kursor tekstowy dla tekstu pionowego,\r\n"
        "url(adres) - kursor z pliku (np. .cur); po przecinku podaje się kursor zastępczy, np. url(kursor.cur), auto.\r\n"
        "\r\n"
        "Źródło: specyfikacje CSS 2.1 i CSS 3 konsorcjum W3C (www.w3.org/Style/CSS).",
        0},
    {"Form4", "BitBtn2", "Pomoc - Szkielet strony",
        "Indeksowanie strony przez roboty sieciowe:\r\n"
        "\"index\" - strona będzie indeksowana,\r\n"
        "\"noindex\" - strona nie będzie indeksowana,\r\n"
        "\"nofollow\" - nie indeksuje odsyłaczy,\r\n"
        "\"index, nofollow\" - indeksuje stronę, nie indeksuje odsyłaczy,\r\n"
        "\"all\" - indeksuje wszystko (domyślnie),\r\n"
        "\"noindex, nofollow\" - nie indeksuje strony, nie indeksuje odsyłaczy",
        0},
    {"Form19", "BitBtn7", "Pomoc - Kreator formularza",
        "GET - dane formularza są dopisywane do adresu strony docelowej i widoczne w pasku adresu; metoda dla niewielkiej ilości danych, np. wyszukiwania,\r\n"
        "POST - dane formularza są wysyłane w treści żądania i nie są widoczne w adresie; metoda dla większej ilości danych, haseł i plików.",
        0},
    {"Form19", "BitBtn8", "Pomoc - Kreator formularza", POMOC_TARGET, 0},
    {"Form10", "BitBtn3", "Pomoc - Odsyłacz", POMOC_TARGET, 0},
    {"Form19", "BitBtn9", "Pomoc - Kreator formularza",
        "application/x-www-form-urlencoded - znaki specjalne są kodowane przed wysłaniem (domyślnie),\r\n"
        "text/plain - spacje są zamieniane na znaki \"+\", a pozostałe znaki nie są kodowane,\r\n"
        "multipart/form-data - dane nie są kodowane; kodowanie wymagane, gdy formularz zawiera pole wyboru pliku.",
        0},
    {"Form19", "BitBtn10", "Pomoc - Kreator formularza",
        "Włącza lub wyłącza funkcję autouzupełniania danych w formularzu w przeglądarce internetowej.\r\n"
        "Dostępne tylko w HTML 5 i PHP z HTML 5.",
        0},
    {"Form19", "BitBtn11", "Pomoc - Kreator formularza",
        "Włącza lub wyłącza funkcję sprawdzania przez przeglądarkę internetową poprawności danych, wprowadzonych w formularzu.\r\n"
        "Dostępne tylko w HTML 5 i PHP z HTML 5.",
        0},
};

// This text has no row in TEMATY, so temat_pomocy cannot find it; it leaves this unit through
// tekst_faq. A caller can hand it to ustaw_tekst and name the main window as the sender, in which
// case FormShow keeps the text already in the field.
const char *const FAQ =
        "FAQ - ODPOWIEDZI NA NAJCZĘŚCIEJ ZADAWANE PYTANIA\r\n"
        "\r\n"
        "1. Co oznacza opcja \"Profesjonalna struktura zapisu nawiasów klamrowych\" na karcie \"Edycja\" w ustawieniach edytora?\r\n"
        "\r\n"
        "Opcja decyduje o zapisie nawiasów klamrowych we wstawianych funkcjach JavaScript i PHP. Gdy jest zaznaczona, nawias otwierający stoi w wierszu z nazwą funkcji:\r\n"
        "function nazwa() {\r\n"
        "}\r\n"
        "Gdy nie jest zaznaczona, nawias otwierający stoi w osobnym wierszu pod nazwą funkcji:\r\n"
        "function nazwa()\r\n"
        "{\r\n"
        "}\r\n"
        "Drugi zapis jest łatwiejszy do sprawdzenia dla osób, które dopiero uczą się programowania.\r\n"
        "\r\n"
        "2. Niektóre skróty klawiaturowe, np. Alt+C, wstawiają polskie litery zamiast wykonać polecenie. Co zrobić?\r\n"
        "\r\n"
        "Należy używać lewego klawisza Alt. Prawy klawisz Alt (AltGr) służy do wpisywania polskich liter, dlatego z nim skróty nie działają.\r\n"
        "\r\n"
        "3. Jak przywrócić domyślne kolory edytora i domyślne kolory podświetlania składni?\r\n"
        "\r\n"
        "\r\n"
        "W ustawieniach edytora, na karcie \"Style edycyjne\", należy wczytać plik \"Domyślny styl edycyjny\" z folderu programu i zastosować zmiany.\r\n"
        "\r\n"
        "4. Co oznaczają kolorowe znaczniki na pasku nawigacyjnym po prawej stronie edytora?\r\n"
        "\r\n"
        "Pasek pokazuje cały dokument w pomniejszeniu: kolor żółty oznacza miejsca zmienione, kolor zielony miejsca zmienione i zapisane, a kolor niebieski zakładki. Kliknięcie znacznika przenosi kursor w jego miejsce.\r\n"
        "\r\n"
        "5. Jak zmienić kodowanie znaków dokumentu (X)HTML, np. z \"ISO-8859-2\" na \"UTF-8\"?\r\n"
        "\r\n"
        "Należy zmienić stronę kodową w znaczniku meta określającym kodowanie (\"charset\") i zapisać dokument. Edytor zapisze plik w kodowaniu podanym w znaczniku meta.\r\n"
        "\r\n"
        "6. Jak usunąć komentarz za pomocą polecenia \"Komentarz (wstaw/usuń)\" lub przycisku \"Wstaw/usuń komentarz\" na karcie \"Wstawianie\"?\r\n"
        "\r\n"
        "Należy zaznaczyć komentarz razem z jego znacznikami początku i końca, a następnie użyć polecenia. Gdy zaznaczony tekst nie zawiera znaczników komentarza, zostanie nimi objęty, czyli zamieniony w komentarz.";

} // namespace

// Finds the topic by two names, the control's own and that of the window it sits in. The result
// points into the constant table: it stays valid as long as the program runs and must not be
// deleted. Null means that there is no topic, which FormShow treats as a case of its own.
const TematPomocy *temat_pomocy(const QObject *nadawca)
{
    // The cast gives null both for a null sender and for an object that is not a widget, such as a
    // QAction, so neither gets as far as the name lookup.
    const auto *kontrolka = qobject_cast<const QWidget *>(nadawca);
    if (!kontrolka)
        return nullptr;
    const QString przycisk = kontrolka->objectName();
    // The button name alone is not enough, because forms reuse the same names: BitBtn3 means
    // border-style on Form57 and the link target on Form10, and BitBtn7 means font-variant on
    // Form57 and GET or POST on Form19. window() climbs from the button through any panels to the
    // window that holds it.
    const QString formularz = kontrolka->window()->objectName();
    // Both names must be equal, letter case included. Renaming a button or a form without changing
    // its row raises no error; the user simply gets the text saying that no help exists yet. A
    // second row with the same pair would never be reached.
    for (const TematPomocy &t : TEMATY)
        if (przycisk == QLatin1String(t.przycisk) && formularz == QLatin1String(t.formularz))
            return &t;
    return nullptr;
}

// Decodes the bytes as UTF-8, which the Polish letters in the text need, and builds a new string
// at each call. The CR LF line ends stay in the result; ustaw_tekst converts them when the text is
// shown.
QString tekst_faq()
{
    return QString::fromUtf8(FAQ);
}

} // namespace marlune

using namespace marlune;

namespace {

constexpr int SZEROKOSC = 600;        // design width of the window
// Leaves room below the text for the button, which ulozenie puts 8 above the bottom with a height
// of 25. In design units a window 200 high gets a text field of 150, and the button starts at 200
// - 25 - 8 = 167, which is 17 below the text.
constexpr int ODSTEP_MEMO = 50;       // window height less the text field's
// With this height the picture area starts at 220 + 4 = 224 and ends 4 above the button. In design
// units a window of height H leaves H - 261 for the picture, so the pictures, 200 high, need a
// window of at least 461 to be seen whole.
constexpr int MEMO_Z_OBRAZKIEM = 220; // text field above a picture

// The two pictures are drawn, not loaded: they only show what the words say.
QPixmap obrazek_krawedzi()
{
    // One row for each sample, in drawing order. The pen style and the line count are used only
    // where relief is 0; the relief samples are built from plain lines in two colours, so those
    // two columns have no effect on them.
    const struct {
        const char *nazwa;
        Qt::PenStyle styl;
        int linie;   // 2: double
        int relief;  // 0 flat, 1 groove, 2 ridge, 3 inset, 4 outset
    } style[] = {{"dotted", Qt::DotLine, 1, 0},  {"dashed", Qt::DashLine, 1, 0},
                 {"solid", Qt::SolidLine, 1, 0}, {"double", Qt::SolidLine, 2, 0},
                 {"groove", Qt::SolidLine, 1, 1}, {"ridge", Qt::SolidLine, 1, 2},
                 {"inset", Qt::SolidLine, 1, 3},  {"outset", Qt::SolidLine, 1, 4}};
    // The size is made to fit a grid of four columns and two rows. The last column starts at 10 +
    // 3 * 108 = 334 and ends at 430, which leaves 10 on the right; the second row starts at 105
    // and ends at 185, which leaves 15 below.
    QPixmap p(440, 200);
    p.fill(Qt::white);
    QPainter m(&p);
    const QColor ciemny(90, 90, 90), jasny(200, 200, 200);
    // The limit of 8 equals the number of rows in style, and the grid has room for exactly that
    // many; a ninth sample needs another row of cells and a taller pixmap.
    for (int i = 0; i < 8; ++i) {
        // The remainder gives the column and the quotient the row: sample 5 (ridge) falls in
        // column 1 of row 1, so its cell starts at x = 10 + 108 = 118 and y = 10 + 95 = 105.
        const QRect r(10 + (i % 4) * 108, 10 + (i / 4) * 95, 96, 80);
        const auto &s = style[i];
        if (s.relief == 0) {
            m.setPen(QPen(Qt::black, 3, s.styl));
            // A pen 3 wide is centred on the outline it draws, so half of it falls outside the
            // rectangle; moving the outline in by 2 keeps the whole line inside the cell.
            m.drawRect(r.adjusted(2, 2, -2, -2));
            if (s.linie == 2)
                m.drawRect(r.adjusted(8, 8, -8, -8));
        } else {
            // Groove and inset look sunken, so their top and left edges are dark and the bottom
            // and right ones light; ridge and outset get the colours the other way round.
            const bool wklesly = s.relief == 1 || s.relief == 3;
            const QColor gora = wklesly ? ciemny : jasny, dol = wklesly ? jasny : ciemny;
            // The relief is made of four nested frames, each one pixel thick and one pixel further
            // in than the last, which gives a border 4 wide.
            for (int k = 0; k < 4; ++k) {
                const QRect q = r.adjusted(k, k, -k, -k);
                // Inset and outset (relief 3 and 4) keep the same colours in all four frames.
                // Groove and ridge swap them halfway: for groove, frames 0 and 1 have a dark top
                // edge and frames 2 and 3 a light one, so the outer half looks sunken and the
                // inner half raised.
                const bool zewnetrzna = k < 2 || s.relief >= 3;
                m.setPen(zewnetrzna ? gora : dol);
                m.drawLine(q.topLeft(), q.topRight());
                m.drawLine(q.topLeft(), q.bottomLeft());
                // The bottom and right edges are drawn second, so they also cover the two corner
                // pixels they share with the top and left edges. Changing the order would move
                // those corners to the other colour.
                m.setPen(zewnetrzna ? dol : gora);
                m.drawLine(q.bottomLeft(), q.bottomRight());
                m.drawLine(q.topRight(), q.bottomRight());
            }
        }
        // The pen still has the colour of the last relief line here, so it is set back to black to
        // give all the names the same look.
        m.setPen(Qt::black);
        m.drawText(r, Qt::AlignCenter, QLatin1String(s.nazwa));
    }
    return p;
}

// Draws four boxes in a grid of two by two, each filled and outlined alike, so that only the
// corner radius differs. The caption inside a box is the CSS declaration that its shape
// illustrates.
QPixmap obrazek_zaokraglen()
{
    QPixmap p(440, 200);
    p.fill(Qt::white);
    QPainter m(&p);
    // Smooths the curved corners, which would look jagged at this size.
    m.setRenderHint(QPainter::Antialiasing);
    // The radii must agree with the caption beside them, as nothing derives one from the other.
    // Two numbers are kept because the last sample has a different horizontal and vertical radius,
    // like the CSS form with a slash.
    const struct {
        const char *opis;
        qreal rx, ry;
    } przyklady[] = {{"border-radius: 0", 0, 0},
                     {"border-radius: 10px", 10, 10},
                     {"border-radius: 30px", 30, 30},
                     {"border-radius: 40px / 15px", 40, 15}};
    for (int i = 0; i < 4; ++i) {
        // Sample 3 falls in column 1 of row 1, so it starts at x = 15 + 215 = 230 and y = 12 + 95
        // = 107. It ends at 425 and 187, inside the 440 by 200 of the pixmap.
        const QRectF r(15 + (i % 2) * 215, 12 + (i / 2) * 95, 195, 80);
        m.setPen(QPen(QColor(40, 80, 160), 3));
        m.setBrush(QColor(220, 230, 250));
        // The radii are taken as absolute lengths, the default of this call. 40 and 15 give an
        // elliptical corner, 0 and 0 a square one. The largest vertical radius, 30, is below half
        // of the box height of 80, so no corner is cut short.
        m.drawRoundedRect(r, przyklady[i].rx, przyklady[i].ry);
        m.setPen(Qt::black);
        m.drawText(r, Qt::AlignCenter, QLatin1String(przyklady[i].opis));
    }
    return p;
}

} // namespace

// The main window becomes the Qt parent and so owns the dialog, while the controls belong to the
// dialog. The text and the final height are not decided here: they come from pokaz_pomoc and
// FormShow before each use.
TForm7::TForm7(TForm1 &o) : QDialog(&o), okno(o)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Pomoc"));
    // Naming the hints one by one after CustomizeWindowHint leaves a title bar with a system menu
    // and a close button, but no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAccessibleName(windowTitle());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No line is lost without this bar, since the text field wraps long lines at its own width by
    // default; the vertical bar appears when the text is taller than the field.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setAccessibleName(QStringLiteral("Treść pomocy"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAccessibleName(QStringLiteral("Style krawędzi"));
    // A child widget is shown together with its parent unless it was hidden explicitly. Both
    // picture labels therefore start hidden, and FormShow shows one only for a topic that has a
    // picture.
    Image1->hide();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setAccessibleName(QStringLiteral("Zaokrąglenia narożników"));
    Image2->hide();

    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the default button it answers Enter, so the window can be closed from the keyboard.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);

    // The width is settled here for good, while the height of 200 is only a starting value that
    // ustaw_wysokosc replaces. The line comes after the controls are created because a change of
    // size leads through resizeEvent to ulozenie, which uses the text field, the button and both
    // pictures without checking for null.
    setFixedSize(skaluj_wartosc(SZEROKOSC, dpi_ekranu().poziomo, DPI_PROJEKTU),
                 skaluj_pionowo(200));
}

// Takes the height in design units and scales it here, so callers pass the same number on any
// screen. Call it before the window is shown: FormShow works out the height of the text field from
// the window height it finds then.
void TForm7::ustaw_wysokosc(int wysokosc_96)
{
    setFixedHeight(skaluj_pionowo(wysokosc_96));
}

// Puts the caption in the title bar and in the accessible name, so a screen reader announces the
// same topic that is seen. It replaces the whole text but leaves the picture and the layout alone;
// FormShow looks after those.
void TForm7::ustaw_tekst(const QString &podpis, const QString &tekst)
{
    setWindowTitle(podpis);
    setAccessibleName(podpis);
    // The replacement works in place and the parameter is constant, so it is done on a copy.
    QString t = tekst;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Memo1->setPlainText(t);
}

// The reverse of ustaw_tekst: the field gives LF between lines and the result has CR LF again, so
// "a\r\nb" put in comes back as "a\r\nb". A text that was given with bare LF also comes back with
// CR LF.
QString TForm7::tekst() const
{
    return Memo1->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Prepares the window for one showing, with three outcomes. A sender with a row in the table gets
// that topic; the main window as sender keeps the text set earlier through ustaw_tekst; everything
// else, a null sender included, gets the notice that no help exists yet.
void TForm7::FormShow()
{
    okno.slad(QStringLiteral("7:1"));
    // The text field follows the window, a fixed design distance above its
    // bottom, whatever the screen's resolution.
    Memo1->setFixedHeight(qMax(0, height() - skaluj_pionowo(ODSTEP_MEMO)));
    // Clears away the picture of an earlier topic. Without this, a topic with no picture could be
    // shown with the one left over from the showing before.
    Image1->hide();
    Image2->hide();
    // The main window holds the sender in a QPointer, which turns null by itself when the object
    // is destroyed. A sender that is gone therefore ends in the notice below and is not read
    // through a dead pointer.
    QObject *nadawca = okno.nadawca_pomocy.data();
    if (const TematPomocy *t = temat_pomocy(nadawca)) {
        ustaw_tekst(QString::fromUtf8(t->podpis), QString::fromUtf8(t->tekst));
        if (t->obrazek != 0) {
            // 1 stands for the border styles, and every other value except 0 for the rounded
            // corners. A third picture would need a choice of its own here and in the drawing two
            // lines further down.
            QLabel *obraz = t->obrazek == 1 ? Image1 : Image2;
            // A picture is drawn when it is first needed and then kept in its label, so later
            // showings of the topic reuse it.
            if (obraz->pixmap().isNull())
                obraz->setPixmap(t->obrazek == 1 ? obrazek_krawedzi() : obrazek_zaokraglen());
            obraz->show();
            // Replaces the height worked out from the window at the top of this method, to make
            // room for the picture. It has to happen before ulozenie, which starts the picture
            // area just below the text field.
            Memo1->setFixedHeight(skaluj_pionowo(MEMO_Z_OBRAZKIEM));
        }
    } else if (nadawca != &okno) {
        // Reached when the table has no match and the sender is not the main window. For the main
        // window this step is skipped, because it would overwrite the text that was put in before
        // the showing.
        ustaw_tekst(QStringLiteral("Pomoc - Kreator stylów CSS"),
                    QStringLiteral("DLA WYBRANEJ POZYCJI NIE OPRACOWANO JESZCZE POMOCY"));
    }
    // Changing the height of the text field does not resize the dialog, so no resizeEvent follows
    // from it. Without this call the picture area would still be based on the old height.
    ulozenie();
    // Keeps the focus off the text field, so that Enter or the space bar closes the window
    // straight away.
    Button1->setFocus();
}

// Stores "7:2" in the trail before closing. Leaving with Escape goes through reject in
// keyPressEvent instead and does not add this entry.
void TForm7::Button1Click()
{
    okno.slad(QStringLiteral("7:2"));
    accept();
}

// Prepares the window only when the program shows it. A spontaneous event, such as the window
// coming back from the minimised state, leaves the text and the position as the user had them.
void TForm7::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (!zdarzenie->spontaneous()) {
        FormShow();
        // Centred on the main window at every showing, whatever moved it
        // before (the scaling, another height, the user).
        const QPoint srodek = okno.frameGeometry().center();
        // The frame size is read after FormShow and includes the title bar, so the visible window
        // is centred and not just its contents. With the main window's centre at (800, 450) and a
        // frame of 600 by 430, the corner goes to (500, 235).
        const QSize rama = frameGeometry().size();
        move(srodek.x() - rama.width() / 2, srodek.y() - rama.height() / 2);
    }
}

// Escape closes the dialog with the rejected result and is not passed on to the base class; other
// keys go there, which keeps Enter working for the default button.
void TForm7::keyPressEvent(QKeyEvent *zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

// Covers changes of the window size, such as the new height from ustaw_wysokosc. Changes of the
// text field alone do not come this way, which is why FormShow calls ulozenie itself.
void TForm7::resizeEvent(QResizeEvent *zdarzenie)
{
    QDialog::resizeEvent(zdarzenie);
    ulozenie();
}

// Works out all positions from two inputs, the window size and the present height of the text
// field. It never changes that height, so it can be run any number of times with the same result.
void TForm7::ulozenie()
{
    const int s = width();
    // Stretches the text field over the full width and passes its own height back unchanged, since
    // that height was fixed by FormShow.
    Memo1->setGeometry(0, 0, s, Memo1->height());
    const int przycisk_w = skaluj_wartosc(80, dpi_ekranu().poziomo, DPI_PROJEKTU);
    const int przycisk_h = skaluj_pionowo(25);
    // Centred, with its lower edge 8 design units above the bottom. Unscaled, a window of 600 by
    // 430 puts the button at x = (600 - 80) / 2 = 260 and y = 430 - 25 - 8 = 397. It must be
    // placed before the picture area, which ends just above it.
    Button1->setGeometry((s - przycisk_w) / 2, height() - przycisk_h - skaluj_pionowo(8), przycisk_w,
                         przycisk_h);
    const int gora = Memo1->height() + skaluj_pionowo(4);
    // The space between text and button can be negative: unscaled, a window 200 high with a text
    // field of 220 gives 167 - 224 - 4 = -61. The lower bound turns this into an empty area, so
    // the picture is not seen but the button stays usable.
    const QRect obszar(0, gora, s, qMax(0, Button1->y() - gora - skaluj_pionowo(4)));
    // Both labels get the same area, since FormShow shows at most one of them. The picture is not
    // stretched to it: it keeps its size in the centre, and an area that is too small cuts it off.
    Image1->setGeometry(obszar);
    Image2->setGeometry(obszar);
}

// Takes the dialog from the main window's form registry under number 7. The cast gives null when
// the registry returns nothing or an object of another class, so the result has to be checked.
TForm7 *Form7(TForm1 &okno)
{
    return qobject_cast<TForm7 *>(rejestr_okien(okno).formularz(7));
}

// The entry point for help buttons. The sender decides the topic, and the height is given in
// design units by the caller, who has to allow for a picture if the topic has one. A null sender
// is accepted and leads to the notice that no help exists yet.
void pokaz_pomoc(TForm1 &okno, QObject *nadawca, int wysokosc_96)
{
    TForm7 *f = Form7(okno);
    if (!f)
        return;
    // The sender and the height must both be set before the dialog runs, because FormShow reads
    // them while the window is being shown. The sender is kept after the dialog closes, until the
    // next call replaces it or the object is destroyed.
    okno.nadawca_pomocy = nadawca;
    f->ustaw_wysokosc(wysokosc_96);
    platform::wykonaj_dialog(f);
}
