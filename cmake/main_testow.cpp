// The one main of a folder's test program: the first argument names the
// test file whose entry runs (see marlune/testy/ProgramTestow.h); the entry
// gets the remaining arguments as its own main would.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace marlune::testy {

using WejscieTestu = int (*)(int argc, char **argv);

namespace {

struct Wpis {
    WejscieTestu wejscie;
    std::string folder; // the test file's, where its fixtures lie
};

std::map<std::string, Wpis> &rejestr()
{
    static std::map<std::string, Wpis> wpisy;
    return wpisy;
}

std::string biezacy;

std::string folder_pliku(const std::string &plik)
{
    const auto ukosnik = plik.find_last_of('/');
    return ukosnik == std::string::npos ? std::string() : plik.substr(0, ukosnik);
}

std::string klucz_pliku(const char *plik)
{
    std::string nazwa(plik);
    if (const auto ukosnik = nazwa.find_last_of("/\\"); ukosnik != std::string::npos)
        nazwa.erase(0, ukosnik + 1);
    if (const auto kropka = nazwa.rfind('.'); kropka != std::string::npos)
        nazwa.erase(kropka);
    return nazwa;
}

} // namespace

int zarejestruj(const char *plik, WejscieTestu wejscie)
{
    const std::string klucz = klucz_pliku(plik);
    if (!rejestr().emplace(klucz, Wpis{wejscie, folder_pliku(plik)}).second) {
        std::fprintf(stderr, "Two test entries named %s in one program\n", klucz.c_str());
        std::abort();
    }
    return static_cast<int>(rejestr().size());
}

const char *biezacy_test()
{
    return biezacy.c_str();
}

} // namespace marlune::testy

int main(int argc, char **argv)
{
    using namespace marlune::testy;
    const auto wpis = argc > 1 ? rejestr().find(argv[1]) : rejestr().end();
    if (wpis == rejestr().end()) {
        std::fprintf(stderr, "Usage: %s <test> [QtTest arguments]\n", argc > 0 ? argv[0] : "testy");
        if (argc > 1)
            std::fprintf(stderr, "No test named %s here.\n", argv[1]);
        std::fprintf(stderr, "Tests:\n");
        for (const auto &[klucz, wejscie] : rejestr())
            std::fprintf(stderr, "  %s\n", klucz.c_str());
        return 2;
    }
    biezacy = wpis->first;
    // ctest names the folder of the test's fixtures; run by hand, the test
    // finds them beside its file, where the build saw it.
    const std::string &folder = wpis->second.folder;
    struct stat s;
    if (!std::getenv("MARLUNE_KATALOG_TESTU") && !folder.empty() && folder[0] == '/'
        && stat(folder.c_str(), &s) == 0 && S_ISDIR(s.st_mode))
        setenv("MARLUNE_KATALOG_TESTU", folder.c_str(), 1);
    // The entry sees argv as its own program would: the name, then its
    // arguments (null-terminated, as Qt and getopt expect).
    std::vector<char *> argumenty{argv[0]};
    for (int i = 2; i < argc; ++i)
        argumenty.push_back(argv[i]);
    int n = static_cast<int>(argumenty.size());
    argumenty.push_back(nullptr);
    return wpis->second.wejscie(n, argumenty.data());
}
