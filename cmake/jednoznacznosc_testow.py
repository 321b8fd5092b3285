#!/usr/bin/env python3
"""The test files of one folder are linked into one program, so a function
or method that two of them define under one name outside an anonymous
namespace is one definition for both: the linker keeps one of two inline
copies without a word. This reads the program's objects (nm with debug
line information) and fails on every name defined by a test file and also
defined, differently placed, by another object of the same program.

The files are also compiled together as one unit (a unity build). There a
helper of one file meets what the files before it declared: a helper of
the same name in another file, or a free function made visible by their
includes and `using namespace`, becomes an overload of it, and a call may
quietly pick the other one. Each such name fails too.

The editor's library is compiled in units of a few files too: with
--biblioteka, only that second check is made, for every file under the
folder.

usage: jednoznacznosc_testow.py [--biblioteka] <folder of the sources> <object>...
"""
import os
import re
import subprocess
import sys


def definicje(obiekty):
    """(object, name, source file) for each name an object defines: one nm
    for all objects, which is several times faster than one nm each."""
    wynik = subprocess.run([os.environ.get("MARLUNE_NM", "nm"), "--defined-only", "--extern-only",
                            "--line-numbers", *obiekty],
                           capture_output=True, text=True, check=True).stdout
    obiekt = obiekty[0]
    for wiersz in wynik.splitlines():
        if wiersz.endswith(":") and wiersz[:-1] in obiekty:
            obiekt = wiersz[:-1]
            continue
        czesci = wiersz.split(None, 2)
        if len(czesci) < 3:
            continue
        nazwa, _, miejsce = czesci[2].partition("\t")
        yield obiekt, nazwa, miejsce.rsplit(":", 1)[0]


def bez_kwalifikacji(nazwa):
    """(namespace, name) of a free function ("" at global scope,
    "(anonymous namespace)" for a file's helper), or None for anything
    else: methods (a capitalised qualifier: the project's classes are),
    what a function holds (its lambdas, local classes), variables."""
    anonimowa = nazwa.startswith("(anonymous namespace)::")
    if anonimowa:
        nazwa = nazwa[len("(anonymous namespace)::"):]
    glowa, glebokosc = [], 0
    for i, znak in enumerate(nazwa):
        if znak == "<":
            glebokosc += 1
        elif znak == ">":
            glebokosc -= 1
        elif znak == "(" and glebokosc == 0:
            if ")::" in nazwa[i:]:
                return None
            break
        elif glebokosc == 0:
            glowa.append(znak)
    else:
        return None
    nazwa = "".join(glowa)
    if not nazwa or any(z in nazwa for z in " {$"):
        return None
    przestrzen, _, nazwa = nazwa.rpartition("::")
    if anonimowa and not przestrzen:
        return "(anonymous namespace)", nazwa
    if przestrzen and przestrzen.rpartition("::")[2][:1].isupper():
        return None
    return przestrzen, nazwa


def przeslaniania(obiekt, z_testu):
    """Names of test files' helpers that another function of the unit
    could stand in for; a line of text each. The symbol table says which
    functions are a file's own (local, in .text); only those are placed in
    their files (addr2line), since placing every symbol of a large unit
    (nm --line-numbers) takes many seconds."""
    tablica = subprocess.run(["objdump", "-t", "--demangle", obiekt],
                             capture_output=True, text=True, check=True).stdout
    wlasne, inne = [], {}
    for wiersz in tablica.splitlines():
        m = re.match(r"^([0-9a-f]+) (.{7}) (\S+)\s+[0-9a-f]+\s+(.*)$", wiersz)
        if not m:
            continue
        adres, flagi, sekcja, nazwa = m.groups()
        n = bez_kwalifikacji(nazwa)
        if not n or n[1].startswith("marlune_wejscie_testu_"):
            continue
        # A file's helper: in its anonymous namespace, or static.
        if flagi[0] == "l" and "F" in flagi and sekcja == ".text" and n[0] in ("", "(anonymous namespace)"):
            wlasne.append((adres, n[1]))
        elif n[0] != "(anonymous namespace)" and (sekcja == "*UND*" or "F" in flagi):
            inne.setdefault(n[1], set()).add(n[0] + "::" + n[1] if n[0] else n[1])
    if not wlasne:
        return
    miejsca = subprocess.run([os.environ.get("MARLUNE_ADDR2LINE", "addr2line"), "-e", obiekt, "-j", ".text",
                              *(a for a, _ in wlasne)], capture_output=True, text=True, check=True).stdout
    pomocnicze = {}
    for (_, nazwa), miejsce in zip(wlasne, miejsca.splitlines()):
        zrodlo = miejsce.rsplit(":", 1)[0]
        if z_testu(zrodlo):
            pomocnicze.setdefault(nazwa, set()).add(os.path.basename(zrodlo))
    for nazwa, pliki in sorted(pomocnicze.items()):
        if len(pliki) > 1:
            yield f"{nazwa}: a helper of {', '.join(sorted(pliki))}, which overload each other in one unit"
        if nazwa in inne:
            yield f"{nazwa}: a helper of {', '.join(sorted(pliki))}, overloaded in one unit by {', '.join(sorted(inne[nazwa]))}"


def main():
    argumenty = sys.argv[1:]
    biblioteka = argumenty[:1] == ["--biblioteka"]
    if biblioteka:
        argumenty = argumenty[1:]
    if len(argumenty) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    katalog = os.path.realpath(argumenty[0])
    # CMake hands the object list over as one ;-separated argument.
    obiekty = [o for a in argumenty[1:] for o in a.split(";")
               if o.endswith(".o") and "mocs_compilation" not in o]
    if not obiekty:
        print("No objects to check", file=sys.stderr)
        return 2

    def z_testu(zrodlo):
        if biblioteka:
            return os.path.realpath(zrodlo).startswith(katalog + os.sep)
        return (os.path.dirname(os.path.realpath(zrodlo)) == katalog
                and os.path.basename(zrodlo).startswith("test_"))

    kolizje = 0
    miejsca = {}
    # One object defines each name once: nothing to compare between objects.
    # A library's files share their functions on purpose.
    for obiekt, nazwa, zrodlo in definicje(obiekty) if len(obiekty) > 1 and not biblioteka else ():
        miejsca.setdefault(nazwa, set()).add((obiekt, zrodlo))
    for nazwa, gdzie in sorted(miejsca.items()):
        zrodla = {z for _, z in gdzie}
        if len({o for o, _ in gdzie}) > 1 and len(zrodla) > 1 and any(z_testu(z) for z in zrodla):
            kolizje += 1
            opis = subprocess.run(["c++filt", nazwa], capture_output=True, text=True).stdout.strip()
            print(f"{opis} is defined by more than one file: {', '.join(sorted(zrodla))}")
    for obiekt in obiekty:
        if "/Unity/" in obiekt:
            for opis in przeslaniania(obiekt, z_testu):
                kolizje += 1
                print(opis)
    if kolizje and biblioteka:
        print(f"{kolizje} helper name(s) met in one unit: rename the helper, or leave its file out "
              "of the unity build (SKIP_UNITY_BUILD_INCLUSION).")
        return 1
    if kolizje:
        print(f"{kolizje} name(s) shared between test files of one program: "
              "keep each file's helpers in an anonymous namespace, under names no other "
              "file of the program uses for a function.")
        return 1
    print(f"{len(obiekty)} objects, no name defined by two {'files' if biblioteka else 'test files'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
