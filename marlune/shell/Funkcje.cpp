/*
 * Helpers for number and text conversion, error texts, renaming, the trash and two widgets,
 * working on their arguments and the system alone. Number checks and the hexadecimal conversion
 * rest on tekst_na_liczbe, so they accept the same spellings. usun_do_kosza goes through
 * przenies_do_kosza, which uses zmien_nazwe_bez_zastepowania to take back a misplaced move. File
 * operations report failure by a false result, while unusable arguments of some text and list
 * helpers raise exceptions.
 */
#include "Funkcje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace marlune {
namespace {

struct BladGniazda {
    qint32 kod;
    const char *opis;
};

// The codes are Winsock numbers, not errno values: Linux reports a refused connection as 111,
// which is not found here and gives "Błąd 111.". The array size has to grow with the list, since
// surplus entries do not compile.
constexpr std::array<BladGniazda, 51> bledy_gniazd{{
    {10004, "Przerwane wywołanie (błąd 10004)."},
    {10009, "Błędny numer pliku (błąd 10009)."},
    {10013, "Brak uprawnień (błąd 10013)."},
    {10014, "Błędny adres (błąd 10014)."},
    {10022, "Niepoprawny parametr (błąd 10022)."},
    {10024, "Zbyt wiele otwartych plików (błąd 10024)."},
    {10035, "Operacja spowodowałaby zablokowanie (błąd 10035)."},
    {10036, "Operacja w trakcie wykonywania (błąd 10036)."},
    {10037, "Operacja już trwa (błąd 10037)."},
    {10038, "Błędna operacja na gnieździe (błąd 10038)."},
    {10039, "Brak adresu przeznaczenia (błąd 10039)."},
    {10040, "Wiadomość jest zbyt długa (błąd 10040)."},
    {10041, "Zły protokół dla gniazda (błąd 10041)."},
    {10042, "Protokół nie jest dostępny (błąd 10042)."},
    {10043, "Protokół nie jest obsługiwany (błąd 10043)."},
    {10044, "Gniazdo nie jest obsługiwane (błąd 10044)."},
    {10045, "Operation not supported on Socket (błąd 10045)."},
    {10046, "Rodzina protokołów nie jest obsługiwana (błąd 10046)."},
    {10047, "Rodzina adresów nie jest obsługiwana (błąd 10047)."},
    {10048, "Adres jest w użyciu (błąd 10048)."},
    {10049, "Nie można przypisać żądanego adresu (błąd 10049)."},
    {10050, "Sieć jest wyłączona (błąd 10050)."},
    {10051, "Sieć jest niedostępna (błąd 10051)."},
    {10052, "Network dropped connection on reset (błąd 10052)."},
    {10053, "Software caused connection abort (błąd 10053)."},
    {10054, "Connection reset by peer (błąd 10054)."},
    {10055, "Brak miejsca w buforze (błąd 10055)."},
    {10056, "Socket is already connected (błąd 10056)."},
    {10057, "Socket is not connected (błąd 10057)."},
    {10058, "Can't send after Socket shutdown (błąd 10058)."},
    {10059, "Za dużo odniesień: dowiązanie niemożliwe (błąd 10059)."},
    {10060, "Przekroczenie czasu połączenia z serwerem (błąd 10060)."},
    {10061, "Połączenie zostało odrzucone (błąd 10061)."},
    {10062, "Zbyt wiele poziomów łączy symbolicznych (błąd 10062)."},
    {10063, "Nazwa pliku jest zbyt długa (błąd 10063)."},
    {10064, "Serwer jest wyłączony (błąd 10064)."},
    {10065, "Nie można odnaleźć ścieżki do serwera (błąd 10065)."},
    {10066, "Folder nie jest pusty (błąd 10066)."},
    {10067, "Zbyt wiele procesów (błąd 10067)."},
    {10068, "Zbyt wielu użytkowników (błąd 10068)."},
    {10069, "Brak miejsca na dysku serwera (błąd 10069)."},
    {10070, "Nieaktualny uchwyt pliku NFS (błąd 10070)."},
    {10071, "Zbyt wiele poziomów zagnieżdżenia w ścieżce (błąd 10071)."},
    {10091, "Podsystem sieci jest niezdatny do użytku (błąd 10091)."},
    {10092, "Biblioteka dynamiczna Winsock nie może obsłużyć tego programu (błąd 10092)."},
    {10093, "Biblioteka dynamiczna Winsock nie została zainicjowana (błąd 10093)."},
    {10101, "Rozłączony (błąd 10101)."},
    {11001, "Nie odnaleziono serwera (błąd 11001)."},
    {11002, "Nie odnaleziono serwera (błąd 11002)."},
    {11003, "Błąd niemożliwy do usunięcia (błąd 11003)."},
    {11004, "Valid name, no data record of requested type (błąd 11004)."},
}};

// Only ASCII digits count. The letter is valued first and then held against the base, so "a" is 10
// in base 16 but -1 in base 10.
int wartosc_cyfry(QChar c, int podstawa)
{
    const char16_t u = c.unicode();
    int w = -1;
    if (u >= u'0' && u <= u'9')
        w = u - u'0';
    else if (u >= u'a' && u <= u'f')
        w = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        w = u - u'A' + 10;
    return w < podstawa ? w : -1;
}

} // namespace

// Reads from left to right with one index: blanks, sign, base mark, digits. The result is written
// only on success, so a caller's value survives a failed conversion. Blanks behind the digits or
// between sign and digits make the text invalid.
bool tekst_na_liczbe(const QString &tekst, qint32 &wynik)
{
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    while (i < n && (tekst.at(i) == QLatin1Char(' ') || tekst.at(i) == QLatin1Char('\t')))
        ++i;
    bool ujemna = false;
    if (i < n && (tekst.at(i) == QLatin1Char('-') || tekst.at(i) == QLatin1Char('+'))) {
        ujemna = tekst.at(i) == QLatin1Char('-');
        ++i;
    }
    int podstawa = 10;
    // The base mark comes after the sign, so "-$10" is -16. A lone "0" has no second character and
    // stays decimal.
    if (i < n && tekst.at(i) == QLatin1Char('$')) {
        podstawa = 16;
        ++i;
    } else if (i + 1 < n && tekst.at(i) == QLatin1Char('0')
               && (tekst.at(i + 1) == QLatin1Char('x') || tekst.at(i + 1) == QLatin1Char('X'))) {
        podstawa = 16;
        i += 2;
    }
    // Nothing is left for digits: an empty text, a lone sign, "$" or "0x" is no number.
    if (i >= n)
        return false;
    // Hexadecimal may fill all 32 bits (wrapping into the negative range);
    // decimal must fit a signed 32-bit number.
    const quint64 granica = podstawa == 16 ? 0xFFFFFFFFull : (ujemna ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 wartosc = 0;
    for (; i < n; ++i) {
        const int cyfra = wartosc_cyfry(tekst.at(i), podstawa);
        if (cyfra < 0)
            return false;
        // Checking the limit after each digit keeps the 64-bit value from overflowing: it is at
        // most 0xFFFFFFFF before the next multiplication by 16 or 10.
        wartosc = wartosc * quint64(podstawa) + quint64(cyfra);
        if (wartosc > granica)
            return false;
    }
    // The sign is applied in unsigned arithmetic, where wrapping is defined. "-2147483648" gives
    // the bits 0x80000000, whose negation is the same pattern and reads as the smallest qint32;
    // "$FFFFFFFF" reads as -1.
    const quint32 bity = quint32(wartosc);
    wynik = qint32(ujemna ? quint32(0u - bity) : bity);
    return true;
}

QString opis_bledu_systemowego(int kod)
{
    if (kod == 0)
        return QString();
#ifdef __GLIBC__
    // Codes the system has no text for give nothing, as elsewhere.
    if (!strerrordesc_np(kod))
        return QString();
    char bufor[512];
    // This is the GNU strerror_r, which may return a fixed text and leave the buffer unused, so
    // the returned pointer is what must be read.
    const char *tekst = strerror_r(kod, bufor, sizeof bufor);
    return QString::fromLocal8Bit(tekst);
#else
    return QString::fromLocal8Bit(std::strerror(kod));
#endif
}

QString opis_bledu_gniazda(qint32 kod)
{
    if (kod == 0)
        return QString();
    for (const auto &b : bledy_gniazd)
        if (b.kod == kod)
            return QString::fromUtf8(b.opis);
    return QStringLiteral("Błąd %1.").arg(kod);
}

TTableString podziel_tekst(const QString &tekst, const QString &separator)
{
    TTableString wynik;
    // Needed for more than the result: an empty separator would be found at the start position
    // again and again, and the loop below would not end.
    if (separator.isEmpty()) {
        wynik << tekst;
        return wynik;
    }
    qsizetype poczatek = 0;
    for (;;) {
        const qsizetype pozycja = tekst.indexOf(separator, poczatek, Qt::CaseSensitive);
        if (pozycja < 0)
            break;
        wynik << tekst.mid(poczatek, pozycja - poczatek);
        poczatek = pozycja + separator.size();
    }
    // The rest after the last separator is added even when empty, so the list has at least one
    // entry: "a||b" gives "a", "", "b", and an empty text gives one empty entry.
    wynik << tekst.mid(poczatek);
    return wynik;
}

QString cyfra_szesnastkowa(int cyfra)
{
    if (cyfra >= 10 && cyfra <= 15)
        return QString(QChar(u'A' + (cyfra - 10)));
    return QString::number(cyfra);
}

QString dziesietna_na_szesnastkowa(const QString &tekst)
{
    if (tekst.isEmpty())
        return QString();
    qint32 wartosc = 0;
    // The text may be hexadecimal already, as tekst_na_liczbe reads both: "$1F" passes and comes
    // back as "1F".
    if (!tekst_na_liczbe(tekst, wartosc))
        throw BladKonwersji(
            QStringLiteral("\"%1\" nie jest poprawną liczbą całkowitą.").arg(tekst).toStdString());
    QString wynik;
    // Digits come out lowest first and are put in front: 26 gives "A", then 1 gives "1A". The test
    // at the end lets 0 produce one "0".
    do {
        wynik.prepend(cyfra_szesnastkowa(wartosc % 16));
        wartosc /= 16;
    } while (wartosc != 0);
    return wynik;
}

bool czy_liczba_nieujemna(const QString &tekst)
{
    qint32 wartosc = 0;
    // Hexadecimal text with the top bit set counts as negative here: "$FFFFFFFF" is -1 and gives
    // false.
    return tekst_na_liczbe(tekst, wartosc) && wartosc >= 0;
}

QString liczba_z_zerami_wiodacymi(qint32 liczba, quint8 szerokosc)
{
    QString wynik = QString::number(liczba);
    // A longer number is not cut: 12345 at width 3 stays "12345", while -5 at width 4 becomes
    // "00-5".
    if (wynik.size() < szerokosc)
        wynik.prepend(QString(szerokosc - wynik.size(), QLatin1Char('0')));
    return wynik;
}

QString z_koncami_linii(const QString &tekst, const QString &koniec)
{
    QString t = tekst;
    // CR LF has to go first. If single CRs were replaced before it, each CR LF would turn into two
    // line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (koniec != QLatin1String("\n"))
        t.replace(QLatin1Char('\n'), koniec);
    return t;
}

QString przytnij(const QString &tekst)
{
    qsizetype p = 0, k = tekst.size();
    // Compares codes instead of asking for white space, so a no-break space (code 160) stays. In a
    // text of blanks p runs up to k and the result is empty.
    while (p < k && tekst.at(p).unicode() <= 32)
        ++p;
    while (k > p && tekst.at(k - 1).unicode() <= 32)
        --k;
    return tekst.mid(p, k - p);
}

QString pusty_na_zero(const QString &tekst)
{
    return tekst.isEmpty() ? QStringLiteral("0") : tekst;
}

QString sciezka_na_adres_url(const QString &sciezka)
{
    QString wynik = sciezka;
    wynik.replace(QLatin1Char('\\'), QLatin1Char('/'));
    wynik.replace(QLatin1Char(' '), QLatin1String("%20"));
    return wynik;
}

QString usun_ostatnie_znaki(const QString &tekst, quint32 ile)
{
    // QString::left returns the whole text for a negative length, so without this check asking for
    // too much would remove nothing and go unnoticed. Removing exactly the full length is allowed
    // and gives "".
    if (qsizetype(ile) > tekst.size())
        throw std::out_of_range(QStringLiteral("Nie można usunąć %1 znaków z tekstu o długości %2.")
                                    .arg(ile)
                                    .arg(tekst.size())
                                    .toStdString());
    return tekst.left(tekst.size() - qsizetype(ile));
}

bool zmien_nazwe_bez_zastepowania(const QString &z, const QString &na, int &blad)
{
    const QByteArray zrodlo = QFile::encodeName(z);
    const QByteArray cel = QFile::encodeName(na);
    // Read blad only after a false result: when the link route below succeeds, it still holds the
    // code from renameat2.
    blad = 0;
    if (::renameat2(AT_FDCWD, zrodlo.constData(), AT_FDCWD, cel.constData(), RENAME_NOREPLACE) == 0)
        return true;
    blad = errno;
    // These three codes mean that the kernel or the file system does not support the flag. Any
    // other code, such as EEXIST, is a real refusal and is final.
    if (blad != EINVAL && blad != ENOSYS && blad != ENOTSUP)
        return false;
    // The file system cannot refuse a replacement by itself: a new hard link
    // fails when the name is taken, and only then is the old name dropped.
    if (::link(zrodlo.constData(), cel.constData()) == 0) {
        if (::unlink(zrodlo.constData()) == 0)
            return true;
        // The code is saved before the second unlink can change errno. That unlink drops the new
        // name again, so the file is left under its old one.
        blad = errno;
        ::unlink(cel.constData());
        return false;
    }
    blad = errno;
    return false;
}

bool przenies_do_kosza(const QString &plik, int &blad)
{
    blad = 0;
    const QFileInfo info(plik);
    // exists() follows links, so a link whose target is gone looks missing. The isSymLink tests
    // let such a link, or a link to a folder, go to the trash as a link.
    if (!info.exists() && !info.isSymLink()) {
        blad = ENOENT;
        return false;
    }
    if (info.isDir() && !info.isSymLink()) {
        blad = EISDIR;
        return false;
    }
    // The trash lives in the data folder, which a fresh account may lack;
    // without it the trash cannot be set up.
    const QString dane = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Cleared first, so that a code left by some earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    if (dane.isEmpty() || !QDir().mkpath(dane)) {
        blad = errno;
        return false;
    }
    // When no trash can be set up, QFile::moveToTrash still moves the file,
    // into "files" below the working folder, and reports success with a
    // relative path. Such a move is taken back.
    const bool byl_files = QFileInfo::exists(QStringLiteral("files"));
    const bool byl_info = QFileInfo::exists(QStringLiteral("info"));
    QString w_koszu;
    errno = 0;
    if (!QFile::moveToTrash(plik, &w_koszu)) {
        blad = errno;
        return false;
    }
    if (QFileInfo(w_koszu).isAbsolute())
        return true;
    int powrot = 0;
    // The file goes back first and its .trashinfo is deleted next, because rmdir removes only
    // empty folders. The way back does not replace a file that has meanwhile taken the old name,
    // and its code goes to powrot, apart from blad.
    zmien_nazwe_bez_zastepowania(w_koszu, plik, powrot);
    QFile::remove(QStringLiteral("info/") + QFileInfo(w_koszu).fileName() + QStringLiteral(".trashinfo"));
    if (!byl_files)
        QDir().rmdir(QStringLiteral("files"));
    if (!byl_info)
        QDir().rmdir(QStringLiteral("info"));
    blad = 0;
    return false;
}

bool usun_do_kosza(QWidget *wlasciciel, const QString &plik)
{
    Q_UNUSED(wlasciciel); // the trash shows nothing, so no window owns anything
    int blad = 0;
    // The error code is dropped here; a caller that wants the reason uses przenies_do_kosza
    // directly.
    return !plik.isEmpty() && przenies_do_kosza(plik, blad);
}

QString pobierz_folder_systemowy(const QString &nazwa)
{
    QStandardPaths::StandardLocation miejsce;
    if (nazwa.compare(QLatin1String("Desktop"), Qt::CaseInsensitive) == 0)
        miejsce = QStandardPaths::DesktopLocation;
    else if (nazwa.compare(QLatin1String("Personal"), Qt::CaseInsensitive) == 0)
        miejsce = QStandardPaths::DocumentsLocation;
    else if (nazwa.compare(QLatin1String("AppData"), Qt::CaseInsensitive) == 0)
        miejsce = QStandardPaths::GenericConfigLocation;
    else
        return QString();
    const QString folder = QStandardPaths::writableLocation(miejsce);
    // writableLocation may name a folder that does not exist, hence the check on disk.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return QDir::cleanPath(folder);
}

int ustaw_przewijanie_poziome_listy(QListWidget *lista)
{
    if (!lista)
        throw std::invalid_argument("ustaw_przewijanie_poziome_listy: brak listy");
    const QFontMetrics miara(lista->font());
    int najszersza = 0;
    // Measured with the list's font for all items, even for one that has a font of its own. An
    // empty list gives an extent of 5.
    for (int i = 0; i < lista->count(); ++i)
        najszersza = std::max(najszersza, miara.horizontalAdvance(lista->item(i)->text()));
    const int zasieg = najszersza + 5;
    // The view sizes its scrollable area from its items; it only has to be
    // allowed to scroll sideways, one pixel at a time.
    lista->setWrapping(false);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lista->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    return zasieg;
}

void obroc_strone(QTabWidget *strony, bool dalej)
{
    const int n = strony ? strony->count() : 0;
    if (n == 0)
        return;
    // Going back adds n - 1 instead of subtracting 1, which keeps the operand of % from turning
    // negative: with 4 pages, 0 goes to 3, and forward from 3 gives 4 % 4 = 0. The return above
    // also spares a division by zero.
    strony->setCurrentIndex((strony->currentIndex() + (dalej ? 1 : n - 1)) % n);
}

} // namespace marlune
