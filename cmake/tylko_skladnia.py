#!/usr/bin/env python3
"""The compiler launcher of the per-file check (marlune_pliki_osobno in
cmake/Marlune.cmake) and of the sanitized build's benchmarks: the file's
compile command, syntax only, and an empty object in place of its output,
so the build knows the file as checked until it or a header it includes
changes (the dependency file the compiler writes all the same).

    tylko_skladnia.py [--projekt DIR]... [--obce DIR] [--pamiec DIR]
                      [--obraz HXX PCH]... -- COMPILER ARGS...

A precompiled image is read before the file's first line. It is kept only
where the file would have read the image's headers itself before any code
of the project: each header is entered in the file's opening includes (its
first lines, and those of the project headers they bring in, up to the
first line that is not an include), or by a Qt header included there. Read
first, such an image declares nothing the file's own code would not see
anyway. Any other image would hide a missing include, so it is dropped;
the first of the --obraz images (largest first) that qualifies takes its
place, or none. The image the target's command carries itself (a test
program's <QtTest>) is the first candidate.

A larger image is kept as well where the include lines a file starts with
read its headers at all, however deep, before the file's own first line of
code (for a header checked alone: those the header starts with). That code
sees them anyway; what such an image could hide is only a header of the
project that leans on another read before it, and every header of the
project is checked alone, its own check never taking an image of itself.
Where a header there defines a macro, or includes under a condition, only
the opening counts. A header's check that its source file stands for
(`// First included by:`) is skipped only while that file's image is one
its opening alone justifies: a larger one no longer checks the header
alone, which is then compiled as well.

Files under a --projekt folder (and not under --obce, third-party code) are
the project's own: their opening lines are read. Any other header (Qt's,
the system's) is whole in itself; what it brings in is asked of the
compiler (-M) and kept under --pamiec, keyed by the command and headers.
Image compiles (-emit-pch) run as they are.
"""
import os
import re
import sys

# Each file's check starts this anew: only what every run needs is
# imported up front (the compiler is started without subprocess; the
# builtin SHA-1 over hashlib's OpenSSL).
try:
    from _sha1 import sha1
except ImportError:
    from hashlib import sha1

INCLUDE = re.compile(r'#\s*include\s*([<"])([^">]+)[">]\s*$')
DYREKTYWA = re.compile(r'#\s*(\w+)\s*(\S*)')
# In a file that includes one header to check it alone: a source file that
# includes the header first, whose own check then checks the header too.
PIERWSZY_W = re.compile(r'^// First included by: (.+)$', re.M)
# The first line of such a file (cmake/Marlune.cmake writes it).
SAM_NAGLOWEK = "// The header alone: it includes what it uses."


def wiersze_kodu(plik):
    """The file's lines without comments, blank ones left out."""
    with open(plik, encoding="utf-8", errors="replace") as f:
        wiersze = f.read().split("\n")
    w_komentarzu = False
    for wiersz in wiersze:
        tekst = ""
        j = 0
        while j < len(wiersz):
            if w_komentarzu:
                k = wiersz.find("*/", j)
                if k < 0:
                    j = len(wiersz)
                else:
                    w_komentarzu = False
                    j = k + 2
                continue
            if wiersz.startswith("//", j):
                break
            if wiersz.startswith("/*", j):
                w_komentarzu = True
                j += 2
                continue
            tekst += wiersz[j]
            j += 1
        s = tekst.strip()
        if s:
            yield s


def czytaj_argumenty(argv):
    projekt, obce, pamiec, obrazy = [], None, None, []
    i = 0
    while i < len(argv) and argv[i] != "--":
        a = argv[i]
        if a == "--projekt":
            projekt.append(os.path.realpath(argv[i + 1]))
            i += 2
        elif a == "--obce":
            obce = os.path.realpath(argv[i + 1])
            i += 2
        elif a == "--pamiec":
            pamiec = argv[i + 1]
            i += 2
        elif a == "--obraz":
            obrazy.append((argv[i + 1], argv[i + 2]))
            i += 3
        else:
            sys.exit("tylko_skladnia.py: unknown argument " + a)
    return projekt, obce, pamiec, obrazy, argv[i + 1:]


def pod(sciezka, folder):
    return sciezka == folder or sciezka.startswith(folder + os.sep)


class Polecenie:
    """The compile command taken apart: its images, its include folders."""

    def __init__(self, argumenty):
        self.argumenty = list(argumenty)
        self.obrazy = []  # (hxx, pch) the command itself carries
        self.cytowane, self.zwykle, self.systemowe = [], [], []
        self.zrodlo = self.wyjscie = None
        bez = []
        a = self.argumenty
        i = 0
        while i < len(a):
            if a[i] == "-Xclang" and i + 3 < len(a) and a[i + 1] == "-include-pch" and a[i + 2] == "-Xclang":
                pch = a[i + 3]
                hxx = None
                if i + 7 < len(a) and a[i + 4] == "-Xclang" and a[i + 5] == "-include" and a[i + 6] == "-Xclang":
                    hxx = a[i + 7]
                    i += 4
                self.obrazy.append((hxx, pch))
                i += 4
                continue
            for flaga, lista in (("-iquote", self.cytowane), ("-isystem", self.systemowe), ("-I", self.zwykle)):
                if a[i] == flaga and i + 1 < len(a):
                    lista.append(a[i + 1])
                    bez += [a[i], a[i + 1]]
                    i += 2
                    break
                if a[i].startswith(flaga) and len(a[i]) > len(flaga):
                    lista.append(a[i][len(flaga):])
                    bez.append(a[i])
                    i += 1
                    break
            else:
                if a[i] == "-o":
                    self.wyjscie = a[i + 1]
                elif a[i] == "-c":
                    self.zrodlo = a[i + 1]
                bez.append(a[i])
                i += 1
        self.bez_obrazow = bez

    def znajdz(self, nazwa, cudzyslow, obok):
        if os.path.isabs(nazwa):
            return os.path.realpath(nazwa) if os.path.isfile(nazwa) else None
        foldery = ([obok] + self.cytowane if cudzyslow else []) + self.zwykle + self.systemowe
        for f in foldery:
            s = os.path.join(f, nazwa)
            if os.path.isfile(s):
                return os.path.realpath(s)
        return None

    def do_listy_zaleznosci(self, plik):
        """The command asking only for the headers a file includes."""
        wynik = []
        a = self.bez_obrazow
        i = 0
        while i < len(a):
            if a[i] in ("-o", "-MT", "-MF", "-MQ"):
                i += 2
                continue
            if a[i] == "-c":
                i += 2
                continue
            if a[i] in ("-MD", "-MMD", "-fsyntax-only"):
                i += 1
                continue
            wynik.append(a[i])
            i += 1
        return wynik + ["-M", "-MF", "-", plik]


def wlacz(polecenie, m, plik, czy_projekt, wejdz, obce):
    """An include line `m` of `plik`: a project header is entered (`wejdz`),
    any other one noted in `obce`. False where the walk ends: the entered
    header's walk did, or a quoted name is not found (the compile itself
    will name it)."""
    cel = polecenie.znajdz(m.group(2), m.group(1) == '"', os.path.dirname(plik))
    if cel is not None and czy_projekt(cel):
        return wejdz(cel)
    if cel is None and m.group(1) == '"':
        return False
    obce.append((m.group(1), m.group(2), cel))
    return True


def poczatek(polecenie, zrodlo, czy_projekt):
    """The project files the source enters before any code of the project,
    and the other headers included there, in order."""
    wejscia, obce = [], []
    widziane = set()

    def przejdz(plik):
        if plik in widziane:
            return True  # each project header is #pragma once
        widziane.add(plik)
        wejscia.append(plik)
        try:
            wiersze = list(wiersze_kodu(plik))
        except OSError:
            return False
        straznik = None  # the macro of an #ifndef guard awaiting its #define
        pierwsza_dyrektywa = True
        for s in wiersze:
            if straznik is not None:
                d = DYREKTYWA.match(s)
                if d and d.group(1) == "define" and d.group(2) == straznik:
                    straznik = None
                    continue
                return False
            m = INCLUDE.match(s)
            if m:
                pierwsza_dyrektywa = False
                if not wlacz(polecenie, m, plik, czy_projekt, przejdz, obce):
                    return False
                continue
            d = DYREKTYWA.match(s)
            if d and d.group(1) == "pragma" and d.group(2) == "once":
                continue
            if d and d.group(1) == "ifndef" and pierwsza_dyrektywa and d.group(2):
                straznik = d.group(2)
                pierwsza_dyrektywa = False
                continue
            return False
        return True

    przejdz(os.path.realpath(zrodlo))
    return wejscia, obce


def blok(polecenie, zrodlo, czy_projekt):
    """Everything the source's leading include lines read before its first
    line of code: the project files (the source first) and the other
    headers included there or anywhere in those project headers, in order.
    None where that is not known without the preprocessor (an include under
    a condition other than a header's guard, or not of a plain name), or
    where a project header there defines a macro: an image made without it
    could declare what the headers read after it would not."""
    wejscia, obce = [], []
    widziane = set()

    def naglowek(plik):
        if plik in widziane:
            return True
        widziane.add(plik)
        wejscia.append(plik)
        try:
            dyrektywy = [s for s in wiersze_kodu(plik) if s.startswith("#")]
        except OSError:
            return False
        baza = 0
        if len(dyrektywy) >= 2:
            a, b = DYREKTYWA.match(dyrektywy[0]), DYREKTYWA.match(dyrektywy[1])
            if a and b and a.group(1) == "ifndef" and b.group(1) == "define" and a.group(2) == b.group(2):
                baza = 1
        glebokosc = 0
        for i, s in enumerate(dyrektywy):
            d = DYREKTYWA.match(s)
            rodzaj = d.group(1) if d else ""
            if rodzaj in ("define", "undef") and not (baza and i == 1):
                return False  # a macro may change what a later header declares
            if rodzaj in ("if", "ifdef", "ifndef"):
                glebokosc += 1
            elif rodzaj == "endif":
                glebokosc -= 1
            elif rodzaj == "include":
                m = INCLUDE.match(s)
                if glebokosc > baza or not m or not wlacz(polecenie, m, plik, czy_projekt, naglowek, obce):
                    return False
        return True

    zrodlo = os.path.realpath(zrodlo)
    widziane.add(zrodlo)
    wejscia.append(zrodlo)
    try:
        wiersze = list(wiersze_kodu(zrodlo))
    except OSError:
        return None
    for s in wiersze:
        d = DYREKTYWA.match(s)
        if d and d.group(1) == "pragma" and d.group(2) == "once":
            continue
        if not (d and d.group(1) == "include"):
            break
        m = INCLUDE.match(s)
        if not m or not wlacz(polecenie, m, zrodlo, czy_projekt, naglowek, obce):
            return None
    return wejscia, obce


def pierwszy_pasujacy(polecenie, kandydaci, wejscia, obce, czy_projekt, pamiec, projektu):
    """The first image (largest first) whose headers are all among those
    read: `wejscia` (project files) and `obce` (the other headers included
    there, with what they bring in); one of the project's headers only
    with `projektu`."""
    wejscia = set(wejscia)
    bezposrednie = {c for _, _, c in obce if c}
    zawartosc = None
    for hxx, pch in kandydaci:
        naglowki = naglowki_obrazu(hxx)
        if not naglowki:
            continue
        pasuje = True
        for z, n in naglowki:
            sciezka = polecenie.znajdz(n, z == '"', os.path.dirname(hxx))
            if sciezka is None:
                pasuje = False
            elif czy_projekt(sciezka) and not projektu:
                pasuje = False
            elif sciezka in wejscia or sciezka in bezposrednie:
                continue
            elif czy_projekt(sciezka) or not obce:
                pasuje = False
            else:
                if zawartosc is None:
                    zawartosc = zawartosc_obcych(polecenie, obce, pamiec)
                pasuje = sciezka in zawartosc
            if not pasuje:
                break
        if pasuje:
            return (hxx, pch)
    return None


def wybory(polecenie, zrodlo, kandydaci, czy_projekt, pamiec, naglowek=None):
    """The image for the file by its opening (Qt's headers only), and the
    one the include lines it starts with allow: those of the source, or of
    `naglowek` for a header checked alone (the same image where what they
    read is not known); then the project files the choice read. The
    checked header or source is never one of those read: its own check is
    this one."""
    wejscia, obce = poczatek(polecenie, zrodlo, czy_projekt)
    otwarcie = pierwszy_pasujacy(polecenie, kandydaci, wejscia, obce, czy_projekt, pamiec, False)
    if otwarcie and otwarcie == kandydaci[0]:
        return otwarcie, otwarcie, wejscia
    caly = blok(polecenie, naglowek or zrodlo, czy_projekt)
    if caly is None:
        return otwarcie, otwarcie, wejscia
    wiekszy = pierwszy_pasujacy(polecenie, kandydaci, caly[0][1:], caly[1], czy_projekt, pamiec, True)
    return otwarcie, wiekszy, wejscia + caly[0]


def zawartosc_obcych(polecenie, obce, pamiec):
    """Every header the other headers of the opening bring in (the
    compiler's -M), cached under `pamiec`."""
    tresc = "".join("#include %s%s%s\n" % (z, n, '"' if z == '"' else ">") for z, n, _ in obce)
    klucz = sha1(("\0".join(polecenie.do_listy_zaleznosci("")) + "\0\0" + tresc).encode()).hexdigest()
    plik_pamieci = os.path.join(pamiec, klucz + ".txt") if pamiec else None
    if plik_pamieci and os.path.isfile(plik_pamieci):
        try:
            with open(plik_pamieci, encoding="utf-8") as f:
                return set(f.read().split("\n")) - {""}
        except OSError:
            pass
    import subprocess
    folder = pamiec or os.path.dirname(polecenie.wyjscie or ".")
    os.makedirs(folder, exist_ok=True)
    probny = os.path.join(folder, "%s.%d.cpp" % (klucz, os.getpid()))
    with open(probny, "w", encoding="utf-8") as f:
        f.write(tresc)
    try:
        wynik = subprocess.run(przez_klienta(polecenie.do_listy_zaleznosci(probny)), capture_output=True, text=True)
    finally:
        os.unlink(probny)
    if wynik.returncode != 0:
        return set()  # no image then; the check names any fault itself
    sciezki = re.findall(r'(?:\\ |[^\s\\])+', wynik.stdout.split(":", 1)[-1])
    zbior = {os.path.realpath(s.replace("\\ ", " ")) for s in sciezki}
    zbior.discard(os.path.realpath(probny))
    if plik_pamieci:
        tymczasowy = "%s.%d" % (plik_pamieci, os.getpid())
        with open(tymczasowy, "w", encoding="utf-8") as f:
            f.write("".join(z + "\n" for z in sorted(zbior)))
        os.replace(tymczasowy, plik_pamieci)
    return zbior


def naglowek_sama(polecenie):
    """The header a file checks alone (cmake/Marlune.cmake writes such a
    file: a first line of its own, then the include), or None."""
    try:
        wiersze = wiersze_kodu(polecenie.zrodlo)
        with open(polecenie.zrodlo, encoding="utf-8", errors="replace") as f:
            if f.readline().rstrip("\n") != SAM_NAGLOWEK:
                return None
        m = INCLUDE.match(next(wiersze, ""))
    except OSError:
        return None
    return polecenie.znajdz(m.group(2), m.group(1) == '"', os.path.dirname(polecenie.zrodlo)) if m else None


def sprawdzany_gdzie_indziej(polecenie, kandydaci, czy_projekt, pamiec):
    """Whether the header this file includes alone is the first include of
    the source file the file names, whose check then checks the header
    alone as well: its first line is read before anything but an image its
    own opening justifies. Returns that source and the project files its
    choice of image read, or None."""
    try:
        with open(polecenie.zrodlo, encoding="utf-8", errors="replace") as f:
            tresc = f.read()
        m = PIERWSZY_W.search(tresc)
        if not m:
            return None
        zrodlo = m.group(1).strip()
        naglowek = None
        for s in wiersze_kodu(polecenie.zrodlo):
            i = INCLUDE.match(s)
            if i:
                naglowek = polecenie.znajdz(i.group(2), True, os.path.dirname(polecenie.zrodlo))
                break
        pierwszy = next(wiersze_kodu(zrodlo), "")
    except OSError:
        return None
    i = INCLUDE.match(pierwszy)
    if naglowek is None or not i or i.group(1) != '"':
        return None
    if polecenie.znajdz(i.group(2), True, os.path.dirname(zrodlo)) != naglowek:
        return None
    przeczytane = [zrodlo]
    if kandydaci:
        # The source's check takes a larger image where its whole include
        # block allows one: that no longer checks the header alone.
        jego = Polecenie(polecenie.argumenty)
        jego.zrodlo = zrodlo
        otwarcie, caly, przeczytane = wybory(jego, zrodlo, kandydaci, czy_projekt, pamiec)
        if otwarcie != caly:
            return None
    return zrodlo, przeczytane


def naglowki_obrazu(hxx):
    """The headers a CMake-made image header includes, as written there."""
    wynik = []
    try:
        with open(hxx, encoding="utf-8") as f:
            for wiersz in f:
                m = INCLUDE.match(wiersz.strip())
                if m:
                    wynik.append((m.group(1), m.group(2)))
    except OSError:
        return None
    return wynik


def przez_klienta(komenda):
    """The compiler's command through the compile server's client where
    the test build runs one (scripts/kompilator), as the build's other
    compiles go."""
    klient = os.environ.get("MARLUNE_KLIENT_KOMPILATORA")
    return [klient] + komenda if klient else komenda


def znacznik(polecenie, opis):
    """Beside the object, what says the file was compiled through this
    launcher, for the test that every file is (cmake/pokrycie_sprawdzenia.py)."""
    if polecenie.wyjscie:
        with open(polecenie.wyjscie + ".skladnia", "w", encoding="utf-8") as f:
            f.write(opis + "\n")


def main():
    projekt, obce_foldery, pamiec, dodatkowe, argumenty = czytaj_argumenty(sys.argv[1:])
    if "-emit-pch" in argumenty:
        komenda = przez_klienta(argumenty)
        os.execvp(komenda[0], komenda)
    polecenie = Polecenie(argumenty)

    def czy_projekt(p):
        return any(pod(p, f) for f in projekt) and not (obce_foldery and pod(p, obce_foldery))

    kandydaci = [o for o in polecenie.obrazy if o[0]] + dodatkowe
    if polecenie.zrodlo:
        przez = sprawdzany_gdzie_indziej(polecenie, kandydaci, czy_projekt, pamiec)
        if przez:
            zrodlo, przeczytane = przez
            # The build learns to look again when that file, or a header
            # its choice of image read, changes.
            cel = polecenie.argumenty[polecenie.argumenty.index("-MT") + 1] if "-MT" in polecenie.argumenty else polecenie.wyjscie
            if "-MF" in polecenie.argumenty:
                zaleznosci = [polecenie.zrodlo] + sorted(set(przeczytane))
                with open(polecenie.argumenty[polecenie.argumenty.index("-MF") + 1], "w", encoding="utf-8") as f:
                    f.write("%s: %s\n" % (cel, " ".join(z.replace(" ", "\\ ") for z in zaleznosci)))
            open(polecenie.wyjscie, "w").close()
            znacznik(polecenie, "checked through " + zrodlo)
            return
    wybrany = None
    if kandydaci and polecenie.zrodlo:
        _, wybrany, _ = wybory(polecenie, polecenie.zrodlo, kandydaci, czy_projekt, pamiec,
                               naglowek_sama(polecenie))
    komenda = list(polecenie.bez_obrazow)
    if wybrany:
        hxx, pch = wybrany
        komenda += ["-Xclang", "-include-pch", "-Xclang", pch, "-Xclang", "-include", "-Xclang", hxx]
    komenda.append("-fsyntax-only")
    komenda = przez_klienta(komenda)
    _, stan = os.waitpid(os.posix_spawnp(komenda[0], komenda, os.environ), 0)
    kod = os.waitstatus_to_exitcode(stan)
    if kod != 0:
        sys.exit(kod if kod > 0 else 128 - kod)
    if polecenie.wyjscie:
        open(polecenie.wyjscie, "w").close()
    znacznik(polecenie, "image: " + (wybrany[0] if wybrany else "none"))


if __name__ == "__main__":
    main()
