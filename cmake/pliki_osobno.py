#!/usr/bin/env python3
"""Compiles each source file of the project's own targets on its own,
syntax only, outside the unity unit the build compiles it in.

The build compiles several files as one unit: a file that uses a class
without including its header still compiles there when a file before it
in the unit includes that header, and fails once the units are cut
differently (a file added to the library or taken out of a test program).
Here each file gets its unit's own command (include paths, definitions,
options) without the output and the code generation.

    pliki_osobno.py <build folder> [--cel TARGET] [--bez-prekompilowanych]
                    [--bez-pierwszego] [-j N]

--cel: only the files of that target (a test program: its files, which
the build compiles as one unit). The target's precompiled header is kept
(the test programs' holds only the Qt headers every test file includes
itself, through ProgramTestow.h) unless --bez-prekompilowanych leaves it
out too, as a build without precompiled headers (GCC's) compiles.
--bez-pierwszego: not the first file of each unit, nor a file that is a
unit of its own: the build itself compiled them as they compile alone
(with the precompiled header kept, nothing else comes before them).

The build folder must have been configured (compile_commands.json) and
built (moc's output, the generated headers, the precompiled header).
Third-party code and the files the build generates are left out. Ends
with 1 and the compiler's messages when a file does not compile on its
own.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

INCLUDE = re.compile(r'^#include\s+"([^"]+)"', re.M)


def polecenie_pliku(argumenty, bez_prekompilowanych):
    """The unit's compile command without its output, its source, what only
    code generation needs and, when asked, the precompiled header."""
    wynik = []
    i = 0
    while i < len(argumenty):
        a = argumenty[i]
        if bez_prekompilowanych and a == "-Xclang" and i + 3 < len(argumenty) \
                and argumenty[i + 1] in ("-include-pch", "-include") and argumenty[i + 2] == "-Xclang":
            i += 4
            continue
        if bez_prekompilowanych and a == "-include" and i + 1 < len(argumenty) \
                and argumenty[i + 1].endswith("cmake_pch.hxx"):
            i += 2
            continue
        if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if a in ("-MD", "-MMD") or a.startswith("-g") or (bez_prekompilowanych and a == "-Winvalid-pch"):
            i += 1
            continue
        wynik.append(a)
        i += 1
    return wynik


def wyjscie(argumenty):
    return argumenty[argumenty.index("-o") + 1] if "-o" in argumenty else ""


def pliki(wpisy, zrodla, budowa, cel, bez_prekompilowanych, bez_pierwszego):
    """(source, folder, command) for each of the project's own sources: the
    files a unity unit includes, each with its unit's command, and the
    files compiled on their own."""
    wynik = []
    widziane = set()
    for w in wpisy:
        argumenty = w["arguments"] if "arguments" in w else shlex.split(w["command"])
        if cel and ("CMakeFiles/%s.dir/" % cel) not in wyjscie(argumenty):
            continue
        plik = os.path.normpath(os.path.join(w["directory"], w["file"]))
        if "/Unity/unity_" in plik:
            with open(plik, encoding="utf-8") as f:
                wlaczone = INCLUDE.findall(f.read())
            if bez_pierwszego:
                wlaczone = wlaczone[1:]
        elif bez_pierwszego:
            continue
        else:
            wlaczone = [plik]
        for z in wlaczone:
            z = os.path.normpath(z)
            if not z.startswith(zrodla + os.sep) or z.startswith(budowa + os.sep):
                continue
            if z[len(zrodla):].startswith(os.sep + "third_party" + os.sep) or z in widziane:
                continue
            widziane.add(z)
            wynik.append((z, w["directory"], polecenie_pliku(argumenty, bez_prekompilowanych)))
    return wynik


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("budowa")
    parser.add_argument("--cel")
    parser.add_argument("--bez-prekompilowanych", action="store_true")
    parser.add_argument("--bez-pierwszego", action="store_true")
    parser.add_argument("-j", type=int, default=1)
    args = parser.parse_args()
    budowa = os.path.realpath(args.budowa)
    zrodla = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    with open(os.path.join(budowa, "compile_commands.json"), encoding="utf-8") as f:
        wpisy = json.load(f)
    if args.bez_pierwszego and args.bez_prekompilowanych:
        parser.error("--bez-pierwszego needs the precompiled header the build compiled the first file with")
    zadania = pliki(wpisy, zrodla, budowa, args.cel, args.bez_prekompilowanych, args.bez_pierwszego)
    if not zadania:
        print("pliki_osobno: no files to check in " + budowa, file=sys.stderr)
        return 1

    def kompiluj(zadanie):
        plik, folder, argumenty = zadanie
        p = subprocess.run(argumenty + ["-fsyntax-only", plik], cwd=folder, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, errors="replace")
        return plik, p.returncode, p.stdout

    poczatek = time.monotonic()
    bledne = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.j)) as pula:
        for plik, kod, komunikaty in pula.map(kompiluj, zadania):
            if kod != 0:
                bledne.append(plik)
                print(komunikaty, end="", file=sys.stderr)
    czas = time.monotonic() - poczatek
    if bledne:
        print("\nFiles that do not compile on their own (a header not included?):", file=sys.stderr)
        for plik in bledne:
            print("  " + os.path.relpath(plik, zrodla), file=sys.stderr)
        return 1
    print("Each of %d files compiles on its own (%.0f s)." % (len(zadania), czas))
    return 0


if __name__ == "__main__":
    sys.exit(main())
