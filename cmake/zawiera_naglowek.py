#!/usr/bin/env python3
"""Whether a source file's own includes bring in a given project header.

    zawiera_naglowek.py <header> <source> <include dir>...

Exit 0 when <header> is among the project headers <source> includes,
directly or through other project headers, outside any #if; 1 otherwise.
Only project files are read (a name found beside the including file or in
one of the include dirs); system and Qt headers never include ours. An
include inside #if/#ifdef counts as absent, so a doubt answers no.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
OTWARCIE = re.compile(r'^\s*#\s*if')
ZAMKNIECIE = re.compile(r'^\s*#\s*endif')


def znajdz(nazwa, obok, foldery):
    for folder in [obok] + foldery:
        sciezka = os.path.realpath(os.path.join(folder, nazwa))
        if os.path.isfile(sciezka):
            return sciezka
    return None


def main():
    naglowek = os.path.realpath(sys.argv[1])
    foldery = sys.argv[3:]
    do_przejrzenia = [os.path.realpath(sys.argv[2])]
    widziane = set(do_przejrzenia)
    while do_przejrzenia:
        plik = do_przejrzenia.pop()
        glebokosc = 0
        try:
            with open(plik, encoding="utf-8", errors="replace") as f:
                wiersze = f.readlines()
        except OSError:
            continue
        for wiersz in wiersze:
            if OTWARCIE.match(wiersz):
                glebokosc += 1
            elif ZAMKNIECIE.match(wiersz):
                glebokosc -= 1
            elif glebokosc == 0:
                m = INCLUDE.match(wiersz)
                if not m:
                    continue
                cel = znajdz(m.group(1), os.path.dirname(plik), foldery)
                if cel == naglowek:
                    return 0
                if cel and cel not in widziane:
                    widziane.add(cel)
                    do_przejrzenia.append(cel)
    return 1


if __name__ == "__main__":
    sys.exit(main())
