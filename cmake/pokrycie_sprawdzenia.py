#!/usr/bin/env python3
"""Every file the build compiles in a unit or after a precompiled image,
and every header of the project, has its own compile in the per-file check
(marlune_pliki_osobno in cmake/Marlune.cmake): read from the build's own
compile commands, not from the CMake code that plans the check, so a check
left out there, or the configuration's guard turned off, fails here.

    pokrycie_sprawdzenia.py SOURCE_DIR BUILD_DIR THIRD_PARTY_DIR

A compile of the check is one that went through its launcher,
cmake/tylko_skladnia.py, which leaves `<object>.skladnia` beside the object
(it keeps an image only where the file's opening reads it; its own test
checks that): run after the build. A unit's first file, with nothing
precompiled before it, compiles as it would alone.
"""
import json
import os
import re
import shlex
import sys

WLACZENIE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def pod(sciezka, folder):
    return sciezka == folder or sciezka.startswith(folder + os.sep)


def wlaczone(plik):
    """The files a generated file (a unit, a header's own file) includes."""
    wynik = []
    with open(plik, encoding="utf-8", errors="replace") as f:
        for wiersz in f:
            m = WLACZENIE.match(wiersz)
            if m:
                wynik.append(os.path.realpath(os.path.join(os.path.dirname(plik), m.group(1))))
    return wynik


def main():
    zrodla, budowa, obce = (os.path.realpath(a) for a in sys.argv[1:4])

    def projektu(p):
        return pod(p, zrodla) and not pod(p, budowa) and not pod(p, obce)

    with open(os.path.join(budowa, "compile_commands.json"), encoding="utf-8") as f:
        polecenia = json.load(f)
    potrzebne = {}  # file -> why it needs a compile of its own
    sprawdzone = set()
    for p in polecenia:
        plik = os.path.realpath(os.path.join(p["directory"], p["file"]))
        argumenty = shlex.split(p["command"])
        wyjscie = argumenty[argumenty.index("-o") + 1] if "-o" in argumenty else ""
        obraz = any(a == "-include-pch" or "cmake_pch" in a for a in argumenty)
        obiekt = os.path.join(p["directory"], wyjscie)
        if wyjscie and os.path.isfile(obiekt + ".skladnia") and os.path.isfile(obiekt) \
                and os.path.getmtime(obiekt + ".skladnia") >= os.path.getmtime(obiekt):
            if pod(plik, budowa) and "/naglowki_osobno/" in plik.replace(os.sep, "/"):
                sprawdzone.update(wlaczone(plik))
            else:
                sprawdzone.add(plik)
            continue
        if re.search(r"[/\\]Unity[/\\]unity_[^/\\]*\.(cxx|cpp)$", plik):
            w_jednostce = [z for z in wlaczone(plik) if projektu(z)]
            for i, z in enumerate(w_jednostce):
                if obraz or i > 0:
                    potrzebne.setdefault(z, "compiled in the unit " + plik + (" after an image" if obraz else ""))
        elif obraz and projektu(plik):
            potrzebne.setdefault(plik, "compiled after a precompiled image (" + wyjscie + ")")
    bledy = ["%s: %s, and not checked on its own" % (os.path.relpath(z, zrodla), dlaczego)
             for z, dlaczego in sorted(potrzebne.items()) if z not in sprawdzone]
    for folder, podfoldery, pliki in os.walk(zrodla):
        sciezka = os.path.realpath(folder)
        if pod(sciezka, budowa) or pod(sciezka, obce) or "CMakeCache.txt" in pliki:
            podfoldery[:] = []
            continue
        podfoldery[:] = [p for p in podfoldery if not p.startswith(".")]
        for nazwa in pliki:
            if nazwa.endswith(".h"):
                naglowek = os.path.join(sciezka, nazwa)
                if naglowek not in sprawdzone:
                    bledy.append("%s: a header not compiled alone" % os.path.relpath(naglowek, zrodla))
    for b in bledy:
        print(b)
    if not potrzebne and not bledy:
        print("no file compiled in a unit or after an image: is this the project's build?")
        return 1
    return 1 if bledy else 0


if __name__ == "__main__":
    sys.exit(main())
