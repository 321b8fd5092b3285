// Form37, "Wczytaj z Internetu".
#include "unit37.h"
#include "shell/Przyciski.h"

#include "Dokumenty.h"
#include "DokumentyDodatki.h"
#include "Straznicy.h"
#include "Wewnetrzne.h"
#include "shell/Unit1.h"

#include <QComboBox>
#include <QCompleter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

#include <dialogi.h>
#include <komunikat.h>
#include <siec.h>

using namespace marlune;
using namespace marlune::dokumenty;

// Asks for a web address, fetches the document behind it and puts it into an untitled tab. The
// dialog only collects the address: confirming sets adres_url_zatwierdzony, and the menu command
// clears that flag before showing the dialog and reads it afterwards, so the flag and not the
// dialog's result decides whether anything is fetched. The command then calls pobierz_dokument,
// which works on another thread but returns only when the fetch is over, and hands the bytes to
// wczytaj_do_karty. The tab's stored path, read-only flag and encoding are filled in only after
// both have succeeded.
TForm37::TForm37(TForm1 &okno) : QDialog(&okno), okno_(okno)
{
    setObjectName(QStringLiteral("Form37"));
    setWindowTitle(QStringLiteral("Wczytaj z Internetu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Adres dokumentu, który ma zostać wczytany"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // The history changes only through "Wczytaj", never by Enter alone.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(380);
    ComboBox1->setAccessibleName(Label1->text());
    ComboBox1->setEditText(QStringLiteral("http://"));
    // The completer uses the combo box's own model, so an address added by Button1Click is offered
    // at once, with no second list to keep in step.
    auto *podpowiedzi = new QCompleter(ComboBox1->model(), ComboBox1);
    podpowiedzi->setCompletionMode(QCompleter::InlineCompletion);
    podpowiedzi->setCaseSensitivity(Qt::CaseInsensitive);
    ComboBox1->setCompleter(podpowiedzi);
    Label1->setBuddy(ComboBox1);

    Button1 = marlune::przycisk_dialogu(this, "Button1", QStringLiteral("Wczytaj"), true);
    Button2 = marlune::przycisk_dialogu(this, "Button2", QStringLiteral("Zamknij"));

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    uklad->addWidget(ComboBox1);
    uklad->addLayout(marlune::rzad_przyciskow({Button1, Button2}));
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TForm37::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm37::Button2Click);
}

void TForm37::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TForm37::FormShow()
{
    okno_.slad(QStringLiteral("37:3"));
    // The reset happens on showing, not on closing: MenuItem459Click still reads the confirmed
    // address from the closed dialog. The history items stay.
    ComboBox1->setEditText(QStringLiteral("http://"));
    ComboBox1->setFocus();
}

void TForm37::Button1Click()
{
    okno_.slad(QStringLiteral("37:1"));
    const QString adres = ComboBox1->currentText();
    QString wielkie = adres;
    // Only ASCII letters are raised, in a copy used for the test below: 'h' is 104, 104 - 97 + 65
    // = 72, which is 'H'. The bare prefix thus counts as no address in any mix of case, while
    // adres keeps the user's own spelling.
    for (QChar &c : wielkie)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    if (adres.isEmpty() || wielkie == QLatin1String("HTTP://")) {
        okno_.odpowiedz_komunikatu = pokaz_komunikat(this, QStringLiteral("Nie podano adresu."),
                                                     QStringLiteral("Marlune"),
                                                     platform::MB_OK | platform::MB_ICONERROR);
        ComboBox1->setFocus();
        return;
    }
    // Case counts here, since paths on a server may differ by case alone: /Doc and /doc become two
    // entries. A new address goes to the top, a known one keeps its place.
    if (ComboBox1->findText(adres, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ComboBox1->insertItem(0, adres);
    // The command reads this field after the dialog closes, so it must hold the confirmed address
    // whatever the insertion did to the current item.
    ComboBox1->setEditText(adres);
    adres_url_zatwierdzony = true;
    accept();
}

void TForm37::Button2Click()
{
    okno_.slad(QStringLiteral("37:2"));
    reject();
}

namespace marlune {

// Writes to tresc only on success; after a failure it is as the caller left it. The caller is held
// up until the worker ends, but the nested event loop goes on running timers and queued calls, so
// other code of the window can run during this call.
bool pobierz_dokument(const TForm37 &ustawienia, const QString &adres, QByteArray &tresc)
{
    platform::ZapytanieHttp z;
    z.adres = adres;
    z.limit_polaczenia_ms = ustawienia.limit_polaczenia_ms;
    z.limit_calkowity_ms = ustawienia.limit_calkowity_ms;
    z.limit_rozmiaru = ustawienia.limit_rozmiaru;
    z.przekierowania = ustawienia.przekierowania;
    z.tylko_http_https = true;

    // The worker shares ownership of the response, and its lambda holds a copy of z, so the thread
    // touches neither the dialog nor this stack frame.
    auto odpowiedz = std::make_shared<platform::OdpowiedzHttp>();
    std::unique_ptr<QThread> watek(QThread::create([z, odpowiedz] { *odpowiedz = platform::pobierz_http(z); }));
    QEventLoop petla;
    // Connected before start(), so the end of the worker cannot be missed. The signal comes from
    // the other thread and quit() is therefore queued: if the worker ends between the isFinished()
    // test and exec(), the loop still receives it and stops.
    QObject::connect(watek.get(), &QThread::finished, &petla, &QEventLoop::quit);
    // The window repaints meanwhile but takes no input: nothing may change
    // the tabs before the document arrives.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    watek->start();
    if (!watek->isFinished())
        petla.exec(QEventLoop::ExcludeUserInputEvents);
    // The thread must be completely over before its response is read without a lock and before the
    // QThread is destroyed, which Qt does not allow while it runs.
    watek->wait();
    QGuiApplication::restoreOverrideCursor();

    const platform::OdpowiedzHttp &o = *odpowiedz;
    // A server's error page never reaches a tab: status 404 fails here even though it has a body,
    // 200 passes.
    if (!o.ok || o.za_duzy || o.anulowano || o.status >= 400)
        return false;
    tresc = o.tresc;
    return true;
}

} // namespace marlune

namespace {

void kom_nie_wczytano(TForm1 &okno)
{
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, QStringLiteral("Nie można wczytać dokumentu."), QStringLiteral("Marlune"),
                        platform::MB_OK | platform::MB_ICONERROR);
}

// Puts the fetched text into a new or the reused untitled tab; false after
// the message (a tab opened for it is closed again).
bool wczytaj_do_karty(TForm1 &okno, const QString &adres, QByteArray bajty)
{
    // Tells the handler below whether the tab was opened here; a reused untitled tab is not closed
    // after a failure.
    bool nowa_karta = false;
    try {
        if (!nietknieta_karta_bez_nazwy(okno)) {
            if (!otworz_nowa_karte(okno))
                return false;
            nowa_karta = true;
            TSynEdit *e = okno.aktywny_edytor();
            if (!e)
                throw std::logic_error("no editor");
            okno.biezacy_plik = BEZ_NAZWY;
            ustaw_tytul_okna(okno, BEZ_NAZWY, false);
            okno.ustaw_podpis_karty(okno.PageControl1->currentIndex(), BEZ_NAZWY);
            e->setModified(false);
            e->ustaw_bajty_utf8({});
            okno.StatusBar1->ustaw_tekst(6, etykieta_kodowania(StronaKodowa::UTF8));
            okno.StatusBar1->ustaw_tekst(7, QString());
        }
        TSynEdit *e = okno.aktywny_edytor();
        if (!e)
            throw std::logic_error("no editor");
        KartaPolecenia karta(okno);
        e->setReadOnly(false);
        zapomnij_plik(e);
        odswiez_stan(okno);
        // The tab has no file name yet, so the extension is taken from the address.
        ustal_rodzaj_dokumentu_na_podstawie_rozszerzenia(okno, adres);
        {
            // The page takes the tab's text once its code page is chosen:
            // nothing typed there meanwhile would stay.
            const TSynEdit::Wstrzymanie pusty(e);
            konwersja(okno, 2, bajty);
        }
        // Losing the tab is treated like any other exception: the message, then the closing of a
        // tab opened here.
        if (!wroc_po_wyborze_kodowania(okno, karta, adres))
            throw std::logic_error("tab gone");
        // A UTF-8 byte-order mark stays out of the text and goes back into
        // the file the page is saved as.
        if (okno.StatusBar1->tekst(6) == etykieta_kodowania(StronaKodowa::UTF8) && bajty.startsWith(BOM_UTF8)) {
            bajty.remove(0, BOM_UTF8.size());
            e->setProperty(ZNACZNIK_BOM, true);
        }
        bajty = ujednolic_konce_linii(std::move(bajty));
        e->ustaw_bajty_utf8(bajty);
        // Noted before the bytes are let go; by default a page may take up to 32 MB, and nothing
        // below needs this copy.
        const bool pusty = bajty.isEmpty();
        bajty = QByteArray();
        const int i = okno.PageControl1->currentIndex();
        // A page with content exists in no file yet, so its tab starts as modified, with the star;
        // an empty one has nothing to save.
        if (!pusty) {
            e->UstawZmodyfikowany();
            okno.ustaw_podpis_karty(i, QLatin1Char('*') + BEZ_NAZWY);
        } else {
            e->setModified(false);
            okno.ustaw_podpis_karty(i, BEZ_NAZWY);
        }
        zapisz_kodowanie_i_zakladki(okno, QStringLiteral("o"));
        odswiez_stan(okno);
        ustaw_zakladki(okno);
    } catch (const std::exception &) {
        kom_nie_wczytano(okno);
        if (nowa_karta)
            zamknij_aktywna_karte(okno);
        return false;
    }
    return true;
}

} // namespace

void MenuItem459Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:169"));
    // The same choice as in wczytaj_do_karty, made before the dialog: an untouched untitled tab is
    // reused, otherwise a new one must be possible.
    if (!nietknieta_karta_bez_nazwy(okno) && !czy_mozna_otworzyc_nowa_karte(okno))
        return;
    TForm37 *d = dokumenty_dodatki(okno).Form37();
    // No code of the dialog clears the flag, so a confirmation from an earlier showing would
    // otherwise still count after "Zamknij".
    d->adres_url_zatwierdzony = false;
    platform::wykonaj_dialog(d);
    if (d->adres_url_zatwierdzony) {
        const QString adres = d->ComboBox1->currentText();
        schowaj_wyniki_walidacji(okno);
        QByteArray bajty;
        if (!pobierz_dokument(*d, adres, bajty)) {
            kom_nie_wczytano(okno);
        } else if (wczytaj_do_karty(okno, adres, std::move(bajty))) {
            // Read only now, because wczytaj_do_karty may have opened a tab and made it the
            // current one.
            const int i = okno.PageControl1->currentIndex();
            okno.sciezki_kart.at(i) = okno.biezacy_plik;
            okno.tylko_do_odczytu_kart.at(i) = false;
            okno.kodowanie_kart.at(i) = okno.StatusBar1->tekst(6);
            ustaw_tytul_okna(okno, okno.biezacy_plik, false);
            ustal_rodzaj_i_jezyk_dokumentu_na_podstawie_rozszerzenia(okno, adres, true);
            odswiez_stan(okno);
            uaktualnij_kodowanie(okno);
        }
    }
    // Reached after a success, a failed fetch and "Zamknij" alike, but not after the early return
    // above.
    przebuduj_drzewo_kodu(okno);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

void zarejestruj_wczytywanie_z_internetu(TForm1 &okno)
{
    TForm1 *o = &okno;
    okno.rejestr.dodaj(QStringLiteral("MenuItem459Click"), [o](QObject *n) { MenuItem459Click(*o, n); });
    okno.rejestr.oznacz_bez_karty(QStringLiteral("MenuItem459Click"));
}
