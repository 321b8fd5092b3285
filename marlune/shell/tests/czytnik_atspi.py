#!/usr/bin/python3
# Reads the combo boxes of one program as a screen reader does, through
# the accessibility registry (libatspi, as Orca): for each its window's
# name and place among the program's windows, its own name, its text and,
# for an editable one, its text field's name and text. Tab lists and text
# areas are listed too, with their window, role ("karty" or "tekst") and
# name. Prints a JSON list.
# Arguments: the program's process id, and how many seconds to wait for it
# to appear in the registry. With "--wstaw TEXT LENGTH" after them it
# inserts TEXT at the start of the main window's editor instead, through
# EditableText with LENGTH as given (AT-SPI's C interface counts bytes),
# and prints whether the call succeeded.
import json
import sys
import time

import pyatspi

# Parts of a window with many children and no combo box below them.
POMIJANE = {
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU, pyatspi.ROLE_TOOL_BAR,
    pyatspi.ROLE_STATUS_BAR, pyatspi.ROLE_TEXT, pyatspi.ROLE_DOCUMENT_TEXT, pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_LABEL, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SCROLL_BAR,
}
OKNA = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW}
KARTY_I_TEKSTY = {pyatspi.ROLE_PAGE_TAB_LIST: "karty", pyatspi.ROLE_TEXT: "tekst",
                  pyatspi.ROLE_DOCUMENT_TEXT: "tekst"}


def tekst(obiekt):
    try:
        return obiekt.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def program(pid, limit):
    koniec = time.monotonic() + limit
    pulpit = pyatspi.Registry.getDesktop(0)
    while True:
        # The registry's list as it is now, not as first read.
        pulpit.clearCache()
        for p in pulpit:
            if p is not None and p.get_process_id() == pid and p.childCount > 0:
                return p
        if time.monotonic() > koniec:
            return None
        time.sleep(0.05)


def listy(obiekt, okno, miejsce, wynik):
    rola = obiekt.getRole()
    if rola in OKNA:
        okno = obiekt.name
    if rola == pyatspi.ROLE_COMBO_BOX:
        wpis = {"okno": okno, "miejsce": miejsce, "nazwa": obiekt.name, "tekst": tekst(obiekt)}
        for dziecko in obiekt:
            if dziecko is not None and dziecko.getRole() == pyatspi.ROLE_TEXT:
                wpis["pole"] = dziecko.name
                wpis["tekst_pola"] = tekst(dziecko)
        wynik.append(wpis)
        return
    if rola in KARTY_I_TEKSTY:
        wynik.append({"okno": okno, "miejsce": miejsce, "rola": KARTY_I_TEKSTY[rola], "nazwa": obiekt.name})
    if rola in POMIJANE:
        return
    for dziecko in obiekt:
        if dziecko is not None:
            listy(dziecko, okno, miejsce, wynik)


def edytor(obiekt, nazwa):
    if obiekt.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_DOCUMENT_TEXT) and obiekt.name == nazwa:
        return obiekt
    if obiekt.getRole() in POMIJANE:
        return None
    for dziecko in obiekt:
        if dziecko is not None:
            znaleziony = edytor(dziecko, nazwa)
            if znaleziony is not None:
                return znaleziony
    return None


def wstaw(p, tekst, dlugosc):
    for miejsce in range(p.childCount):
        okno = p.getChildAtIndex(miejsce)
        if okno is None or okno.getRole() != pyatspi.ROLE_FRAME:
            continue
        e = edytor(okno, "Bez nazwy")
        if e is not None:
            json.dump({"wstawiono": bool(e.queryEditableText().insertText(0, tekst, dlugosc))}, sys.stdout)
            return 0
    print("brak edytora", file=sys.stderr)
    return 1


def main():
    p = program(int(sys.argv[1]), float(sys.argv[2]))
    if p is None:
        print("brak programu w rejestrze", file=sys.stderr)
        return 1
    if len(sys.argv) > 3 and sys.argv[3] == "--wstaw":
        return wstaw(p, sys.argv[4], int(sys.argv[5]))
    wynik = []
    # Each window by its place among the program's windows: two may share a title.
    for miejsce in range(p.childCount):
        okno = p.getChildAtIndex(miejsce)
        if okno is not None:
            listy(okno, "", miejsce, wynik)
    json.dump(wynik, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
