#!/usr/bin/env python3
"""The per-file check's launcher keeps a precompiled image before a file
only where the file's own include lines read it: a file or header that
uses what the image declares before it includes it fails as it fails
without images, a header at its own check.

    test_tylko_skladnia.py COMPILER
"""
import os
import subprocess
import sys
import tempfile

SKRYPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tylko_skladnia.py")
SAM = "// The header alone: it includes what it uses."

PLIKI = {
    # Qt's place: a folder of headers not the project's own.
    "qt/obraz.h": "#pragma once\n#ifndef BEZ_OBRAZU\nstruct Obraz { int a; };\n#endif\n",
    # A header of the project's own, the other image.
    "duzy.h": "#pragma once\n#include \"obraz.h\"\nstruct Duzy { Obraz o; };\n",
    "z_duzym.cpp": "#include \"pusty.h\"\n#include \"duzy.h\"\nDuzy d;\n",
    "pusty.h": "#pragma once\nstruct Pusty {};\n",
    # Reads the image's header first, through a header of its own.
    "otwarcie.h": "#pragma once\n// a comment\n#include \"obraz.h\"\nstruct Dalej { Obraz o; };\n",
    "w_otwarciu.cpp": "#include \"otwarcie.h\"\nObraz o;\n",
    # Uses it before including it: in the file, and in a header it includes.
    "przed_wlaczeniem.cpp": "#include \"pusty.h\"\nint f(Obraz *o);\n#include \"obraz.h\"\n",
    "naglowek_bez.h": "#pragma once\n#include \"pusty.h\"\nObraz *x();\n#include \"obraz.h\"\n",
    "przez_naglowek.cpp": "#include \"naglowek_bez.h\"\n",
    # Reads it only after a header of code: its own code sees it all the same.
    "w_bloku.cpp": "#include \"pusty.h\"\n#include \"obraz.h\"\nObraz w;\n",
    # A header of the block that defines a macro, or includes under a
    # condition: what the headers after it declare is not known.
    "makro.h": "#pragma once\n#define MAKRO 1\n",
    "warunek.h": "#pragma once\n#ifdef MAKRO\n#include \"pusty.h\"\n#endif\n",
    "po_makrze.cpp": "#include \"makro.h\"\n#include \"obraz.h\"\nObraz m;\n",
    "po_warunku.cpp": "#include \"warunek.h\"\n#include \"obraz.h\"\nObraz m;\n",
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
    # An image of two foreign headers: only for a file that reads both.
    "qt/drugi.h": "#pragma once\nstruct Drugi { int b; };\n",
    "oba.cpp": "#include \"obraz.h\"\n#include \"drugi.h\"\nObraz o;\nDrugi d;\n",
    "bez_drugiego.cpp": "#include \"obraz.h\"\nDrugi *bez();\n",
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
        os.makedirs(os.path.join(t, "qt"))
        for nazwa, tresc in PLIKI.items():
            with open(os.path.join(t, nazwa), "w", encoding="utf-8") as f:
                f.write(tresc)
        qt = os.path.join(t, "qt")
        flagi = ["-std=c++20", "-I", t, "-I", qt]

        def obraz(nazwa, *naglowki):
            hxx = os.path.join(t, nazwa + ".hxx")
            with open(hxx, "w", encoding="utf-8") as f:
                f.write("".join('#include "%s"\n' % n for n in naglowki))
            subprocess.run([kompilator] + flagi + ["-x", "c++-header", "-Xclang", "-emit-pch", "-o", hxx + ".pch",
                                                   hxx], check=True)
            return hxx, hxx + ".pch"

        hxx, pch = obraz("cmake_pch", os.path.join(qt, "obraz.h"))
        duzy = obraz("duzy", os.path.join(t, "duzy.h"))
        para = obraz("para", os.path.join(qt, "obraz.h"), os.path.join(qt, "drugi.h"))

        def sprawdz(zrodlo, obrazy, w_poleceniu=False, przed=()):
            wyjscie = os.path.join(t, zrodlo + ".o")
            polecenie = [kompilator] + flagi + FLAGI.get(zrodlo, [])
            if w_poleceniu:
                polecenie += ["-Xclang", "-include-pch", "-Xclang", pch, "-Xclang", "-include", "-Xclang", hxx]
            polecenie += ["-MD", "-MT", wyjscie, "-MF", wyjscie + ".d", "-o", wyjscie, "-c", os.path.join(t, zrodlo)]
            argumenty = ["--projekt", t, "--obce", qt, "--pamiec", os.path.join(t, "pamiec")]
            for o in przed:
                argumenty += ["--obraz"] + list(o)
            if obrazy > 1:
                argumenty += ["--obraz"] + list(duzy)
            if obrazy:
                argumenty += ["--obraz", hxx, pch]
            return subprocess.run([sys.executable, SKRYPT] + argumenty + ["--"] + polecenie,
                                  capture_output=True, text=True)

        def obraz_w(zrodlo):
            with open(os.path.join(t, zrodlo + ".o.skladnia"), encoding="utf-8") as f:
                return f.read().strip()

        # A header checked alone, as cmake/Marlune.cmake writes the file.
        def sam_naglowek(nazwa, naglowek, pierwszy_w=None):
            with open(os.path.join(t, nazwa), "w", encoding="utf-8") as f:
                f.write(SAM + "\n")
                if pierwszy_w:
                    f.write("// First included by: %s\n" % os.path.join(t, pierwszy_w))
                f.write("#include \"%s\"\n" % os.path.join(t, naglowek))

        sam_naglowek("sam_naglowek_bez.cpp", "naglowek_bez.h")
        # The project's image for a file whose include lines read its header,
        # never for that header's own check.
        sam_naglowek("sam_duzy.cpp", "duzy.h")
        for zrodlo, oczekiwany in (("z_duzym.cpp", duzy[0]), ("sam_duzy.cpp", hxx), ("w_bloku.cpp", hxx)):
            wynik = sprawdz(zrodlo, 2)
            if wynik.returncode != 0 or obraz_w(zrodlo) != "image: " + oczekiwany:
                bledy.append("%s with two images: %s" % (zrodlo, wynik.stderr.strip() or obraz_w(zrodlo)))
        # The image of two headers only where the file reads both; else the
        # one of the header it reads, and what it lacks still fails.
        for zrodlo, ma_przejsc, oczekiwany in (("oba.cpp", True, para[0]), ("bez_drugiego.cpp", False, hxx)):
            wynik = sprawdz(zrodlo, 1, przed=(para,))
            if (wynik.returncode == 0) != ma_przejsc or (ma_przejsc and obraz_w(zrodlo) != "image: " + oczekiwany):
                bledy.append("%s with an image of two headers: %s" % (zrodlo, wynik.stderr.strip() or obraz_w(zrodlo)))
        # (file, passes, takes the image)
        przypadki = (("w_otwarciu.cpp", True, True), ("ze_straznikiem.cpp", True, True),
                     ("w_bloku.cpp", True, True), ("przez_naglowek.cpp", True, True),
                     ("sam_naglowek_bez.cpp", False, None), ("przed_wlaczeniem.cpp", False, None),
                     ("definicja.cpp", False, None), ("po_makrze.cpp", True, False),
                     ("po_warunku.cpp", True, False))
        for zrodlo, ma_przejsc, z_obrazem in przypadki + tuple((n, False, None) for n in sorted(FLAGI)
                                                                if n.endswith(".cpp")):
            for obrazy, w_poleceniu in ((1, False), (0, True)):
                wynik = sprawdz(zrodlo, obrazy, w_poleceniu)
                opis = "%s (%s)" % (zrodlo, "the command's image" if w_poleceniu else "--obraz")
                if (wynik.returncode == 0) != ma_przejsc:
                    bledy.append("%s: %s" % (opis, "failed" if ma_przejsc else "passed with the image"))
                elif z_obrazem is not None and (obraz_w(zrodlo) == "image: " + hxx) != z_obrazem:
                    bledy.append("%s: %s" % (opis, obraz_w(zrodlo)))

        # A header checked alone is skipped only while the source named in
        # its file includes it first and takes no image beyond what that
        # header's own opening reads; it is compiled otherwise.
        for pierwszy, naglowek, pominiety in (
                ('#include "straznik.h"\n', "straznik.h", True),
                ('#include "naglowek_bez.h"\n', "naglowek_bez.h", False),
                ('#include "pusty.h"\n#include "naglowek_bez.h"\n', "naglowek_bez.h", False)):
            with open(os.path.join(t, "zrodlo.cpp"), "w", encoding="utf-8") as f:
                f.write("// its own header first\n" + pierwszy + "int z;\n")
            sam_naglowek("sam.cpp", naglowek, "zrodlo.cpp")
            wynik = sprawdz("sam.cpp", 1)
            stan = obraz_w("sam.cpp") if os.path.exists(os.path.join(t, "sam.cpp.o.skladnia")) else ""
            if stan.startswith("checked through") != pominiety:
                bledy.append("header alone, source opening with %s: %s" % (pierwszy.strip(), stan or "failed"))
            elif not pominiety and wynik.returncode == 0:
                bledy.append("header alone, source opening with %s: passed" % pierwszy.strip())
            if stan:
                os.remove(os.path.join(t, "sam.cpp.o.skladnia"))
    for b in bledy:
        print(b)
    return 1 if bledy else 0


if __name__ == "__main__":
    sys.exit(main())
