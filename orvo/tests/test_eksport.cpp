// The built libOrvo.so: its dynamic symbol table and its exports called by
// name, as the editor and the updater reach them.
#include "ProgramTestow.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>

namespace {

// This is the complete contract of the library: the list is compared for equality with the symbol
// table, so an export added or removed in the library fails the test until this list changes too.
// Order here is free, because both sides are sorted first.
const QStringList eksporty = {
    "Sprawdz_czy_wersja_finalna_h",
    "Zglaszanie_propozycji_h",
    "Get_nazwa_programu",
    "Get_sid",
    "Wyswietl_ChangeLog_h",
    "Wyswietl_ChangeLog",
    "Obsluga_bledu_h",
    "Obsluga_bledu",
    "Zglaszanie_bledu_h",
    "Zglaszanie_bledu",
    "Sprawdzenie_czy_jest_nowa_wersja_programu_h",
    "Sprawdzenie_czy_jest_nowa_wersja_programu",
    "Automatyczne_powiadomienie_o_nowej_wersji_programu_h",
    "Automatyczne_powiadomienie_o_nowej_wersji_programu",
    "Strona_WWW_Ferroxa",
    "Moj_adres_email",
    "Moja_strona_WWW",
};

struct Symbol {
    QString nazwa;
    unsigned char typ;
};

// Defined global and weak symbols of the ELF64 dynamic symbol table.
bool symbole_dynamiczne(const QByteArray &elf, QList<Symbol> &wynik, QString &blad)
{
    // The size test comes first so that the comparison of the magic bytes and the later copy of
    // the header have enough bytes to read.
    if (elf.size() < qsizetype(sizeof(Elf64_Ehdr)) || std::memcmp(elf.constData(), ELFMAG, SELFMAG)
        || elf[EI_CLASS] != ELFCLASS64) {
        blad = "not an ELF64 file";
        return false;
    }
    Elf64_Ehdr eh;
    std::memcpy(&eh, elf.constData(), sizeof eh);
    // A header that would end past the file comes back zeroed. Its type is then SHT_NULL, so the
    // loop below passes over it.
    auto sekcja = [&](unsigned i) {
        Elf64_Shdr sh{};
        const quint64 poz = eh.e_shoff + quint64(i) * eh.e_shentsize;
        if (poz + sizeof sh <= quint64(elf.size()))
            std::memcpy(&sh, elf.constData() + poz, sizeof sh);
        return sh;
    };
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = sekcja(i);
        if (sh.sh_type != SHT_DYNSYM)
            continue;
        // For a dynamic symbol section, sh_link holds the index of the string table with its
        // names.
        const Elf64_Shdr napisy = sekcja(sh.sh_link);
        if (sh.sh_offset + sh.sh_size > quint64(elf.size())
            || napisy.sh_offset + napisy.sh_size > quint64(elf.size())) {
            blad = "section outside the file";
            return false;
        }
        for (quint64 j = 0; j < sh.sh_size / sizeof(Elf64_Sym); ++j) {
            Elf64_Sym s;
            std::memcpy(&s, elf.constData() + sh.sh_offset + j * sizeof s, sizeof s);
            const unsigned char wiazanie = ELF64_ST_BIND(s.st_info);
            // Undefined entries are imports, and local ones can't be reached by name from outside,
            // so neither counts as an export. The reserved entry 0 is undefined and drops out here
            // as well.
            if (s.st_shndx == SHN_UNDEF || (wiazanie != STB_GLOBAL && wiazanie != STB_WEAK))
                continue;
            if (s.st_name >= napisy.sh_size) {
                blad = "name outside the string table";
                return false;
            }
            // st_name is an offset into the string table, not into the file. The type is kept so
            // that the caller can tell functions from exported data.
            wynik.push_back({QString::fromLatin1(elf.constData() + napisy.sh_offset + s.st_name),
                             (unsigned char)ELF64_ST_TYPE(s.st_info)});
        }
        return true;
    }
    blad = "no dynamic symbol table";
    return false;
}

} // namespace

// The library is examined in two ways: its bytes are parsed for the list of exports, and one
// handle, opened in initTestCase and shared by the tests, serves the calls by name.
class TestEksport : public QObject {
    Q_OBJECT

    void *biblioteka_ = nullptr;

    // The cast is unchecked: F must match the real signature, and an unknown name gives a null
    // pointer. The calling test therefore looks up the whole list before it calls through any
    // result.
    template <typename F>
    F funkcja(const char *nazwa)
    {
        return reinterpret_cast<F>(dlsym(biblioteka_, nazwa));
    }

private slots:
    void initTestCase()
    {
        // RTLD_NOW resolves undefined functions at load, so a missing dependency shows up here and
        // not in the middle of a later test. RTLD_LOCAL keeps the symbols out of the global scope,
        // so they are reached through the handle.
        biblioteka_ = dlopen(ORVO_BIBLIOTEKA, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(biblioteka_, dlerror());
    }

    void cleanupTestCase()
    {
        // Qt Test runs this even after initTestCase has failed, and then the handle is still null.
        if (biblioteka_)
            dlclose(biblioteka_);
    }

    void nazwa_pliku()
    {
        QCOMPARE(QFileInfo(ORVO_BIBLIOTEKA).fileName(), QString("libOrvo.so"));
    }

    void tylko_siedemnascie_funkcji()
    {
        QFile f(ORVO_BIBLIOTEKA);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QList<Symbol> symbole;
        QString blad;
        QVERIFY2(symbole_dynamiczne(f.readAll(), symbole, blad), qPrintable(blad));
        QStringList nazwy;
        for (const auto &s : symbole) {
            nazwy << s.nazwa;
            // An exported variable would fail here even if its name were on the list.
            QVERIFY2(s.typ == STT_FUNC, qPrintable(s.nazwa));
        }
        nazwy.sort();
        QStringList oczekiwane = eksporty;
        oczekiwane.sort();
        QCOMPARE(nazwy, oczekiwane);
    }

    void wywolania_po_nazwie()
    {
        using Tekst = const char *(*)();
        using Szukaj = const char *(*)(const char *);
        using Gate = unsigned char (*)(const char *, const char *, void *, unsigned char);
        for (const auto &n : eksporty)
            QVERIFY2(dlsym(biblioteka_, n.toLatin1().constData()), qPrintable(n));

        auto get_sid = funkcja<Szukaj>("Get_sid");
        auto get_nazwa = funkcja<Szukaj>("Get_nazwa_programu");
        QCOMPARE(get_sid("Marlune"), "1");
        QCOMPARE(get_sid(nullptr), "");
        QCOMPARE(get_nazwa("23"), "Memlet");
        // The id is matched as text, not as a number: "23" finds a name but "023" doesn't.
        QCOMPARE(get_nazwa("023"), "");

        auto strona = funkcja<Tekst>("Moja_strona_WWW");
        // For const char pointers QCOMPARE compares the text, so this asks for equal contents on
        // repeated calls, not for the same address.
        QCOMPARE(strona(), strona());
        QVERIFY(QByteArray(strona()).startsWith("http://"));
        QVERIFY(!QByteArray(strona()).endsWith('/'));
        QVERIFY(!QByteArray(funkcja<Tekst>("Moj_adres_email")()).contains(':'));
        QVERIFY(QByteArray(funkcja<Tekst>("Strona_WWW_Ferroxa")()).startsWith("http://"));

        // A message-less gate shows nothing, so it can run here.
        auto gate = funkcja<Gate>("Sprawdz_czy_wersja_finalna_h");
        QCOMPARE(gate("Marlune", "8.6", nullptr, 0), (unsigned char)1);
        QCOMPARE(gate("Marlune", "8.6 beta", nullptr, 0), (unsigned char)0);
        // A null version carries no stage word and so passes as final.
        QCOMPARE(gate(nullptr, nullptr, nullptr, 0), (unsigned char)1);
    }
};

MARLUNE_TEST_GUILESS_MAIN(TestEksport)
#include "test_eksport.moc"
