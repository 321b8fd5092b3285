// Linked into every test program: before main runs, the process gets its
// own home, settings, data, runtime and temporary folders, so no test reads
// or writes the user's settings or files in the user's temporary folder (a
// running editor's preview page), or talks to the user's running editor, and
// tests run side by side never share a settings file, a temporary file or a
// single-instance socket. Child processes started by a test inherit the same
// folders.
//
// The folder is removed at exit. A test killed on its time limit never gets
// there: its folder stays until the next test process starts, which removes
// every such folder whose owner is gone. The owner holds a lock on a file
// in its folder for its whole run (the system drops it when the process
// dies, however it dies), and the folder's name carries the owner's process
// id for the moment before that file exists; a folder whose lock is held,
// or whose owner still runs, is never touched.
//
// No test reaches any address but the loopback: every HTTP, HTTPS and FTP
// request goes through a "proxy" on a closed loopback port (curl, which
// does all of the programs' transfers, reads these variables), and only
// 127.0.0.1, ::1 and localhost, where the tests run their own servers, are
// reached directly. A test that forgot to turn the automatic update check
// off, or to point the site root at its own server, gets a failed
// connection on this machine instead of a request to the program's site;
// a page the program asks the desktop to show goes to no browser.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char PRZEDROSTEK[] = "marlune-test-";
const char PLIK_WLASCICIELA[] = ".wlasciciel";

bool proces_istnieje(pid_t pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// The process id in "marlune-test-<pid>-XXXXXX"; 0 for another name.
pid_t pid_z_nazwy(const std::string &nazwa)
{
    const std::string reszta = nazwa.substr(sizeof PRZEDROSTEK - 1);
    char *koniec = nullptr;
    const long pid = std::strtol(reszta.c_str(), &koniec, 10);
    return koniec != reszta.c_str() && *koniec == '-' && pid > 0 ? pid_t(pid) : 0;
}

// Removes the folder of a test whose process is gone. Its lock taken
// first: a folder whose owner runs keeps it, and of two processes
// cleaning at once only one removes.
void usun_jesli_porzucony(const std::string &folder, const std::string &nazwa)
{
    std::error_code blad;
    const int plik = open((folder + "/" + PLIK_WLASCICIELA).c_str(), O_RDONLY | O_CLOEXEC);
    if (plik < 0) {
        // Not made yet (its owner between making the folder and locking),
        // or its owner died just then.
        if (errno == ENOENT && pid_z_nazwy(nazwa) && !proces_istnieje(pid_z_nazwy(nazwa)))
            std::filesystem::remove_all(folder, blad);
        return;
    }
    if (flock(plik, LOCK_EX | LOCK_NB) == 0)
        std::filesystem::remove_all(folder, blad);
    close(plik);
}

// The folders of this user's tests in `tmp` that outlived their owners.
void usun_porzucone(const std::string &tmp)
{
    DIR *katalog = opendir(tmp.c_str());
    if (!katalog)
        return;
    while (const dirent *w = readdir(katalog)) {
        const std::string nazwa = w->d_name;
        if (nazwa.compare(0, sizeof PRZEDROSTEK - 1, PRZEDROSTEK) != 0)
            continue;
        const std::string folder = tmp + "/" + nazwa;
        struct stat s;
        if (lstat(folder.c_str(), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != getuid())
            continue;
        usun_jesli_porzucony(folder, nazwa);
    }
    closedir(katalog);
}

// The lock file appears in the folder already locked: made under another
// name, locked, then renamed. Its descriptor stays open for the whole run,
// never passed on to child processes.
int zablokuj(const std::string &dom)
{
    const std::string tymczasowy = dom + "/.wlasciciel-nowy";
    const int plik = open(tymczasowy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (plik < 0)
        return -1;
    if (flock(plik, LOCK_EX) != 0 || rename(tymczasowy.c_str(), (dom + "/" + PLIK_WLASCICIELA).c_str()) != 0) {
        close(plik);
        return -1;
    }
    return plik;
}

struct SrodowiskoTestu {
    std::string dom;
    pid_t wlasciciel = 0;
    int blokada = -1;

    SrodowiskoTestu()
    {
        // A program started by a test (a second start, a helper) keeps
        // the folders of the test that started it.
        if (const char *juz = std::getenv("MARLUNE_DOM_TESTU"); juz && *juz) {
            // One started with an environment of the test's own making
            // still shares its temporary folder.
            if (const char *tmp = std::getenv("TMPDIR"); !tmp || !*tmp)
                setenv("TMPDIR", (std::string(juz) + "/tmp").c_str(), 1);
            return;
        }
        const char *tmp = std::getenv("TMPDIR");
        const std::string folder_tymczasowy = tmp && *tmp ? tmp : "/tmp";
        usun_porzucone(folder_tymczasowy);
        std::string wzor = folder_tymczasowy + "/" + PRZEDROSTEK + std::to_string(getpid()) + "-XXXXXX";
        if (!mkdtemp(wzor.data()))
            return;
        dom = wzor;
        wlasciciel = getpid();
        blokada = zablokuj(dom);
        const std::string runtime = dom + "/runtime";
        mkdir(runtime.c_str(), 0700);
        // QDir::tempPath() and every program the test starts take it.
        const std::string tymczasowy = dom + "/tmp";
        mkdir(tymczasowy.c_str(), 0700);
        setenv("TMPDIR", tymczasowy.c_str(), 1);
        setenv("MARLUNE_DOM_TESTU", dom.c_str(), 1);
        setenv("HOME", dom.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dom + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dom + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dom + "/cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        for (const char *zmienna : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "FTP_PROXY",
                                    "all_proxy", "ALL_PROXY"})
            setenv(zmienna, "http://127.0.0.1:9", 1);
        for (const char *zmienna : {"no_proxy", "NO_PROXY"})
            setenv(zmienna, "127.0.0.1,::1,localhost", 1);
        // xdg-open, asked to show a page, runs this instead of a browser.
        setenv("BROWSER", "true", 1);
        ekran_testow();
    }

    // The offscreen platform's own screen (800x800) is narrower than the
    // main window's design, and the program fits its window to its screen:
    // tests show their windows on a screen of 1280x1024, as a user's, and
    // put them on small ones where that is what they test.
    void ekran_testow() const
    {
        const char *platforma = std::getenv("QT_QPA_PLATFORM");
        if (!platforma || std::string(platforma) != "offscreen")
            return;
        const std::string plik = dom + "/ekran.json";
        if (FILE *f = std::fopen(plik.c_str(), "w")) {
            std::fputs("{\"screens\": [{\"name\": \"ekran\", \"x\": 0, \"y\": 0, "
                       "\"width\": 1280, \"height\": 1024}]}\n",
                       f);
            if (std::fclose(f) == 0)
                setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + plik).c_str(), 1);
        }
    }
    ~SrodowiskoTestu()
    {
        if (dom.empty() || getpid() != wlasciciel)
            return;
        std::error_code blad;
        std::filesystem::remove_all(dom, blad);
        if (blokada >= 0)
            close(blokada);
    }
};

SrodowiskoTestu srodowisko;

} // namespace
