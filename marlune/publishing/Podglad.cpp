/*
 * Starts a browser as a separate process on the active document. A menu handler picks a caption
 * and a command, and podglad then decides which file to show: the saved one when nothing has
 * changed, otherwise a temporary copy encoded in the tab's code page. For the copy, each step
 * hands on a path and an empty path means failure, so one check at the end of the chain reports
 * it. Commands are read from the window's settings at the time of the click, while captions and
 * enabled states change only when the menu rebuild runs.
 */
#include "Podglad.h"

#include "documents/Dokumenty.h"
#include "shell/Funkcje.h"
#include "shell/Ikony.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "shell/Uruchamianie.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>

#include <dialogi.h>
#include <komunikat.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace marlune;

namespace {

// Names that tie one browser slot together; the items and the handler are looked up in the window
// by these strings.
struct Slot {
    const char *pozycja;       // main menu
    const char *pozycja_popup; // PM_Przegladarki
    const char *obsluga;
};

// The position in this table is the slot number less one and must match the order in
// polecenie_slotu. Positions 0 to 3 keep their designed captions; 4 and 5 get theirs from the
// command.
constexpr std::array<Slot, 6> sloty{{
    {"MenuItem750", "MenuItem738", "MenuItem750Click"},
    {"MenuItem751", "MenuItem739", "MenuItem751Click"},
    {"MenuItem752", "MenuItem740", "MenuItem752Click"},
    {"MenuItem753", "MenuItem741", "MenuItem753Click"},
    {"MenuItem754", "MenuItem742", "MenuItem754Click"},
    {"MenuItem755", "MenuItem743", "MenuItem755Click"},
}};

// The designed pictures of slots 1 to 4.
constexpr std::array<int, 4> obrazy_slotow{169, 170, 171, 172};

const QString NIE_USTAWIONO = QStringLiteral("<nie ustawiono>");
const QString NAZWA_PLIKU_PODGLADU = QStringLiteral("tymczasowy.html");

// The array holds pointers, so only the chosen command is copied. The index is not checked here:
// callers must pass 0 to 5.
QString polecenie_slotu(const TForm1 &okno, int i)
{
    const StanUstawien &u = okno.ustawienia;
    const QString *const p[6] = {&u.sciezka_przegladarki_1, &u.sciezka_przegladarki_2,
                                 &u.sciezka_przegladarki_3, &u.sciezka_przegladarki_4,
                                 &u.sciezka_przegladarki_5, &u.sciezka_przegladarki_6};
    return *p[i];
}

// Menu captions treat "&" as a mnemonic: names keep theirs.
QString jako_podpis(const QString &tekst)
{
    // Works on a copy because replace changes the string in place: "A&B" becomes "A&&B".
    return QString(tekst).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString z_podpisu(QString tekst)
{
    // After a removal the next character sits at i and the loop steps over it, so the second "&"
    // of a pair survives: "A&&B" gives "A&B", while "&Opera" gives "Opera".
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (tekst.at(i) == QLatin1Char('&'))
            tekst.remove(i, 1);
    return tekst;
}

void ustaw_obraz(QAction *a, int obraz)
{
    // The index is kept beside the icon because the menu rebuild reads it back to give the pop-up
    // twin the same picture.
    a->setProperty("ImageIndex", obraz);
    a->setIcon(ikona_przegladarki(obraz));
}

void blad(TForm1 &okno, const QString &tekst)
{
    okno.odpowiedz_komunikatu =
        pokaz_komunikat(&okno, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

void nie_html(TForm1 &okno)
{
    blad(okno, QStringLiteral("Nie można wykonać podglądu.\r\nPlik nie jest dokumentem (X)HTML."));
}

// The code page status panel 6 shows for the active tab.
StronaKodowa strona_karty(TForm1 &okno)
{
    StronaKodowa s = StronaKodowa::UTF8;
    // An unknown label means UTF-8, whatever the failed call left in the variable.
    if (!strona_z_etykiety(okno.StatusBar1->tekst(6), s))
        s = StronaKodowa::UTF8;
    return s;
}

// The settings dialog at its browsers page; nothing while no subsystem has
// registered it.
void pokaz_ustawienia_przegladarek(TForm1 &okno)
{
    auto *dialog = qobject_cast<QDialog *>(uruchamianie(okno).formularz(3));
    if (!dialog)
        return;
    // Pages count from 0, so this is the sixth one. Without the tab widget the dialog still opens,
    // at whatever page it has.
    if (auto *strony = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1")))
        strony->setCurrentIndex(5);
    platform::wykonaj_dialog(dialog);
}

// An empty caption selects the system's default program and ignores the command; otherwise a
// failed start offers the way to the settings.
void otworz(TForm1 &okno, const QString &podpis, const QString &polecenie, const QString &sciezka)
{
    // An absolute path does not depend on the new process's working folder, and since it starts
    // with "/" it cannot be read as an option.
    const QString plik = QFileInfo(sciezka).absoluteFilePath();
    if (podpis.isEmpty()) {
        const QString program = program_przegladarki(QStringLiteral("xdg-open"));
        // The path travels as one argument without a shell, so spaces in it need no quoting.
        // Success means only that the process started, not that the page was shown.
        if (program.isEmpty() || !QProcess::startDetached(program, {plik}))
            blad(okno, QStringLiteral("Nie można wykonać podglądu dokumentu w domyślnej przeglądarce w "
                                      "systemie.\r\nSprawdź, czy w systemie jest zainstalowana "
                                      "przeglądarka internetowa i czy jest ustawiona jako domyślna."));
        return;
    }
    // The whole trimmed command is taken as one program name; it is not split into arguments.
    const QString program = program_przegladarki(przytnij(polecenie));
    if (!program.isEmpty() && QProcess::startDetached(program, {plik}))
        return;
    okno.odpowiedz_komunikatu = pokaz_komunikat(
        &okno,
        QStringLiteral("Nie można wykonać podglądu dokumentu w przeglądarce '") + podpis
            + QStringLiteral("'.\r\nWygląda na to, że nie zainstalowano tej przeglądarki lub polecenie "
                             "uruchomienia jest błędne.\r\nCzy chcesz przejść do karty konfiguracyjnej "
                             "\"Przeglądarki\" i sprawdzić polecenie uruchomienia?"),
        QStringLiteral("Marlune"), platform::MB_YESNO | platform::MB_ICONERROR);
    if (okno.odpowiedz_komunikatu == platform::IDYES)
        pokaz_ustawienia_przegladarek(okno);
}

// The folder the window took in place of the fixed one, which someone else
// holds; kept for the run so that the next previews find it again.
class ZapasowyKatalogPodgladu : public QObject {
public:
    // The window is the parent, so it deletes this object and can find it again by the object
    // name.
    explicit ZapasowyKatalogPodgladu(TForm1 &okno) : QObject(&okno)
    {
        setObjectName(QStringLiteral("ZapasowyKatalogPodgladu"));
    }
    QString katalog;
};

// The private folder for the preview file: the fixed one, or, while a
// folder or link someone else planted holds its name, a fresh one of random
// name, made once and used for the rest of the run.
QString katalog_pliku_podgladu(TForm1 &okno)
{
    const QString tymczasowy = okno.powloka ? okno.powloka->katalog_tymczasowy : QString();
    auto *zapas =
        okno.findChild<ZapasowyKatalogPodgladu *>(QStringLiteral("ZapasowyKatalogPodgladu"), Qt::FindDirectChildrenOnly);
    // Checked again on each preview, because the folder may have been deleted or its mode changed
    // since the last one.
    if (zapas && prywatny_katalog(zapas->katalog))
        return zapas->katalog;
    // Once a replacement folder has been recorded, the fixed one is not tried again, even if its
    // name has become free.
    if (!zapas) {
        const QString staly = katalog_podgladu(tymczasowy);
        if (!staly.isEmpty())
            return staly;
    }
    const QString nowy = nowy_katalog_podgladu(tymczasowy);
    if (nowy.isEmpty())
        return {};
    // An existing holder only gets the new path, so the window never collects a second one under
    // the same name.
    if (!zapas)
        zapas = new ZapasowyKatalogPodgladu(okno);
    zapas->katalog = nowy;
    return nowy;
}

void podglad(TForm1 &okno, const QString &podpis, const QString &polecenie)
{
    TSynEdit *e = okno.aktywny_edytor();
    const QString &biezacy = okno.biezacy_plik;
    // An unnamed document has no file to hand over, so it goes on to the temporary copy.
    const bool zapisany = !biezacy.isEmpty() && biezacy != BEZ_NAZWY;
    if (zapisany) {
        if (!dokument_html(okno, biezacy)) {
            nie_html(okno);
            return;
        }
        // A saved file without an editor counts as unchanged and is opened directly.
        if (!e || !e->Modified()) {
            otworz(okno, podpis, polecenie, biezacy);
            return;
        }
    }
    // Only text that needs a temporary copy gets here, and it is judged by the document kind of
    // the window instead of by a file.
    if (okno.rodzaj_dokumentu != QLatin1String("HTML") && okno.rodzaj_dokumentu != QLatin1String("HTML 5")) {
        nie_html(okno);
        return;
    }
    // Line ends are settled while the text is UTF-8, since koduj_z_utf8 takes UTF-8 and converts
    // the finished bytes. Without an editor the preview file is empty.
    const QByteArray utf8 = wiersze_crlf(e ? e->Text() : QString());
    const StronaKodowa s = strona_karty(okno);
    const QByteArray bajty = s == StronaKodowa::UTF8 ? utf8 : koduj_z_utf8(utf8, s);
    // A failed folder gives an empty name, which zapisz_plik_podgladu refuses, so the check below
    // covers both steps.
    const QString plik = zapisz_plik_podgladu(katalog_pliku_podgladu(okno), bajty);
    if (plik.isEmpty()) {
        blad(okno, QStringLiteral("Nie można zapisać danych do pliku tymczasowego, na potrzeby "
                                  "podglądu.\r\nZapisz plik i spróbuj ponownie."));
        return;
    }
    otworz(okno, podpis, polecenie, plik);
}

// Pop-up twins run the handler of their main-menu item, so a slot is known
// by its handler, not by the item that was clicked.
void podglad_slotu(TForm1 &okno, int i)
{
    // The caption is read back from the main menu, undoing the doubled "&", so messages show the
    // plain name. A missing item leaves it empty, which selects the default program.
    const QAction *a = okno.pozycja(QString::fromLatin1(sloty.at(std::size_t(i)).pozycja));
    Podglad_w_przegladarce(okno, a ? z_podpisu(a->text()) : QString(), polecenie_slotu(okno, i));
}

void SpeedButton69Click(TForm1 &okno, QObject *)
{
    QToolButton *b = okno.przycisk(QStringLiteral("SpeedButton69"));
    QMenu *m = okno.popup(QStringLiteral("PM_Przegladarki"));
    if (!b || !m)
        return;
    // Opens directly below the button, one pixel to the left of its edge.
    m->popup(b->mapToGlobal(QPoint(-1, b->height())));
}

} // namespace

namespace marlune {

// Letter case is ignored for the known names; an unknown stem comes back unchanged.
QString nazwa_przegladarki(const QString &rdzen)
{
    const QString m = rdzen.toLower();
    if (m == QLatin1String("iexplore"))
        return QStringLiteral("Internet Explorer");
    if (m == QLatin1String("firefox"))
        return QStringLiteral("Mozilla Firefox");
    if (m == QLatin1String("chrome"))
        return QStringLiteral("Google Chrome");
    if (m == QLatin1String("seamonkey"))
        return QStringLiteral("SeaMonkey");
    return rdzen;
}

// For "/usr/bin/firefox" the stem is "firefox", the image 170 and the caption "Mozilla Firefox". A
// command without "/" is used from its start, because lastIndexOf gives -1 and the 1 added makes
// it 0.
OpisPrzegladarki opis_przegladarki(const QString &polecenie)
{
    OpisPrzegladarki o;
    if (przytnij(polecenie).isEmpty()) {
        o.podpis = NIE_USTAWIONO;
        return o;
    }
    o.ustawiona = true;
    // On this system only "/" separates folders: "\" and ":" may be part
    // of a file name.
    QString rdzen = polecenie.mid(polecenie.lastIndexOf(QLatin1Char('/')) + 1);
    if (rdzen.right(4).toLower() == QLatin1String(".exe"))
        rdzen.chop(4);
    static const struct {
        const char *rdzen;
        int obraz;
    } znane[] = {{"iexplore", 169}, {"firefox", 170}, {"chrome", 171},
                 {"opera", 172},    {"safari", 173},  {"seamonkey", 174}};
    const QString male = rdzen.toLower();
    // Without a match the image keeps its default of 6.
    for (const auto &z : znane)
        if (male == QLatin1String(z.rdzen))
            o.obraz = z.obraz;
    // A command ending in "/" leaves an empty stem, which has no first character to change. The
    // capital shows only for unknown names: "mybrowser" becomes "Mybrowser".
    if (!rdzen.isEmpty())
        rdzen[0] = rdzen.at(0).toUpper();
    o.podpis = nazwa_przegladarki(rdzen);
    return o;
}

QIcon ikona_przegladarki(int obraz)
{
    const char *nazwa = "web-browser";
    switch (obraz) {
    case 169: nazwa = "internet-explorer"; break;
    case 170: nazwa = "firefox"; break;
    case 171: nazwa = "google-chrome"; break;
    case 172: nazwa = "opera"; break;
    case 173: nazwa = "safari"; break;
    case 174: nazwa = "seamonkey"; break;
    default: break;
    }
    const QIcon wlasna = ikona_motywu(QString::fromLatin1(nazwa));
    // A theme may lack a browser's own icon; the general one stands in for it.
    return wlasna.isNull() ? ikona_motywu(QStringLiteral("web-browser")) : wlasna;
}

QString program_przegladarki(const QString &polecenie)
{
    if (polecenie.isEmpty())
        return {};
    if (polecenie.contains(QLatin1Char('/'))) {
        const QFileInfo f(polecenie);
        // A folder can carry the executable bit too, so being a file is tested as well.
        return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(polecenie);
}

// CR, LF and CR LF each count as one line break: "a\nb" gives "a\r\nb\r\n". Scanning bytes is
// enough, because in UTF-8 no byte of a multi-byte character equals CR or LF.
QByteArray wiersze_crlf(const QString &tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    QByteArray wynik;
    // A guess at the growth, one byte for every 16 plus the last line break; it saves
    // reallocations and does not limit the result.
    wynik.reserve(utf8.size() + utf8.size() / 16 + 2);
    const qsizetype n = utf8.size();
    qsizetype poczatek = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = utf8.at(i);
        if (c != '\r' && c != '\n')
            continue;
        wynik.append(utf8.constData() + poczatek, i - poczatek);
        wynik.append("\r\n", 2);
        // Skips the LF of a CR LF pair, which would otherwise count as a second, empty line.
        if (c == '\r' && i + 1 < n && utf8.at(i + 1) == '\n')
            ++i;
        poczatek = i + 1;
    }
    // Text after the last break is a line without an ending; when the text ends with a break,
    // nothing is left to add.
    if (poczatek < n) {
        wynik.append(utf8.constData() + poczatek, n - poczatek);
        wynik.append("\r\n", 2);
    }
    return wynik;
}

QString katalog_podgladu(const QString &katalog_tymczasowy)
{
    const QString baza = katalog_tymczasowy.isEmpty() ? QDir::tempPath() : katalog_tymczasowy;
    const QString katalog =
        QDir(baza).filePath(QStringLiteral("marlune-") + QString::number(::getuid()));
    const QByteArray sciezka = QFile::encodeName(katalog);
    // mkdir either makes the folder or reports that the name is taken, in one step, so nobody can
    // slip in between a test and the creation. A taken name is no failure yet: the check at the
    // end decides whether the folder can be used.
    if (::mkdir(sciezka.constData(), 0700) == 0) {
        // The umask may have taken bits the check below insists on.
        if (::chmod(sciezka.constData(), 0700) != 0)
            return {};
    } else if (errno != EEXIST) {
        return {};
    }
    return prywatny_katalog(katalog) ? katalog : QString();
}

bool prywatny_katalog(const QString &katalog)
{
    // A folder someone else planted (a link, another owner, open to
    // others) would let them read the text or redirect the write.
    struct stat st{};
    // lstat looks at a link itself, so a link to a suitable folder fails the folder test. The mask
    // 07777 includes the setuid, setgid and sticky bits: mode 02700 is refused, only 0700 passes.
    return ::lstat(QFile::encodeName(katalog).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

QString nowy_katalog_podgladu(const QString &katalog_tymczasowy)
{
    const QString baza = katalog_tymczasowy.isEmpty() ? QDir::tempPath() : katalog_tymczasowy;
    // mkdtemp writes the random letters over the six X in this buffer, so it must be writable, and
    // the name is read from it afterwards.
    QByteArray wzor = QFile::encodeName(
        QDir(baza).filePath(QStringLiteral("marlune-%1-XXXXXX").arg(::getuid())));
    if (!::mkdtemp(wzor.data()))
        return {};
    const QString katalog = QFile::decodeName(wzor);
    return prywatny_katalog(katalog) ? katalog : QString();
}

QString zapisz_plik_podgladu(const QString &katalog, const QByteArray &bajty)
{
    if (katalog.isEmpty() || !prywatny_katalog(katalog))
        return {};
    const QString plik = QDir(katalog).filePath(NAZWA_PLIKU_PODGLADU);
    struct stat st{};
    // A missing file is fine and a regular one is replaced; a link, folder or pipe under this name
    // stops the write.
    if (::lstat(QFile::encodeName(plik).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return {};
    QSaveFile f(plik);
    // When no temporary file can be made beside the target, open fails instead of writing straight
    // into the target.
    f.setDirectWriteFallback(false);
    // The order matters: permissions are narrowed before any text is written, and commit puts the
    // file in place only after all bytes went through. On an early return the destructor of
    // QSaveFile discards the unfinished file.
    if (!f.open(QIODevice::WriteOnly)
        || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(bajty) != bajty.size() || !f.commit())
        return {};
    return plik;
}

} // namespace marlune

// Items missing from the window are skipped, so the rebuild also works with incomplete menus.
void odswiez_liste_przegladarek_w_menu(TForm1 &okno)
{
    for (int i = 0; i < 6; ++i) {
        const Slot &s = sloty.at(std::size_t(i));
        QAction *glowna = okno.pozycja(QString::fromLatin1(s.pozycja));
        QAction *popup = okno.pozycja(QString::fromLatin1(s.pozycja_popup));
        const QString polecenie = polecenie_slotu(okno, i);
        if (i < 4) {
            const bool ustawiona = !przytnij(polecenie).isEmpty();
            for (QAction *a : {glowna, popup})
                if (a)
                    a->setEnabled(ustawiona);
            // Relies on zarejestruj_podglad having set the index on the main item; without it the
            // property reads as 0 and the general browser icon appears.
            if (glowna && popup)
                ustaw_obraz(popup, glowna->property("ImageIndex").toInt());
            continue;
        }
        const OpisPrzegladarki o = opis_przegladarki(polecenie);
        for (QAction *a : {glowna, popup}) {
            if (!a)
                continue;
            a->setText(jako_podpis(o.podpis));
            a->setEnabled(o.ustawiona);
            ustaw_obraz(a, o.obraz);
        }
    }
}

// The focus goes back to the editor whether the preview worked or not, after any message has been
// closed.
void Podglad_w_przegladarce(TForm1 &okno, const QString &podpis, const QString &polecenie)
{
    podglad(okno, podpis, polecenie);
    if (TSynEdit *e = okno.aktywny_edytor())
        e->setFocus();
}

// The stored functions refer to the window, so it must outlive the shell's hook and the registry
// entries. The first four pictures are set here because the menu rebuild copies them.
void zarejestruj_podglad(TForm1 &okno)
{
    for (int i = 0; i < 4; ++i)
        if (QAction *a = okno.pozycja(QString::fromLatin1(sloty.at(std::size_t(i)).pozycja)))
            ustaw_obraz(a, obrazy_slotow.at(std::size_t(i)));
    if (okno.powloka)
        okno.powloka->odswiez_liste_przegladarek_w_menu = [&okno] { odswiez_liste_przegladarek_w_menu(okno); };

    TForm1 *o = &okno;
    for (int i = 0; i < 6; ++i)
        okno.rejestr.dodaj(QString::fromLatin1(sloty.at(std::size_t(i)).obsluga),
                           [o, i](QObject *) { podglad_slotu(*o, i); });
    // Empty caption and command select the system's default program.
    okno.rejestr.dodaj(QStringLiteral("MenuItem762Click"),
                       [o](QObject *) { Podglad_w_przegladarce(*o, QString(), QString()); });
    okno.rejestr.dodaj(QStringLiteral("SpeedButton69Click"), [o](QObject *n) { SpeedButton69Click(*o, n); });
}
