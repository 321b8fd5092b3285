#include "Uruchamianie.h"

#include "Polecenia.h"

#include "Aktualizacja.h"
#include "Funkcje.h"
#include "JednaKopia.h"
#include "OknaNaEkranie.h"
#include "Pomoc.h"
#include "Skalowanie.h"
#include "StanEdytora.h"
#include "Sygnaly.h"
#include "Start.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit7.h"
#include "Ustawienia.h"
#include "documents/Dokumenty.h"
#include "documents/Straznicy.h"
#include "side_panel/PanelPlikow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <komunikat.h>
#include <orvo.h>

#include <algorithm>
#include <cstdio>

using namespace marlune;

namespace {

const QString BEZ_NAZWY_TEKST = QStringLiteral("Bez nazwy");
const QString KODOWANIE_UTF8 = QStringLiteral(" Kodowanie: UTF-8");

QString ustawienie_glowne(const char *nazwa)
{
    return pobierz_z_rejestru_Marlune(klucz_glowny, QString::fromUtf8(nazwa));
}

// The key table and editing options of the main editor as the start-up
// found them, for the editors of other windows (given to them when they are
// made, which may be long after the start).
struct UstawieniaEdytora {
    QList<QPair<int, int>> klawisze;
    bool auto_wciecie = false, tabulatory = false, tab_wcina = false, backspace_cofa = false;
    int szerokosc_tabulatora = 8;
};

UstawieniaEdytora ustawienia_edytora(TSynEdit *wzor)
{
    UstawieniaEdytora u;
    for (QsciCommand *c : wzor->standardCommands()->commands())
        u.klawisze.append({c->key(), c->alternateKey()});
    u.auto_wciecie = wzor->autoIndent();
    u.tabulatory = wzor->indentationsUseTabs();
    u.szerokosc_tabulatora = wzor->tabWidth();
    u.tab_wcina = wzor->tabIndents();
    u.backspace_cofa = wzor->backspaceUnindents();
    return u;
}

void kopiuj_ustawienia_edytora(const UstawieniaEdytora &u, TSynEdit *e)
{
    if (!e)
        return;
    const QList<QsciCommand *> &na = e->standardCommands()->commands();
    for (qsizetype i = 0; i < u.klawisze.size() && i < na.size(); ++i) {
        na[i]->setKey(u.klawisze[i].first);
        na[i]->setAlternateKey(u.klawisze[i].second);
    }
    e->setAutoIndent(u.auto_wciecie);
    e->setIndentationsUseTabs(u.tabulatory);
    e->setTabWidth(u.szerokosc_tabulatora);
    e->setTabIndents(u.tab_wcina);
    e->setBackspaceUnindents(u.backspace_cofa);
}

bool liczba(const QString &tekst, int &wynik)
{
    qint32 n = 0;
    if (!tekst_na_liczbe(tekst, n))
        return false;
    wynik = n;
    return true;
}

// The stored left and top move the window, each as far as the stored
// values up to it are numbers.
void przesun_do_zapamietanego(QWidget &okno)
{
    int n = 0;
    const QString lewo = ustawienie_glowne("Window left");
    if (!lewo.isEmpty()) {
        if (!liczba(lewo, n))
            return;
        okno.move(n, okno.y());
    }
    const QString gora = ustawienie_glowne("Window top");
    if (!gora.isEmpty() && liczba(gora, n))
        okno.move(okno.x(), n);
}

} // namespace

// --- state and dialogs ---------------------------------------------------

Uruchamianie::Uruchamianie(TForm1 &o) : QObject(&o), okno(o)
{
    setObjectName(QStringLiteral("Uruchamianie"));
}

Uruchamianie::~Uruchamianie() = default;

Uruchamianie &uruchamianie(TForm1 &okno)
{
    if (auto *u = okno.findChild<Uruchamianie *>(QStringLiteral("Uruchamianie"),
                                                 Qt::FindDirectChildrenOnly))
        return *u;
    return *new Uruchamianie(okno);
}

void Uruchamianie::zglos_okno(int numer, FabrykaOkna fabryka, TworzenieOkna kiedy)
{
    rejestr_okien(okno).zglos_okno(numer, std::move(fabryka), kiedy);
}

QWidget *Uruchamianie::formularz(int numer)
{
    return rejestr_okien(okno).formularz(numer);
}

void Uruchamianie::utworz_okna()
{
    rejestr_okien(okno).utworz_przy_starcie(52);
}

void Uruchamianie::utworz_okno_52()
{
    RejestrOkien &r = rejestr_okien(okno);
    // A dialog made after the scaling is scaled as it is made; the colour
    // picker scales only its own button.
    r.ustaw_obrobke([](int numer, QWidget *w) {
        if (numer != 52)
            skaluj_kontrolke(w, DPI_PROJEKTU);
    });
    if (r.przy_starcie(52))
        r.formularz(52);
}

// --- deferred start-up ----------------------------------------------------

void Uruchamianie::Timer1Timer()
{
    // A tick that comes while a command runs waits for the next one: the
    // start-up opens a file, or the session, in the tabs.
    okno.polecenia->gdy_wolne([this] { tik_startu(); });
}

void Uruchamianie::tik_startu()
{
    const StanUstawien &u = okno.ustawienia;
    if (u.panel_boczny_po_prawej == QLatin1String("0")
        && okno.Splitter1->indexOf(okno.PageControl3) != 0)
        okno.Splitter1->insertWidget(0, okno.PageControl3);
    if (u.maksymalizuj_okno == QLatin1String("1"))
        okno.setWindowState(okno.windowState() | Qt::WindowMaximized);
    if (!okno.isVisible())
        return;
    okno.Timer1->stop();

    // A toolbar page 4 pixels taller than its buttons, whatever the scaling did.
    QWidget *strona = okno.PageControl2->widget(0);
    QToolButton *przycisk = okno.przycisk(QStringLiteral("SpeedButton107"));
    if (strona && przycisk && strona->height() > 0) {
        const int wysokosc = okno.PageControl2->height() + przycisk->height() + 4 - strona->height();
        if (wysokosc > 0)
            okno.PageControl2->setFixedHeight(wysokosc);
    }

    // What the start-up gives other dialogs waits for them to be made: a
    // dialog made later gets it then, one made already gets it now.
    RejestrOkien &rejestr = rejestr_okien(okno);
    if (okno.SynEdit1) {
        const UstawieniaEdytora wzor = ustawienia_edytora(okno.SynEdit1);
        for (int n : {3, 53})
            rejestr.po_utworzeniu(n, [wzor](QWidget *f) {
                kopiuj_ustawienia_edytora(wzor, f->findChild<TSynEdit *>(QStringLiteral("SynEdit1")));
            });
    }
    for (int n : {8, 15})
        rejestr.po_utworzeniu(n, [](QWidget *f) {
            if (auto *strony = f->findChild<QTabWidget *>(QStringLiteral("PageControl1")))
                strony->setCurrentIndex(0);
        });

    przywroc_panel_plikow(ustawienie_glowne("Root panelu Pliki"), ustawienie_glowne("Katalog panelu Pliki"),
                          ustawienie_glowne("Filtr plików w panelu Pliki"));
    if (okno.powloka)
        okno.powloka->uruchamianie_zakonczone = true;
    dostosuj_rozmiar_panelow_paska_statusu(okno);

    // The hint window lists the CSS knowledge base's properties; the
    // knowledge base is made when the hint window is.
    rejestr.po_utworzeniu(56, [&rejestr](QWidget *f56) {
        QWidget *f22 = rejestr.formularz(22);
        auto *z = f22 ? f22->findChild<QListWidget *>(QStringLiteral("ListBox1")) : nullptr;
        auto *na = f56->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        if (z && na) {
            na->clear();
            for (int i = 0; i < z->count(); ++i)
                na->addItem(z->item(i)->text());
        }
    });

    if (okno.plik_z_wiersza_polecen)
        plik_z_wiersza_polecen();
    else
        dokument_html5();

    uaktualnij_kodowanie(okno);
    odswiez_stan_edytora(okno);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();

    // A test build checks for updates in every run; the stored setting stays.
    const QByteArray program = aktualizacja->program.toUtf8();
    const QByteArray wersja = aktualizacja->wersja.toUtf8();
    if (!Sprawdz_czy_wersja_finalna_h(program.constData(), wersja.constData(), &okno, 0))
        okno.ustawienia.powiadomienie_o_nowej_wersji = QStringLiteral("1");

    if (u.otwieraj_ostatnie_pliki == QLatin1String("1"))
        okno.Timer2->start();
    else if (u.powiadomienie_o_nowej_wersji == QLatin1String("1"))
        aktualizacja->watek_automatycznego_sprawdzania_aktualizacji();
}

void Uruchamianie::przywroc_panel_plikow(const QString &korzen, const QString &folder,
                                         const QString &filtr, bool z_sesji)
{
    if (!okno.powloka)
        return;
    StanPowloki &p = *okno.powloka;
    p.korzen_panelu_plikow = korzen;
    p.folder_panelu_plikow = folder;
    if (korzen != QLatin1String("Pulpit") && korzen != QLatin1String("Dokumenty")) {
        // The About window as sender tells the root handler that this is
        // the start-up: it only sets the tree's root.
        if (!z_sesji)
            okno.uruchom_wewnatrz(QStringLiteral("ComboBox1Change"), formularz(2));
        // A stored volume is a mount point, which is a folder as well.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            if (!SelectNode(okno, okno.ShellTreeView1, folder, QStringLiteral("/")) && z_sesji)
                p.folder_panelu_plikow.clear();
        } else {
            p.folder_panelu_plikow.clear();
        }
    } else {
        {
            const QSignalBlocker cisza(okno.ComboBox1);
            okno.ComboBox1->setCurrentText(korzen);
        }
        okno.uruchom_wewnatrz(QStringLiteral("ComboBox1Change"), &okno);
        if (folder.contains(QLatin1Char('/')))
            SelectNode(okno, okno.ShellTreeView1, folder, QStringLiteral("/"));
        else if (!SelectNode(okno, okno.ShellTreeView1, folder, QStringLiteral("/")))
            p.folder_panelu_plikow.clear();
    }

    int n = 0;
    const bool jest_liczba = !filtr.isEmpty() && liczba(filtr, n);
    {
        const QSignalBlocker cisza(okno.ComboBox2);
        if (!z_sesji)
            okno.ComboBox2->setCurrentIndex(jest_liczba && n >= 1 && n <= okno.ComboBox2->count() ? n - 1 : 0);
        else if (!jest_liczba)
            okno.ComboBox2->setCurrentIndex(0);
        else if (n >= 0 && n <= okno.ComboBox2->count())
            okno.ComboBox2->setCurrentIndex(n - 1); // "0" clears the choice
    }
    okno.uruchom_wewnatrz(QStringLiteral("ComboBox2Change"), &okno);
    if (z_sesji && okno.FileListBox1)
        okno.FileListBox1->clearSelection();
}

void Uruchamianie::plik_z_wiersza_polecen()
{
    okno.plik_z_wiersza_polecen = false;
    const QString podany = okno.powloka ? okno.powloka->argumenty.value(1) : QString();
    // Kept as a full path: the recent list and later saves do not depend on
    // the folder the program was started from.
    const QString sciezka = sciezki_bezwzgledne({podany}).value(0);
    TSynEdit *e = okno.edytor_karty(0);
    if (okno.PageControl1->currentIndex() != 0)
        okno.PageControl1->setCurrentIndex(0);

    const PrzerwanyZapis przerwany =
        QFileInfo(sciezka).isFile() ? PrzerwanyZapis::Plik : przywroc_przerwany_zapis(okno, sciezka);
    if (przerwany != PrzerwanyZapis::Plik) {
        if (e) {
            e->setTextAll(QString());
            e->setModified(false);
        }
        okno.biezacy_plik = BEZ_NAZWY_TEKST;
        okno.sciezki_kart.at(0) = BEZ_NAZWY_TEKST;
        okno.ustaw_podpis_karty(0, BEZ_NAZWY_TEKST);
        okno.tylko_do_odczytu_kart.at(0) = false;
        okno.setWindowTitle(QStringLiteral("Marlune - ") + BEZ_NAZWY_TEKST);
        okno.kodowanie_kart.at(0) = KODOWANIE_UTF8;
        okno.ukryj_wyniki_walidacji();
        wyczysc_ikonki_bledow_i_ukryj_menu_nawigacyjne(okno);
        // (Where the restore spoke, its message is the only one.)
        if (przerwany == PrzerwanyZapis::Brak)
            pokaz_komunikat(&okno,
                            QStringLiteral("Nie można odnaleźć pliku '") + sciezka + QStringLiteral("'."),
                            TYTUL_APLIKACJI, platform::MB_OK | platform::MB_ICONERROR);
        ustaw_jezyk_dokumentu(okno, QStringLiteral("HTML 5"));
        okno.StatusBar1->ustaw_tekst(6, KODOWANIE_UTF8);
        okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: HTML 5"));
        if (e)
            e->setFocus();
    } else {
        // A file that cannot be read has its message and leaves an empty
        // untitled document; the rest of the start-up still follows.
        otwarto_plik_z_wiersza_polecen =
            otworz_plik_w_karcie(okno, sciezka, WariantOtwarcia::WierszPolecen) == WynikOtwarcia::Otwarty;
    }

    okno.wlacz_pozycje("MenuItem6", true);
    e = okno.aktywny_edytor();
    if (e && tekst_obecny(e->Text())) {
        for (const char *n : {"MenuItem117", "MenuItem113", "MenuItem61", "MenuItem119",
                              "MenuItem252", "MenuItem460"})
            okno.wlacz_pozycje(n, true);
        for (const char *n : {"SpeedButton2", "SpeedButton16", "SpeedButton17", "SpeedButton52"})
            okno.wlacz_przycisk(n, true);
    } else {
        for (const char *n : {"MenuItem113", "MenuItem460"})
            okno.wlacz_pozycje(n, false);
        okno.wlacz_przycisk("SpeedButton52", false);
    }
}

void Uruchamianie::dokument_html5()
{
    // The untitled first tab becomes an HTML 5 document.
    ustaw_jezyk_dokumentu(okno, QStringLiteral("HTML 5"));
    okno.StatusBar1->ustaw_tekst(6, KODOWANIE_UTF8);
    okno.StatusBar1->ustaw_tekst(7, QStringLiteral(" Język dokumentu: HTML 5"));
}

void Uruchamianie::FormShow()
{
    okno.slad(QStringLiteral("1:851"));
    QPalette paleta = okno.StaticText3->palette();
    paleta.setColor(QPalette::Window, okno.TabSheet13->palette().color(QPalette::Window));
    okno.StaticText3->setPalette(paleta);
    okno.StaticText3->setAutoFillBackground(true);

    // The design centres the window on the screen; a stored position moves
    // it from there, as far as the stored values are numbers.
    if (!(okno.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        if (QScreen *ekran = okno.screen()) {
            const QRect obszar = ekran->availableGeometry();
            okno.move(obszar.x() + (obszar.width() - okno.width()) / 2,
                      obszar.y() + (obszar.height() - okno.height()) / 2);
        }
    }
    przesun_do_zapamietanego(okno);
    // The size and place stored may come from a larger screen or from a
    // monitor no longer there.
    zmiesc_na_ekranie(okno);
}

void Uruchamianie::FormKeyDown(QKeyEvent *zdarzenie)
{
    okno.slad(QStringLiteral("1:30"));
    const Qt::KeyboardModifiers modyfikatory =
        zdarzenie->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (zdarzenie->key() == Qt::Key_Insert && modyfikatory == Qt::NoModifier
        && QGuiApplication::mouseButtons() == Qt::NoButton) {
        if (TSynEdit *e = okno.aktywny_edytor())
            e->setOverwriteMode(!e->overwriteMode());
        tryb_nadpisywania = !tryb_nadpisywania;
        okno.StatusBar1->ustaw_tekst(2, tryb_nadpisywania ? QStringLiteral(" Nadpisywanie")
                                                          : QStringLiteral(" Wstawianie"));
    }
    dostosuj_rozmiar_panelow_paska_statusu(okno);
}

bool Uruchamianie::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == &okno && zdarzenie->type() == QEvent::Show && !zdarzenie->spontaneous()) {
        // Keys of the whole window pass its native window first, once each.
        if (QWindow *w = okno.windowHandle(); w && w != okno_klawiszy_) {
            if (okno_klawiszy_)
                okno_klawiszy_->removeEventFilter(this);
            okno_klawiszy_ = w;
            w->installEventFilter(this);
        }
        FormShow();
    } else if (obiekt == okno_klawiszy_ && zdarzenie->type() == QEvent::KeyPress) {
        // The key goes on to the focused control afterwards.
        FormKeyDown(static_cast<QKeyEvent *>(zdarzenie));
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

// --- registration ---------------------------------------------------------

void zarejestruj_uruchamianie(TForm1 &okno)
{
    Uruchamianie &u = uruchamianie(okno);
    TForm1 *o = &okno;
    u.zglos_okno(2, [o] { return new TForm2(*o); });
    u.zglos_okno(7, [o] { return new TForm7(*o); });
    u.aktualizacja = new KlientAktualizacji(okno);
    KlientAktualizacji *k = u.aktualizacja;
    okno.rejestr.dodaj(QStringLiteral("MenuItem255Click"), [k](QObject *n) { k->MenuItem255Click(n); });
    zarejestruj_pomoc(okno);
    QObject::connect(okno.Timer1, &QTimer::timeout, &u, &Uruchamianie::Timer1Timer);
    okno.installEventFilter(&u);
}

// --- program entry ----------------------------------------------------------

namespace marlune {

void przywroc_rozmiar_okna(TForm1 &okno)
{
    const QString wysokosc_okna = pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("Window height"));
    const QString szerokosc_okna = pobierz_z_rejestru_Marlune(klucz_glowny, QStringLiteral("Window width"));
    if (wysokosc_okna == QLatin1String("max") && szerokosc_okna == QLatin1String("max")) {
        okno.setWindowState(okno.windowState() | Qt::WindowMaximized);
        return;
    }
    int n = 0;
    if (!liczba(wysokosc_okna, n))
        return;
    okno.resize(okno.width(), n);
    if (!liczba(szerokosc_okna, n))
        return;
    okno.resize(n, okno.height());
}

int limit_przekazania_ms = LIMIT_PRZEKAZANIA_MS;

void przygotuj_aplikacje(QApplication &aplikacja)
{
    QApplication::setApplicationName(TYTUL_APLIKACJI);
    wczytaj_tlumaczenia_qt(aplikacja);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QApplication::setApplicationVersion(WERSJA_PROGRAMU);
    trzymaj_okna_na_ekranie();
}

int uruchom_program(int &argc, char **argv, const FabrykaAplikacji &aplikacja)
{
    // A save over the file-size limit fails with its message instead of
    // ending the program.
    ignoruj_limit_rozmiaru_pliku();
    // The version text decides between the registry and the portable store,
    // and the first value is read before the application object exists.
    KonfiguracjaMagazynu konfiguracja = konfiguracja_magazynu();
    konfiguracja.wersja = WERSJA_PROGRAMU;
    if (konfiguracja.katalog_programu.isEmpty()) {
        const QFileInfo program(QStringLiteral("/proc/self/exe"));
        if (program.exists())
            konfiguracja.katalog_programu = QFileInfo(program.canonicalFilePath()).absolutePath();
    }
    ustaw_konfiguracje_magazynu(konfiguracja);

    QString wiele_kopii_przy_starcie;
    try {
        wiele_kopii_przy_starcie = pobierz_z_rejestru_Marlune(klucz_glowny, USTAWIENIE_WIELU_KOPII);
    } catch (...) {
    }
    const bool jedna_kopia = wiele_kopii_przy_starcie != QLatin1String("1");

    JednaKopia kopia;
    if (jedna_kopia && kopia.czy_dziala_inna_kopia_programu()) {
        QStringList parametry;
        for (int i = 1; i < argc; ++i)
            parametry << QFile::decodeName(argv[i]);
        parametry = sciezki_bezwzgledne(parametry);
        WynikPrzekazania wynik = WynikPrzekazania::BrakOdpowiedzi;
        try {
            wynik = kopia.przekaz_parametry_pierwszej_kopii(parametry, limit_przekazania_ms);
        } catch (...) {
        }
        if (wynik == WynikPrzekazania::Przekazano)
            return 0;
        if (wynik == WynikPrzekazania::BrakOdpowiedzi) {
            // The user learns that the file did not reach the editor.
            const QString tekst = komunikat_brak_odpowiedzi(parametry);
            std::fprintf(stderr, "%s\n", qPrintable(QString(tekst).replace(QLatin1String("\r\n"), QLatin1String(" "))));
            try {
                std::unique_ptr<QApplication> app = aplikacja(argc, argv);
                przygotuj_aplikacje(*app);
                pokaz_komunikat(nullptr, tekst, TYTUL_APLIKACJI, platform::MB_OK | platform::MB_ICONWARNING);
            } catch (...) {
            }
            return 1;
        }
        // Nobody listening means the block outlived a crashed instance:
        // this start becomes the running instance instead.
    }

    std::unique_ptr<QApplication> app;
    try {
        app = aplikacja(argc, argv);
        przygotuj_aplikacje(*app);
        // SIGTERM, SIGINT and SIGHUP end the message loop; the release
        // below follows as after any run.
        KoniecNaSygnal koniec_na_sygnal;

        TForm1 okno;
        okno.Timer1->start();
        // Commands still to be written: kept visible until none remain.
        for (const QString &n : okno.rejestr.niezwiazane(okno.uzyte_obslugi()))
            std::fprintf(stderr, "unbound handler %s\n", qPrintable(n));
        Uruchamianie &u = uruchamianie(okno);
        u.utworz_okna();
        if (jedna_kopia)
            opublikuj_okno(kopia, okno);
        skaluj_formularze(DPI_PROJEKTU);
        try {
            przywroc_rozmiar_okna(okno);
        } catch (...) {
        }
        u.utworz_okno_52();
        okno.show();
        app->exec();
        kopia.zwolnij();
        // An update check still on its way ends its last steps, run on this
        // thread, before the window and the application go: the network at
        // most the library's 4 s, a question it asks when the user answers.
        // Every check that runs is waited for, however long; the loop
        // sleeps until the last one's thread reports its end.
        if (KlientAktualizacji *k = u.aktualizacja)
            k->zaczekaj_na_koniec_sprawdzania();
    } catch (...) {
    }
    if (jedna_kopia) {
        try {
            kopia.zwolnij();
        } catch (...) {
        }
    }
    return 0;
}

} // namespace marlune
