#!/usr/bin/env python3
"""The test files of one folder are linked into one program, so a function
or method that two of them define under one name outside an anonymous
namespace is one definition for both: the linker keeps one of two inline
copies without a word. This reads the program's objects (nm with debug
line information) and fails on every name defined by a test file and also
defined, differently placed, by another object of the same program.

usage: jednoznacznosc_testow.py <folder of the test sources> <object>...
"""
import os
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


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    katalog_testow = os.path.realpath(sys.argv[1])
    # CMake hands the object list over as one ;-separated argument.
    obiekty = [o for a in sys.argv[2:] for o in a.split(";")
               if o.endswith(".o") and "mocs_compilation" not in o]
    if not obiekty:
        print("No objects to check", file=sys.stderr)
        return 2
    miejsca = {}
    for obiekt, nazwa, zrodlo in definicje(obiekty):
        miejsca.setdefault(nazwa, set()).add((obiekt, zrodlo))

    def z_testu(zrodlo):
        return (os.path.dirname(os.path.realpath(zrodlo)) == katalog_testow
                and os.path.basename(zrodlo).startswith("test_"))

    kolizje = 0
    for nazwa, gdzie in sorted(miejsca.items()):
        zrodla = {z for _, z in gdzie}
        if len({o for o, _ in gdzie}) > 1 and len(zrodla) > 1 and any(z_testu(z) for z in zrodla):
            kolizje += 1
            opis = subprocess.run(["c++filt", nazwa], capture_output=True, text=True).stdout.strip()
            print(f"{opis} is defined by more than one file: {', '.join(sorted(zrodla))}")
    if kolizje:
        print(f"{kolizje} name(s) shared between test files of one program: "
              "move the helpers into an anonymous namespace or rename them.")
        return 1
    print(f"{len(obiekty)} objects, no name defined by two test files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
