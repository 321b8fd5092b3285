#!/usr/bin/env python3
"""The per-file check's launcher keeps a precompiled image before a file
only where the file's own opening includes read it: a file or header that
uses what the image declares before it includes it fails as it fails
without images.

    test_tylko_skladnia.py COMPILER
"""
import os
import subprocess
import sys
import tempfile

SKRYPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tylko_skladnia.py")

PLIKI = {
    "obraz.h": "#pragma once\n#ifndef BEZ_OBRAZU\nstruct Obraz { int a; };\n#endif\n",
    "pusty.h": "#pragma once\nstruct Pusty {};\n",
    # Reads the image's header first, through a header of its own.
    "otwarcie.h": "#pragma once\n// a comment\n#include \"obraz.h\"\nstruct Dalej { Obraz o; };\n",
    "w_otwarciu.cpp": "#include \"otwarcie.h\"\nObraz o;\n",
    # Uses it before including it: in the file, and in a header it includes.
    "przed_wlaczeniem.cpp": "#include \"pusty.h\"\nint f(Obraz *o);\n#include \"obraz.h\"\n",
    "naglowek_bez.h": "#pragma once\n#include \"pusty.h\"\nObraz *x();\n#include \"obraz.h\"\n",
    "przez_naglowek.cpp": "#include \"naglowek_bez.h\"\n",
    # A guard other than #pragma once, then the image's header.
    "straznik.h": "#ifndef STRAZNIK_H\n#define STRAZNIK_H\n#include \"obraz.h\"\n#endif\n",
    "ze_straznikiem.cpp": "#include \"straznik.h\"\nObraz s;\n",
    # A define before the include, which the image was made without.
    "definicja.cpp": "#define BEZ_OBRAZU 1\n#include \"obraz.h\"\nObraz d;\n",
    # Not guards (compiled with JUZ defined): an #ifndef after an include,
    # and one without its #define, leave the include under them unread;
    # checked alone (a file of its one include) and through a source file.
    "nie_pierwszy.h": "#include <cstddef>\n#ifndef JUZ\n#define JUZ\n#include \"obraz.h\"\n#endif\nObraz n;\n",
    "bez_definicji.h": "#ifndef JUZ\n#include \"obraz.h\"\n#endif\nObraz b;\n",
    "inna_definicja.h": "#ifndef JUZ\n#define INNE\n#include \"obraz.h\"\n#endif\nObraz i;\n",
    "nie_pierwszy.cpp": "#include <cstddef>\n#ifndef JUZ\n#define JUZ\n#include \"obraz.h\"\n#endif\nObraz n;\n",
    "bez_definicji.cpp": "#ifndef JUZ\n#include \"obraz.h\"\n#endif\nObraz b;\n",
    "inna_definicja.cpp": "#ifndef JUZ\n#define INNE\n#include \"obraz.h\"\n#endif\nObraz i;\n",
}
for _n in ("nie_pierwszy", "bez_definicji", "inna_definicja"):
    PLIKI["sam_%s.cpp" % _n] = "#include \"%s.h\"\n" % _n
    PLIKI["wlacza_%s.cpp" % _n] = "#include \"%s.h\"\nint z;\n" % _n
# Extra flags of a file's command.
FLAGI = {n: ["-DJUZ=1"] for n in PLIKI
         if n.startswith(("sam_", "wlacza_", "nie_pierwszy", "bez_definicji", "inna_definicja"))}


def main():
    kompilator = sys.argv[1]
    bledy = []
    with tempfile.TemporaryDirectory() as t:
        for nazwa, tresc in PLIKI.items():
            with open(os.path.join(t, nazwa), "w", encoding="utf-8") as f:
                f.write(tresc)
        hxx = os.path.join(t, "cmake_pch.hxx")
        with open(hxx, "w", encoding="utf-8") as f:
            f.write('#include "%s"\n' % os.path.join(t, "obraz.h"))
        pch = hxx + ".pch"
        subprocess.run([kompilator, "-std=c++20", "-x", "c++-header", "-Xclang", "-emit-pch", "-o", pch, hxx],
                       check=True)

        def sprawdz(zrodlo, obrazy, w_poleceniu=False):
            wyjscie = os.path.join(t, zrodlo + ".o")
            polecenie = [kompilator, "-std=c++20", "-I", t] + FLAGI.get(zrodlo, [])
            if w_poleceniu:
                polecenie += ["-Xclang", "-include-pch", "-Xclang", pch, "-Xclang", "-include", "-Xclang", hxx]
            polecenie += ["-MD", "-MT", wyjscie, "-MF", wyjscie + ".d", "-o", wyjscie, "-c", os.path.join(t, zrodlo)]
            argumenty = ["--projekt", t, "--pamiec", os.path.join(t, "pamiec")]
            for _ in range(obrazy):
                argumenty += ["--obraz", hxx, pch]
            return subprocess.run([sys.executable, SKRYPT] + argumenty + ["--"] + polecenie,
                                  capture_output=True, text=True)

        przypadki = (("w_otwarciu.cpp", True), ("ze_straznikiem.cpp", True),
                     ("przed_wlaczeniem.cpp", False), ("przez_naglowek.cpp", False),
                     ("definicja.cpp", False))
        for zrodlo, ma_przejsc in przypadki + tuple((n, False) for n in sorted(FLAGI) if n.endswith(".cpp")):
            for obrazy, w_poleceniu in ((1, False), (0, True)):
                wynik = sprawdz(zrodlo, obrazy, w_poleceniu)
                if (wynik.returncode == 0) != ma_przejsc:
                    bledy.append("%s (%s): %s" % (zrodlo, "the command's image" if w_poleceniu else "--obraz",
                                                 "failed" if ma_przejsc else "passed with the image"))

        # A header checked alone is skipped only while the source named in
        # its file includes it first; it is compiled otherwise.
        for pierwszy, ma_przejsc in (('#include "naglowek_bez.h"\n', True), ('#include "pusty.h"\n', False)):
            with open(os.path.join(t, "zrodlo.cpp"), "w", encoding="utf-8") as f:
                f.write("// its own header first\n" + pierwszy + '#include "naglowek_bez.h"\n')
            with open(os.path.join(t, "sam.cpp"), "w", encoding="utf-8") as f:
                f.write("// First included by: %s\n#include \"%s\"\n"
                        % (os.path.join(t, "zrodlo.cpp"), os.path.join(t, "naglowek_bez.h")))
            wynik = sprawdz("sam.cpp", 1)
            if (wynik.returncode == 0) != ma_przejsc:
                bledy.append("header alone, source opening with %s: %s"
                             % (pierwszy.strip(), "failed" if ma_przejsc else "passed"))
    for b in bledy:
        print(b)
    return 1 if bledy else 0


if __name__ == "__main__":
    sys.exit(main())
