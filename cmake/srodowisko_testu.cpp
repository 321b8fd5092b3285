// Linked into every test program: before main runs, the process gets its
// own home, settings, data and runtime folders, so no test reads or writes
// the user's settings or talks to the user's running editor, and tests run
// side by side never share a settings file or a single-instance socket.
// Child processes started by a test inherit the same folders.
//
// No test reaches any address but the loopback: every HTTP, HTTPS and FTP
// request goes through a "proxy" on a closed loopback port (curl, which
// does all of the programs' transfers, reads these variables), and only
// 127.0.0.1, ::1 and localhost, where the tests run their own servers, are
// reached directly. A test that forgot to turn the automatic update check
// off, or to point the site root at its own server, gets a failed
// connection on this machine instead of a request to the program's site;
// a page the program asks the desktop to show goes to no browser.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SrodowiskoTestu {
    std::string dom;
    pid_t wlasciciel = 0;

    SrodowiskoTestu()
    {
        // A program started by a test (a second start, a helper) keeps
        // the folders of the test that started it.
        if (const char *juz = std::getenv("MARLUNE_DOM_TESTU"); juz && *juz)
            return;
        const char *tmp = std::getenv("TMPDIR");
        std::string wzor = std::string(tmp && *tmp ? tmp : "/tmp") + "/marlune-test-XXXXXX";
        if (!mkdtemp(wzor.data()))
            return;
        dom = wzor;
        wlasciciel = getpid();
        const std::string runtime = dom + "/runtime";
        mkdir(runtime.c_str(), 0700);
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
    }
    ~SrodowiskoTestu()
    {
        if (dom.empty() || getpid() != wlasciciel)
            return;
        std::error_code blad;
        std::filesystem::remove_all(dom, blad);
    }
};

SrodowiskoTestu srodowisko;

} // namespace
