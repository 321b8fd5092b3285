/*
 * Runs the commands that act on the disk file behind the active tab, then brings the tab's path,
 * caption, title and read-only state in line with it. Each command begins with karta_z_plikiem and
 * takes the path from okno.sciezki_kart at the index it returns. Those that ask the user something
 * create a KartaPolecenia first and call wroc after the answer, because another tab may have
 * become active meanwhile; an index needed after that is read anew from it. System errors travel
 * as errno values in `blad`, and failures are shown through blad_komunikatu.
 */
#include "OperacjePlikowe.h"

#include "Dokumenty.h"
#include "DokumentyDodatki.h"
#include "Unit43.h"
#include "Wewnetrzne.h"
#include "shell/Funkcje.h"
#include "shell/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <dialogi.h>
#include <komunikat.h>

using namespace marlune;
using namespace marlune::dokumenty;

namespace {

// The active tab holds a saved file: its index, or -1. A tab captioned as
// untitled, or whose slot names no saved file, holds none.
int karta_z_plikiem(const TForm1 &okno)
{
    const int i = okno.PageControl1->currentIndex();
    // No tab is open.
    if (i < 0)
        return -1;
    const QString podpis = okno.PageControl1->tabText(i);
    // The second form is the caption of an untitled document with unsaved changes.
    if (podpis == BEZ_NAZWY || podpis == QLatin1Char('*') + BEZ_NAZWY)
        return -1;
    const QString &sciezka = okno.sciezki_kart.at(i);
    // The path is tested apart from the caption, since the commands go on to use it as a real file
    // name.
    if (sciezka.isEmpty() || sciezka == BEZ_NAZWY)
        return -1;
    return i;
}

// A tab without an editor counts as unmodified.
bool zmodyfikowany(const TForm1 &okno, int i)
{
    const TSynEdit *e = okno.edytor_karty(i);
    return e && e->Modified();
}

int blad_komunikatu(TForm1 &okno, const QString &tekst)
{
    // The answer is kept in the window as well as returned, as with the other messages.
    return okno.odpowiedz_komunikatu =
               pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

QString z_opisem_bledu(QString tekst, int blad)
{
    // Where the system has no description for the error, the text stays as it was, without an
    // empty second line.
    const QString opis = opis_bledu_systemowego(blad);
    if (!opis.isEmpty())
        tekst += QStringLiteral("\r\n") + opis;
    return tekst;
}

void odswiez_przegladarke_plikow(TForm1 &okno)
{
    if (QAction *a = pozycja(okno, "MenuItem677"))
        okno.wyzwol_wewnatrz(a);
}

void odswiez_liste_dla_css(TForm1 &okno)
{
    uruchom_sasiada(okno, "odswiez_liste_plikow_xhtml_dla_css");
}

// The system calls take bytes, so the path is turned into the encoding Qt uses for file names.
QByteArray natywna(const QString &sciezka)
{
    return QFile::encodeName(sciezka);
}

} // namespace

namespace marlune {

bool ustaw_zapis_wlasciciela(const QString &sciezka, bool zapis, int &blad)
{
    // Kept in a variable because both calls below use a pointer into its data.
    const QByteArray n = natywna(sciezka);
    struct stat st {};
    blad = 0;
    // The present mode is read first so that only one bit of it changes. stat and chmod both
    // follow symbolic links, so a link's target is what gets changed.
    if (::stat(n.constData(), &st) != 0) {
        blad = errno;
        return false;
    }
    // Only the owner's bit is touched: 0644 becomes 0444 when cleared, and 0444 becomes 0644 when
    // set. The rights of the group and of others stay as they are.
    const mode_t tryb = zapis ? (st.st_mode | S_IWUSR) : (st.st_mode & ~mode_t(S_IWUSR));
    // st_mode also holds the file type, which is no part of a permission: 0100444 is cut to 0444.
    // The mask keeps the set-user-ID, set-group-ID and sticky bits.
    if (::chmod(n.constData(), tryb & 07777) != 0) {
        blad = errno;
        return false;
    }
    return true;
}

} // namespace marlune

void MenuItem746Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:628"));
    // Taken before the dialog, so that it stands for the tab the command was given on.
    KartaPolecenia karta(okno);
    int i = karta_z_plikiem(okno);
    if (i < 0)
        return;
    // The name comes from the path: a caption may begin with a "*" of its own.
    const QFileInfo stary(okno.sciezki_kart.at(i));
    const QString stara_nazwa = stary.fileName();
    QString folder = okno.sciezki_kart.at(i);
    // The slash stays, so a name can be appended directly: "/home/a/b.html" has its last slash at
    // 7 and is cut to the 8 characters "/home/a/". Without a slash the position is -1 and the
    // folder becomes empty.
    folder.truncate(folder.lastIndexOf(QLatin1Char('/')) + 1);

    TForm43 *d = dokumenty_dodatki(okno).Form43();
    d->przygotuj(TForm43::Nazywane::Plik, TForm43::TYTUL_PLIKU, QStringLiteral("Nowa nazwa pliku"), 254, stara_nazwa);
    // Set beforehand, so that a dialog closed without clearing it counts as cancelled.
    d->okno_anulowane = true;
    platform::wykonaj_dialog(d);
    const QString nowa_nazwa = d->Edit1->text();
    // A name that differs only in letter case counts as unchanged: "Index.html" to "index.html"
    // renames nothing.
    if (nowa_nazwa.compare(stara_nazwa, Qt::CaseInsensitive) == 0 || d->okno_anulowane)
        return;
    // The tab whose file was named, whatever is active now.
    if (!karta.wroc())
        return;
    // The tab may stand at another index than before the dialog.
    i = karta.indeks();

    const QString nowa_sciezka = folder + nowa_nazwa;
    int blad = 0;
    // The file is renamed first, and the tab's records change only on success; after a failure the
    // tab still names the file that exists.
    if (zmien_nazwe_bez_zastepowania(folder + stara_nazwa, nowa_sciezka, blad)) {
        odswiez_przegladarke_plikow(okno);
        // The file the editor knows goes by the new name now.
        zmien_nazwe_w_stanie(okno.edytor_karty(i), nowa_sciezka);
        // As the document stands now: a screen reader may have changed it
        // while the name was asked for.
        const bool zmiany = zmodyfikowany(okno, i);
        // This slot, biezacy_plik, the title and the caption all show the same path and have to
        // change together.
        okno.sciezki_kart.at(i) = nowa_sciezka;
        okno.biezacy_plik = nowa_sciezka;
        ustaw_tytul_okna(okno, okno.biezacy_plik, okno.tylko_do_odczytu_kart.at(i));
        okno.ustaw_podpis_karty(i, (zmiany ? QStringLiteral("*") : QString()) + podpis_karty(nowa_sciezka));
    } else {
        QString tekst = QStringLiteral("Nie można zmienić nazwy pliku '") + stara_nazwa + QStringLiteral("' na '")
                        + nowa_nazwa + QStringLiteral("'.");
        const QFileInfo cel(nowa_sciezka);
        // exists() follows links and is false for a link whose target is gone, though the name is
        // taken; isSymLink() catches that case.
        if (blad == EEXIST || cel.exists() || cel.isSymLink())
            tekst += QStringLiteral("\r\nPlik o takiej nazwie już istnieje.");
        else
            tekst = z_opisem_bledu(tekst, blad);
        blad_komunikatu(okno, tekst);
    }
    // Reached after a failed rename too, but not after a cancelled one.
    odswiez_liste_dla_css(okno);
}

void MenuItem747Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:629"));
    KartaPolecenia karta(okno);
    int i = karta_z_plikiem(okno);
    if (i < 0)
        return;
    // A copy, since the slot it comes from may change while the question is open or when
    // MenuItem225 runs.
    const QString sciezka = okno.sciezki_kart.at(i);
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, QStringLiteral("Czy na pewno usunąć plik '") + sciezka + QStringLiteral("'?"),
                        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
    // A "Tak" counts only while the tab can still be returned to; otherwise the file is left
    // alone.
    if (okno.odpowiedz_komunikatu == platform::IDYES && karta.wroc()) {
        Dokumenty &s = stan(okno);
        try {
            // Only ever to the trash: when it cannot take the file, the file stays.
            int blad = 0;
            if (!przenies_do_kosza(sciezka, blad)) {
                blad_komunikatu(okno, z_opisem_bledu(QStringLiteral("Nie można usunąć pliku '") + sciezka
                                                         + QStringLiteral("'."),
                                                     blad));
            } else {
                odswiez_przegladarke_plikow(okno);
                ustaw_menu_zamykania_karty(okno);
                // Raised just for the run of MenuItem225 and lowered right after it. The catch
                // block lowers it as well, so that an exception cannot leave it set for a later
                // command.
                s.zamykanie_po_usunieciu_pliku = true;
                if (QAction *a = pozycja(okno, "MenuItem225"))
                    okno.wyzwol_wewnatrz(a);
                s.zamykanie_po_usunieciu_pliku = false;
            }
        } catch (...) {
            s.zamykanie_po_usunieciu_pliku = false;
            return;
        }
    }
    odswiez_liste_dla_css(okno);
}

void MenuItem976Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:744"));
    KartaPolecenia karta(okno);
    int i = karta_z_plikiem(okno);
    if (i < 0)
        return;
    const QString sciezka = okno.sciezki_kart.at(i);
    const QString nazwa = QFileInfo(sciezka).fileName();
    const bool zmiany = zmodyfikowany(okno, i);
    // Reads the attribute back from the disk and gives the tab what is really there, then tells
    // whether that is the state asked for. It captures `i` by reference, so it uses the index read
    // anew after the question below.
    auto zastosuj = [&](bool chciany) {
        const bool tylko_odczyt = plik_tylko_do_odczytu(sciezka);
        okno.tylko_do_odczytu_kart.at(i) = tylko_odczyt;
        ustaw_tytul_okna(okno, okno.biezacy_plik, tylko_odczyt);
        zastosuj_tylko_do_odczytu(okno, i);
        return tylko_odczyt == chciany;
    };
    int blad = 0;
    // The command is a switch: a read-only file is made writable here without a question, and any
    // other goes on to be made read-only.
    if (plik_tylko_do_odczytu(sciezka)) {
        const QString tekst = QStringLiteral("Nie można usunąć atrybutu \"tylko do odczytu\" dla pliku '") + nazwa
                              + QStringLiteral("'.");
        // When the permission cannot be changed, zastosuj is not run and the tab keeps its state.
        // When it was changed but the file still reads as read-only, the tab is updated and the
        // message is shown too.
        if (!ustaw_zapis_wlasciciela(sciezka, true, blad) || !zastosuj(false))
            blad_komunikatu(okno, tekst);
        return;
    }
    // Only unsaved changes call for a question, because they could not be saved to the file
    // afterwards. Without one, no other tab can have come up and `i` still holds.
    if (zmiany) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            &okno,
            QStringLiteral("Plik '") + nazwa
                + QStringLiteral("' został zmodyfikowany. Ustawienie atrybutu \"tylko do odczytu\" dla tego "
                                 "pliku uniemożliwi zapisanie zmian.\r\nCzy na pewno ustawić atrybut \"tylko "
                                 "do odczytu\" dla tego pliku?"),
            QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu != platform::IDYES || !karta.wroc())
            return;
        // zastosuj sees this new value through its reference.
        i = karta.indeks();
    }
    const QString tekst =
        QStringLiteral("Nie można ustawić atrybutu \"tylko do odczytu\" dla pliku '") + nazwa + QStringLiteral("'.");
    if (!ustaw_zapis_wlasciciela(sciezka, false, blad) || !zastosuj(true))
        blad_komunikatu(okno, tekst);
}

void MenuItem525Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:402"));
    // Nothing is asked here, so the index stays good to the end and no KartaPolecenia is needed.
    const int i = karta_z_plikiem(okno);
    if (i < 0)
        return;
    QClipboard *schowek = QGuiApplication::clipboard();
    schowek->clear();
    // The name with its extension but without the folder: "/home/a/b.html" gives "b.html".
    schowek->setText(QFileInfo(okno.sciezki_kart.at(i)).fileName());
}

void MenuItem653Click(TForm1 &okno, QObject *)
{
    okno.slad(QStringLiteral("1:486"));
    const int i = karta_z_plikiem(okno);
    if (i < 0)
        return;
    QClipboard *schowek = QGuiApplication::clipboard();
    schowek->clear();
    schowek->setText(okno.sciezki_kart.at(i));
}

void zarejestruj_operacje_plikowe(TForm1 &okno)
{
    TForm1 *o = &okno;
    auto dodaj = [o](const char *nazwa, void (*f)(TForm1 &, QObject *)) {
        // `f` and the window pointer are captured by value, as `dodaj` and its parameters are gone
        // when the handler runs. Unlike the recent-files handlers, these are not marked with
        // oznacz_bez_karty: they work on the active tab.
        o->rejestr.dodaj(QString::fromLatin1(nazwa), [o, f](QObject *n) { f(*o, n); });
    };
    dodaj("MenuItem746Click", MenuItem746Click);
    dodaj("MenuItem747Click", MenuItem747Click);
    dodaj("MenuItem976Click", MenuItem976Click);
    dodaj("MenuItem525Click", MenuItem525Click);
    dodaj("MenuItem653Click", MenuItem653Click);
}
