#!/usr/bin/python3
# Reads and edits the texts of one program as a screen reader does, through
# the accessibility registry (libatspi, as Orca), over AT-SPI's Text and
# EditableText. Prints JSON.
# Arguments: the program's process id, how many seconds to wait for it to
# appear in the registry, then one of:
#   pola                  every text the reader finds: its window, kind and name
#   wykonaj RODZAJ NAZWA WYWOLANIA
#                         the calls (a JSON list of [method, arguments...])
#                         on the text of that kind and name; their answers
#   wlasnosc ZIARNO PROBY every call of Text and EditableText with generated
#                         offsets on every text: the answers that break the
#                         rules, and what was asked
# A text's kind: "lista" (the field of an editable combo box), "licznik"
# (a spin box), "obszar" (a text of many lines: a text area, the editor),
# "pole" (a line edit); "lista_tekst" (a combo box's own text).
import json
import random
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

# The program found in the registry, and what a window is, as the list reader has them.
from czytnik_atspi import OKNA, program  # noqa: E402

# Parts of a window with many children and no text below them.
POMIJANE = {
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU, pyatspi.ROLE_TOOL_BAR,
    pyatspi.ROLE_STATUS_BAR, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_PAGE_TAB_LIST,
}
GRANICE = [Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.WORD_END,
           Atspi.TextBoundaryType.SENTENCE_START, Atspi.TextBoundaryType.SENTENCE_END,
           Atspi.TextBoundaryType.LINE_START, Atspi.TextBoundaryType.LINE_END]


def rodzaj(obiekt, rodzic_lista):
    rola = obiekt.getRole()
    if rola == pyatspi.ROLE_COMBO_BOX:
        return "lista_tekst"
    if rodzic_lista:
        return "lista"
    if rola == pyatspi.ROLE_SPIN_BUTTON:
        return "licznik"
    if obiekt.getState().contains(pyatspi.STATE_MULTI_LINE):
        return "obszar"
    return "pole"


def teksty(obiekt, okno, rodzic_lista, wynik):
    rola = obiekt.getRole()
    if rola in OKNA:
        okno = obiekt.name
    if rola in POMIJANE:
        return
    try:
        obiekt.queryText()
        ma_tekst = True
    except NotImplementedError:
        ma_tekst = False
    if ma_tekst and rola != pyatspi.ROLE_FRAME and rola != pyatspi.ROLE_DIALOG:
        wynik.append((okno, rodzaj(obiekt, rodzic_lista), obiekt.name, obiekt))
    for dziecko in obiekt:
        if dziecko is not None:
            teksty(dziecko, okno, rola == pyatspi.ROLE_COMBO_BOX, wynik)


def wszystkie(p):
    wynik = []
    for miejsce in range(p.childCount):
        okno = p.getChildAtIndex(miejsce)
        if okno is not None:
            teksty(okno, "", False, wynik)
    return wynik


def wywolaj(obiekt, metoda, argumenty):
    """One call, as the reader makes it; an error the bridge answers is an answer."""
    if metoda == "caretOffset":
        return obiekt.queryText().caretOffset
    if metoda in ("insertText", "deleteText", "cutText", "copyText", "pasteText", "setTextContents"):
        cel = obiekt.queryEditableText()
    else:
        cel = obiekt.queryText()
    try:
        wynik = getattr(cel, metoda)(*argumenty)
    except GLib.Error as blad:
        # No reply at all is the program ended or hanging.
        if "NoReply" in str(blad) or "did not receive a reply" in str(blad).lower() \
                or "Timeout" in str(blad) or "ServiceUnknown" in str(blad):
            raise
        return {"blad": str(blad)}
    if isinstance(wynik, tuple):
        wynik = list(wynik)
    if isinstance(wynik, list):
        return [w if isinstance(w, (int, str, bool, float, dict, type(None))) else str(w) for w in wynik]
    return wynik


def znajdz(p, rodzaj_, nazwa):
    """The first text of that kind and name, the windows walked no further."""
    def w(obiekt, rodzic_lista):
        rola = obiekt.getRole()
        if rola in POMIJANE:
            return None
        if rodzaj(obiekt, rodzic_lista) == rodzaj_ and obiekt.name == nazwa and rola not in OKNA:
            try:
                obiekt.queryText()
                return obiekt
            except NotImplementedError:
                pass
        for dziecko in obiekt:
            if dziecko is not None:
                z = w(dziecko, rola == pyatspi.ROLE_COMBO_BOX)
                if z is not None:
                    return z
        return None
    for miejsce in range(p.childCount):
        okno = p.getChildAtIndex(miejsce)
        if okno is not None:
            z = w(okno, False)
            if z is not None:
                return z
    return None


# The model of a text: its units as the object counts offsets (characters
# for the editor, UTF-16 units for the toolkit's fields).
def jednostki(tekst, utf16):
    if not utf16:
        return list(tekst)
    b = tekst.encode("utf-16-le", "surrogatepass")
    return [b[i:i + 2] for i in range(0, len(b), 2)]


def napis(j, utf16):
    if not utf16:
        return "".join(j)
    return b"".join(j).decode("utf-16-le", "surrogatepass")


def wysoki(j, i, utf16):
    return utf16 and 0xD800 <= int.from_bytes(j[i], "little") <= 0xDBFF


def miejsce(j, p, utf16, koniec):
    n = len(j)
    p = n if (koniec and p == -1) else min(max(p, 0), n)
    if 0 < p < n and wysoki(j, p - 1, utf16):
        return p + 1 if koniec else p - 1
    return p


def odczytany(j, s, e, utf16):
    s, e = miejsce(j, s, utf16, False), miejsce(j, e, utf16, True)
    return napis(j[s:e], utf16) if s < e else ""


def zmieniony(j, s, e, nowy, utf16):
    n = len(j)
    a = min(max(s, 0), n)
    b = n if e == -1 else min(max(e, 0), n)
    a, b = min(a, b), max(a, b)
    a, b = miejsce(j, a, utf16, False), miejsce(j, b, utf16, True)
    return napis(j[:a], utf16) + nowy + napis(j[b:], utf16)


def wstawiony(j, p, nowy, utf16):
    p = miejsce(j, p, utf16, False)
    return napis(j[:p], utf16) + nowy + napis(j[p:], utf16)


def wlasnosc(p, ziarno, proby):
    los = random.Random(ziarno)
    bledy = []
    nazwy = []
    liczba = 0
    for okno, r, nazwa, obiekt in wszystkie(p):
        opis = "%s / %s \"%s\"" % (okno, r, nazwa)
        nazwy.append([okno, r, nazwa])
        t = obiekt.queryText()
        poczatkowy = t.getText(0, -1)
        n = t.characterCount
        utf16 = n != len(poczatkowy)
        edytowalny = r != "lista_tekst"
        try:
            obiekt.queryEditableText()
        except NotImplementedError:
            edytowalny = False

        def pozycja(n):
            return los.choice([los.randint(-3, n + 5), los.randint(-3, n + 5), -1, 0, n, n + 1, 100,
                               10 ** 6, -(10 ** 6)])

        def sprawdz(warunek, co):
            if not warunek:
                bledy.append(opis + ": " + co)

        for _ in range(proby):
            tekst = t.getText(0, -1)
            n = t.characterCount
            j = jednostki(tekst, utf16)
            sprawdz(len(j) == n, "characterCount %d, tekst %r" % (n, tekst))
            s, e = pozycja(n), pozycja(n)
            wynik = wywolaj(obiekt, "getText", [s, e])
            liczba += 1
            sprawdz(wynik == odczytany(j, s, e, utf16), "getText(%d, %d) = %r z %r" % (s, e, wynik, tekst))
            for g in GRANICE:
                for metoda in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
                    o = pozycja(n)
                    w = wywolaj(obiekt, metoda, [o, g])
                    liczba += 1
                    if isinstance(w, list):
                        tw, ws, we = w
                        dobry = tw == "" or (0 <= ws <= we <= n and tw == napis(j[ws:we], utf16))
                        sprawdz(dobry, "%s(%d, %s) = %r z %r" % (metoda, o, g, w, tekst))
            for metoda, argumenty in (("getCharacterAtOffset", [pozycja(n)]),
                                      ("getCharacterExtents", [pozycja(n), 0]),
                                      ("getRangeExtents", [los.randint(-5, n + 5),
                                                           los.choice([-1, los.randint(-5, n + 100)]), 0]),
                                      ("getOffsetAtPoint", [los.randint(-50, 2000), los.randint(-50, 2000), 0]),
                                      ("getAttributeRun", [pozycja(n), False]),
                                      ("getSelection", [los.choice([0, 0, 1, -1])])):
                w = wywolaj(obiekt, metoda, argumenty)
                liczba += 1
                if metoda == "getOffsetAtPoint" and isinstance(w, int):
                    sprawdz(-1 <= w <= n, "%s%r = %r" % (metoda, argumenty, w))
                if metoda == "getAttributeRun" and isinstance(w, list):
                    sprawdz(0 <= w[1] <= w[2] <= n, "%s%r = %r (n %d)" % (metoda, argumenty, w[1:], n))
                if metoda == "getSelection" and isinstance(w, list):
                    sprawdz(0 <= w[0] <= w[1] <= n, "%s%r = %r (n %d)" % (metoda, argumenty, w, n))
            for metoda, argumenty in (("setSelection", [0, pozycja(n), pozycja(n)]),
                                      ("addSelection", [pozycja(n), pozycja(n)]),
                                      ("removeSelection", [los.choice([0, 1, -1])]),
                                      ("setCaretOffset", [pozycja(n)]),
                                      ("scrollSubstringTo", [pozycja(n), pozycja(n), 0])):
                wywolaj(obiekt, metoda, argumenty)
                liczba += 1
                w = wywolaj(obiekt, "getSelection", [0])
                if isinstance(w, list):
                    sprawdz(0 <= w[0] <= w[1] <= n, "po %s%r getSelection = %r (n %d)" % (metoda, argumenty, w, n))
                teraz = t.getText(0, -1)
                sprawdz(teraz == tekst, "%s%r zmienił tekst %r na %r" % (metoda, argumenty, tekst, teraz))
                k = t.caretOffset
                sprawdz(-1 <= k <= n, "po %s%r caret %d (n %d)" % (metoda, argumenty, k, n))
            if not edytowalny:
                continue
            # The edits: the text is then the edit's as the rules take its
            # range, or as it was (a field may refuse what it is given).
            schowek = None
            for _ in range(3):
                tekst = t.getText(0, -1)
                n = t.characterCount
                j = jednostki(tekst, utf16)
                metoda = los.choice(["insertText", "deleteText", "cutText", "copyText", "pasteText",
                                     "setTextContents"])
                nowy = los.choice(["x", "ąę", "12", "a b"])
                s, e = pozycja(n), pozycja(n)
                if metoda == "insertText":
                    argumenty = [s, nowy, len(nowy)]
                    oczekiwany = wstawiony(j, s, nowy, utf16)
                elif metoda in ("deleteText", "cutText"):
                    argumenty = [s, e]
                    oczekiwany = zmieniony(j, s, e, "", utf16)
                elif metoda == "copyText":
                    argumenty = [s, e]
                    oczekiwany = tekst
                elif metoda == "pasteText":
                    if schowek is None:
                        continue
                    argumenty = [s]
                    oczekiwany = wstawiony(j, s, schowek, utf16)
                else:
                    argumenty = [nowy]
                    oczekiwany = nowy
                wywolaj(obiekt, metoda, argumenty)
                liczba += 1
                if metoda in ("cutText", "copyText"):
                    schowek = odczytany(j, s, e, utf16)
                teraz = t.getText(0, -1)
                sprawdz(teraz in (oczekiwany, tekst) and "\0" not in teraz,
                        "%s%r: %r z %r, oczekiwany %r" % (metoda, argumenty, teraz, tekst, oczekiwany))
        if edytowalny and t.getText(0, -1) != poczatkowy:
            wywolaj(obiekt, "setTextContents", [poczatkowy])
    return {"teksty": nazwy, "wywolania": liczba, "bledy": bledy}


def main():
    Atspi.set_timeout(120000, 120000)
    p = program(int(sys.argv[1]), float(sys.argv[2]))
    if p is None:
        print("brak programu w rejestrze", file=sys.stderr)
        return 1
    polecenie = sys.argv[3]
    if polecenie == "pola":
        json.dump([[o, r, n, obiekt.queryText().getText(0, -1)] for o, r, n, obiekt in wszystkie(p)],
                  sys.stdout, ensure_ascii=False)
    elif polecenie == "wykonaj":
        obiekt = znajdz(p, sys.argv[4], sys.argv[5])
        if obiekt is None:
            print("brak tekstu %s \"%s\"" % (sys.argv[4], sys.argv[5]), file=sys.stderr)
            return 1
        wyniki = [wywolaj(obiekt, w[0], w[1:]) for w in json.loads(sys.argv[6])]
        json.dump(wyniki, sys.stdout, ensure_ascii=False)
    elif polecenie == "wlasnosc":
        json.dump(wlasnosc(p, int(sys.argv[4]), int(sys.argv[5])), sys.stdout, ensure_ascii=False)
    else:
        print("nieznane polecenie", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
