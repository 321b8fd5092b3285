/*
 * Lists folders, sorts mounted volumes into kinds, and turns a chosen file's name into menu items
 * and HTML text. The two listing calls share one directory reader, which takes a name test as a
 * parameter, so a mask filters names before any stat is spent on a link. Volumes come from Qt's
 * mount list, and the kind of each is settled by type, device, mount point and finally the
 * kernel's own flag. The menu and text functions work from their arguments alone and keep no state
 * between calls.
 */
#include "PlikiPanelu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pliki_panelu {

namespace {

// "*" and "?" against a case-folded name; iterative, so a long name with
// many stars costs at most its length times the pattern's.
bool dopasuj(const QChar *w, const QChar *wk, const QChar *n, const QChar *nk)
{
    // The last star seen and the place in the name where its match ends so far. On a mismatch the
    // star swallows one more character and matching resumes after it. "*.htm" against "a.b.htm"
    // first tries the dot at index 1, fails on "b", and succeeds from the dot at index 3.
    const QChar *gwiazda = nullptr, *po_gwiezdzie = nullptr;
    while (n < nk) {
        if (w < wk && (*w == QLatin1Char('?') || *w == *n)) {
            ++w;
            ++n;
        } else if (w < wk && *w == QLatin1Char('*')) {
            gwiazda = w++;
            po_gwiezdzie = n;
        } else if (gwiazda) {
            w = gwiazda + 1;
            n = ++po_gwiezdzie;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern must be stars, which match nothing: "a*"
    // takes "a", but "a?" does not.
    while (w < wk && *w == QLatin1Char('*'))
        ++w;
    return w == wk;
}

// Letter case ignored, then the exact names; each name is folded once, not
// at every comparison.
void posortuj(QStringList &nazwy)
{
    std::vector<std::pair<QString, qsizetype>> klucze;
    klucze.reserve(size_t(nazwy.size()));
    for (qsizetype i = 0; i < nazwy.size(); ++i)
        klucze.emplace_back(nazwy.at(i).toCaseFolded(), i);
    // The comparison reads nazwy through the stored index while only klucze is reordered, so nazwy
    // must stay untouched until the swap at the end. "a.txt" and "A.txt" have equal folded keys,
    // so the exact names decide and "A.txt" comes first.
    std::sort(klucze.begin(), klucze.end(), [&nazwy](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return nazwy.at(a.second) < nazwy.at(b.second);
    });
    QStringList wynik;
    wynik.reserve(nazwy.size());
    for (const auto &k : klucze)
        wynik.append(nazwy.at(k.second));
    nazwy.swap(wynik);
}

// Entries of a folder of one kind, by d_type where the file system gives
// it and by stat (following links) where it does not.
template <typename Warunek>
QStringList wpisy(const QString &folder, bool katalogi, Warunek przyjmij)
{
    QStringList wynik;
    const QByteArray nazwa = QFile::encodeName(folder);
    DIR *d = ::opendir(nazwa.isEmpty() ? "." : nazwa.constData());
    if (!d)
        return wynik;
    // This descriptor belongs to the directory stream and closedir releases it, so it must not be
    // closed separately.
    const int fd = ::dirfd(d);
    while (const dirent *w = ::readdir(d)) {
        // Drops "." and ".." together with the hidden names.
        if (w->d_name[0] == '.')
            continue;
        bool pasuje;
        if (w->d_type == DT_REG)
            pasuje = !katalogi;
        else if (w->d_type == DT_DIR)
            pasuje = katalogi;
        else if (w->d_type == DT_LNK || w->d_type == DT_UNKNOWN)
            pasuje = true;   // decided by stat below, after the cheaper name test
        else
            continue;        // FIFOs, devices, sockets
        if (!pasuje)
            continue;
        const QString n = QFile::decodeName(w->d_name);
        if (!przyjmij(n))
            continue;
        if (w->d_type == DT_LNK || w->d_type == DT_UNKNOWN) {
            struct stat st {};
            // With flags 0 the link is followed, so the target's kind counts; a dangling link
            // fails here and is left out. The name is resolved against the open folder, so no full
            // path has to be built.
            if (::fstatat(fd, w->d_name, &st, 0) != 0)
                continue;
            if (katalogi ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
                continue;
        }
        wynik.append(n);
    }
    ::closedir(d);
    posortuj(wynik);
    return wynik;
}

// True for the folder itself and for what lies below it. The added slash keeps "/mediaserver" from
// passing as part of "/media".
bool pod_folderem(const QString &sciezka, const char *folder)
{
    const QString f = QString::fromLatin1(folder);
    return sciezka == f || sciezka.startsWith(f + QLatin1Char('/'));
}

// Asks sysfs whether the device is removable. The first candidate that has a "removable" file
// decides; a device without one, or one not under /dev, counts as fixed.
bool wymienny_wedlug_systemu(const QString &urzadzenie)
{
    if (!urzadzenie.startsWith(QLatin1String("/dev/")))
        return false;
    // Resolves links such as those in /dev/disk/by-uuid to the kernel's device name. The result is
    // empty when the path does not exist, and the name is then used as given.
    QString nazwa = QFileInfo(urzadzenie).canonicalFilePath();
    if (nazwa.isEmpty())
        nazwa = urzadzenie;
    nazwa = nazwa.mid(5);
    // A partition's disk: sdb1 -> sdb, mmcblk0p1 -> mmcblk0.
    QStringList kandydaci{nazwa};
    QString dysk = nazwa;
    // The "p" goes only when a digit stands before it: "mmcblk0p1" becomes "mmcblk0p" and then
    // "mmcblk0", while "sdp1" becomes "sdp" and keeps its letter.
    while (!dysk.isEmpty() && dysk.back().isDigit())
        dysk.chop(1);
    if (dysk.endsWith(QLatin1Char('p')) && dysk.size() > 1 && dysk.at(dysk.size() - 2).isDigit())
        dysk.chop(1);
    // The full name is tried before the shortened one because a whole disk's name can end in a
    // digit too: "sr0" must not be looked up as "sr".
    kandydaci << dysk;
    for (const QString &k : kandydaci) {
        QFile f(QStringLiteral("/sys/block/") + k + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly))
            return f.read(1) == "1";
    }
    return false;
}

} // namespace

// Splits the mask at semicolons and folds each pattern once. "*.*" sets a flag instead of becoming
// a pattern, since as a pattern it would demand a dot. A mask with no usable part, such as ";",
// leaves neither flag nor pattern and matches no name.
Maska::Maska(const QString &maska) : tekst_(maska)
{
    for (const QString &w : maska.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = w.trimmed();
        if (t == QLatin1String("*.*") || t == QLatin1String("*"))
            wszystko_ = true;
        else if (!t.isEmpty())
            wzorce_.push_back(t.toCaseFolded());
    }
}

bool Maska::pasuje(const QString &nazwa) const
{
    if (wszystko_)
        return true;
    const QString n = nazwa.toCaseFolded();
    for (const QString &w : wzorce_)
        if (dopasuj(w.constData(), w.constData() + w.size(), n.constData(), n.constData() + n.size()))
            return true;
    return false;
}

QStringList pliki_folderu(const QString &folder, const Maska &maska)
{
    // An empty path would otherwise reach wpisy, which opens "." for it and would list the
    // process's current folder.
    if (folder.isEmpty())
        return {};
    return wpisy(folder, false, [&maska](const QString &n) { return maska.pasuje(n); });
}

QStringList podfoldery(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return wpisy(folder, true, [](const QString &) { return true; });
}

// The tests run in order and the first hit wins, so a disc mounted under /media gets the CD
// picture and not the removable one.
int obrazek_woluminu(const QString &typ_systemu, const QString &urzadzenie, const QString &punkt)
{
    const QString typ = typ_systemu.toLower();
    if (typ == QLatin1String("iso9660") || typ == QLatin1String("udf") || typ == QLatin1String("cd9660"))
        return OBRAZEK_CD;
    static const char *const sieciowe[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs",
                                           "9p", "afs", "ncpfs", "davfs", "fuse.davfs2", "glusterfs",
                                           "ceph", "fuse.rclone"};
    for (const char *s : sieciowe)
        if (typ == QLatin1String(s))
            return OBRAZEK_SIEC;
    // Catches network mounts of other types by the form of their source: "//server/share" or
    // "server:/export".
    if (urzadzenie.startsWith(QLatin1String("//")) || urzadzenie.contains(QLatin1String(":/")))
        return OBRAZEK_SIEC;
    if (typ == QLatin1String("tmpfs") || typ == QLatin1String("ramfs")
        || urzadzenie.startsWith(QLatin1String("/dev/ram")) || urzadzenie.startsWith(QLatin1String("/dev/zram")))
        return OBRAZEK_RAM;
    // The sysfs lookup stands last so that it is skipped when the mount point already decides. A
    // volume mounted at /media itself gets the fixed picture; those below it get the removable
    // one.
    if (pod_folderem(punkt, "/media") || pod_folderem(punkt, "/run/media") || wymienny_wedlug_systemu(urzadzenie))
        return punkt == QLatin1String("/media") ? OBRAZEK_DYSK : OBRAZEK_WYMIENNY;
    return OBRAZEK_DYSK;
}

// The root is added unconditionally and skipped in the loop, so it appears once and stays in
// front; just the others are sorted.
std::vector<Wolumin> woluminy()
{
    std::vector<Wolumin> wynik;
    const QStorageInfo glowny = QStorageInfo::root();
    wynik.push_back({QStringLiteral("/"),
                     obrazek_woluminu(QString::fromLatin1(glowny.fileSystemType()),
                                      QString::fromLocal8Bit(glowny.device()), QStringLiteral("/"))});
    std::vector<Wolumin> pozostale;
    for (const QStorageInfo &w : QStorageInfo::mountedVolumes()) {
        if (!w.isValid() || !w.isReady())
            continue;
        const QString punkt = w.rootPath();
        if (punkt == QLatin1String("/") || punkt.isEmpty())
            continue;
        // /run is left out as a system folder, but /run/media below it holds users' removable
        // volumes and has to be kept.
        if (pod_folderem(punkt, "/proc") || pod_folderem(punkt, "/sys") || pod_folderem(punkt, "/dev")
            || (pod_folderem(punkt, "/run") && !pod_folderem(punkt, "/run/media")) || pod_folderem(punkt, "/snap"))
            continue;
        // Single files bound into a container are no volumes to browse.
        if (!QFileInfo(punkt).isDir())
            continue;
        // A mount point listed twice is shown once, with the kind found for its first entry.
        if (std::any_of(pozostale.begin(), pozostale.end(),
                        [&punkt](const Wolumin &v) { return v.punkt_montowania == punkt; }))
            continue;
        pozostale.push_back({punkt, obrazek_woluminu(QString::fromLatin1(w.fileSystemType()),
                                                     QString::fromLocal8Bit(w.device()), punkt)});
    }
    std::sort(pozostale.begin(), pozostale.end(),
              [](const Wolumin &a, const Wolumin &b) { return a.punkt_montowania < b.punkt_montowania; });
    wynik.insert(wynik.end(), pozostale.begin(), pozostale.end());
    return wynik;
}

QString w_folderze(const QString &folder, const QString &nazwa)
{
    if (folder.isEmpty())
        return nazwa;
    return folder.endsWith(QLatin1Char('/')) ? folder + nazwa : folder + QLatin1Char('/') + nazwa;
}

// --- menu ---------------------------------------------------------------------

QString wielkie_ascii(const QString &tekst)
{
    QString w = tekst;
    for (QChar &z : w)
        if (z >= QLatin1Char('a') && z <= QLatin1Char('z'))
            z = QChar(z.unicode() - 'a' + 'A');
    return w;
}

// Only the name is upper-cased here, so the extensions passed in must already be upper case and
// begin with their dot.
bool ma_rozszerzenie(const QString &nazwa, std::initializer_list<const char *> rozszerzenia)
{
    const QString w = wielkie_ascii(nazwa);
    for (const char *r : rozszerzenia)
        if (w.endsWith(QLatin1String(r)))
            return true;
    return false;
}

namespace {

// Shared by plik_do_otwarcia and menu_pliku, so a page type added here can be opened and also gets
// the link item.
const std::initializer_list<const char *> STRONY = {".HTM",  ".HTML",  ".XHT",  ".XHTML", ".DHTM",
                                                    ".PHTM", ".DHTML", ".PHTML", ".PHP",  ".PHP3",
                                                    ".PHP4", ".PHP5",  ".PHP6"};

} // namespace

bool plik_do_otwarcia(const QString &nazwa)
{
    return ma_rozszerzenie(nazwa, STRONY)
           || ma_rozszerzenie(nazwa, {".CSS", ".JS", ".SQL", ".XML", ".XSD", ".XSL", ".XSLT", ".DTD"});
}

// The first matching group sets the insert items; a name in none of them leaves both captions
// empty and both pictures at -1. "data.sql" can be opened but offers no insertion, and "clip.mp4"
// gets the second item only when html5 is true.
MenuPliku menu_pliku(const QString &nazwa, bool html5)
{
    MenuPliku m;
    m.otworz = plik_do_otwarcia(nazwa);
    auto jeden = [&m](const QString &podpis, int obrazek) {
        m.wstaw1 = podpis;
        m.obrazek1 = obrazek;
    };
    auto drugi = [&m](const QString &podpis, int obrazek) {
        m.wstaw2 = podpis;
        m.obrazek2 = obrazek;
    };
    if (ma_rozszerzenie(nazwa, {".GIF", ".JPG", ".JPEG", ".BMP", ".PNG", ".PPM", ".PGM", ".PBM", ".XPM", ".ICO"})) {
        jeden(podpis::OBRAZEK, OBRAZEK_OBRAZEK);
    } else if (ma_rozszerzenie(nazwa, {".SWF"})) {
        jeden(podpis::FLASH, OBRAZEK_FLASH);
    } else if (ma_rozszerzenie(nazwa, STRONY)) {
        jeden(podpis::ODSYLACZ, OBRAZEK_ODSYLACZ);
    } else if (ma_rozszerzenie(nazwa, {".CSS"})) {
        jeden(podpis::ARKUSZ, OBRAZEK_ARKUSZ);
        drugi(podpis::ARKUSZ_ALTERNATYWNY, OBRAZEK_ARKUSZ);
    } else if (ma_rozszerzenie(nazwa, {".JS"})) {
        jeden(podpis::SKRYPT, OBRAZEK_ARKUSZ);
    } else if (ma_rozszerzenie(nazwa, {".AIF", ".AIFC", ".AIFF", ".AU", ".KAR", ".MID", ".MIDI", ".MP2", ".MP3",
                                       ".MPGA", ".RA", ".RAM", ".SND", ".WAV", ".M3U", ".M4A", ".M4B", ".M4P",
                                       ".WMA", ".OGG", ".AAC", ".ASF", ".WEBA"})) {
        jeden(podpis::AUDIO_EMBED, OBRAZEK_EMBED);
        if (html5)
            drugi(podpis::AUDIO_HTML5, OBRAZEK_AUDIO);
    } else if (ma_rozszerzenie(nazwa, {".AVI", ".DIF", ".DV", ".M4V", ".MOV", ".M4U", ".MOVIE", ".MP4", ".MPE",
                                       ".MPEG", ".MPG", ".FLV", ".MXU", ".QT", ".WMV", ".3GP", ".MKV", ".RM",
                                       ".RMVB", ".OGV", ".WEBM"})) {
        jeden(podpis::WIDEO_EMBED, OBRAZEK_EMBED);
        if (html5)
            drugi(podpis::WIDEO_HTML5, OBRAZEK_WIDEO);
    }
    return m;
}

// --- insertions ------------------------------------------------------------------

Wstawka tekst_obrazka(const QString &adres, int szerokosc, int wysokosc, const QString &zamkniecie)
{
    // Stays empty unless both sizes are at least 1, so a picture of unknown size gets no width or
    // height at all.
    QString rozmiar;
    if (szerokosc >= 1 && wysokosc >= 1)
        rozmiar = QStringLiteral("width=\"%1\" height=\"%2\" ").arg(szerokosc).arg(wysokosc);
    // The address is joined on and not passed through arg(), which would take a "%20" in it for a
    // placeholder. The length of this part is the caret's place: between the quotes of alt.
    const QString przed = QStringLiteral("<img src=\"") + adres + QStringLiteral("\" style=\"border: 0\" ") + rozmiar
                          + QStringLiteral("alt=\"");
    return {przed + QStringLiteral("\"") + zamkniecie + QStringLiteral(">"), przed.size()};
}

Wstawka tekst_arkusza(const QString &adres, const QString &zamkniecie)
{
    return {QStringLiteral("<link rel=\"Stylesheet\" href=\"") + adres + QStringLiteral("\" type=\"text/css\"")
                + zamkniecie + QStringLiteral(">"),
            -1};
}

Wstawka tekst_arkusza_alternatywnego(const QString &adres, const QString &zamkniecie)
{
    // Cut after the opening quote of title, so its length puts the caret where the sheet's title
    // is to be typed.
    const QString przed = QStringLiteral("<link rel=\"Alternate stylesheet\" href=\"") + adres
                          + QStringLiteral("\" type=\"text/css\" title=\"");
    return {przed + QStringLiteral("\"") + zamkniecie + QStringLiteral(">"), przed.size()};
}

Wstawka tekst_skryptu(const QString &adres)
{
    // A script element needs its own end tag in HTML and XHTML alike, so there is no closer to
    // pass.
    return {QStringLiteral("<script type=\"text/javascript\" src=\"") + adres + QStringLiteral("\"></script>"), -1};
}

} // namespace pliki_panelu
