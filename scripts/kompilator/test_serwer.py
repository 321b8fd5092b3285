#!/usr/bin/env python3
"""The test build's compile server (serwer.c) and its client (klient.c),
as real processes: a compile through them ends, writes and reports as the
compiler run by itself, side by side with others; the client runs the
compiler itself where the server is not there or serves another program.

    test_serwer.py C_COMPILER CXX_COMPILER
"""
import concurrent.futures
import os
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time

TUTAJ = os.path.dirname(os.path.abspath(__file__))

DOBRY = "#include \"dolaczany.h\"\nint dobry() { return DOLACZANY; }\n"
ZLY = "int zly()\n{\n    return brak;\n}\n"


def main():
    cc, cxx = sys.argv[1], os.path.realpath(shutil.which(sys.argv[2]) or sys.argv[2])
    bledy = []

    def sprawdz(warunek, opis):
        if not warunek:
            bledy.append(opis)

    with tempfile.TemporaryDirectory() as t:
        so = os.path.join(t, "serwer.so")
        klient = os.path.join(t, "klient")
        subprocess.run([cc, "-O2", "-shared", "-fPIC", os.path.join(TUTAJ, "serwer.c"), "-o", so, "-ldl"], check=True)
        subprocess.run([cc, "-O2", os.path.join(TUTAJ, "klient.c"), "-o", klient], check=True)
        zrodla = os.path.join(t, "zrodla")
        naglowki = os.path.join(t, "naglowki")
        os.makedirs(zrodla)
        os.makedirs(naglowki)
        with open(os.path.join(naglowki, "dolaczany.h"), "w") as f:
            f.write("#define DOLACZANY 7\n")
        for i in range(8):
            with open(os.path.join(zrodla, "dobry%d.cpp" % i), "w") as f:
                f.write(DOBRY + "int numer%d;\n" % i)
        with open(os.path.join(zrodla, "zly.cpp"), "w") as f:
            f.write(ZLY)

        gniazdo = os.path.join(t, "g")
        env_serwera = dict(os.environ, LD_PRELOAD=so, MARLUNE_SERWER_NASLUCH=gniazdo, MARLUNE_SERWER_PROGRAM=cxx)
        # A program other than the compiler named runs as ever.
        echo = subprocess.run(["/bin/echo", "zwykly"], env=env_serwera, capture_output=True, text=True, timeout=60)
        sprawdz(echo.stdout == "zwykly\n" and not os.path.exists(gniazdo),
                "inny program z biblioteką został serwerem: %r" % echo.stdout)

        serwer = subprocess.Popen([cxx], env=env_serwera, stdin=subprocess.DEVNULL)
        try:
            koniec = time.monotonic() + 60
            while not os.path.exists(gniazdo) and time.monotonic() < koniec and serwer.poll() is None:
                time.sleep(0.02)
            if not os.path.exists(gniazdo):
                print("serwer nie utworzył gniazda", file=sys.stderr)
                return 1
            # CPATH reaches the compile only with the client's environment.
            env = dict(os.environ, MARLUNE_SERWER_KOMPILATORA=gniazdo, MARLUNE_SERWER_PROGRAM=cxx, CPATH=naglowki)
            env.pop("LD_PRELOAD", None)

            def kompiluj(nazwa, srodowisko=env, program=None):
                polecenie = [klient, program or cxx, "-c", nazwa, "-o", nazwa + ".o", "-MD", "-MF", nazwa + ".d"]
                return subprocess.run(polecenie, cwd=zrodla, env=srodowisko, capture_output=True, text=True,
                                      timeout=300)

            # Eight at once, each in the client's folder, with its umask.
            maska = os.umask(0o077)
            try:
                with concurrent.futures.ThreadPoolExecutor(8) as p:
                    wyniki = list(p.map(kompiluj, ["dobry%d.cpp" % i for i in range(8)]))
            finally:
                os.umask(maska)
            for i, w in enumerate(wyniki):
                nazwa = os.path.join(zrodla, "dobry%d.cpp" % i)
                sprawdz(w.returncode == 0, "dobry%d: kod %d: %s" % (i, w.returncode, w.stderr))
                sprawdz(os.path.exists(nazwa + ".o") and stat.S_IMODE(os.stat(nazwa + ".o").st_mode) == 0o600,
                        "dobry%d: brak obiektu lub zła maska" % i)
                if os.path.exists(nazwa + ".d"):
                    with open(nazwa + ".d") as f:
                        sprawdz("dolaczany.h" in f.read(), "dobry%d: zależności bez nagłówka" % i)
                else:
                    sprawdz(False, "dobry%d: brak pliku zależności" % i)
            sprawdz(serwer.poll() is None, "serwer skończył się")

            # A failed compile fails, its message on the client's stderr
            # naming file and line.
            zly = kompiluj("zly.cpp")
            sprawdz(zly.returncode == 1, "zly: kod %d" % zly.returncode)
            sprawdz("zly.cpp:3:" in zly.stderr and zly.stdout == "", "zly: komunikat %r" % zly.stderr)
            sprawdz(not os.path.exists(os.path.join(zrodla, "zly.cpp.o")), "zly: obiekt mimo błędu")

            # Another program, or no server: run by the client itself.
            inny = subprocess.run([klient, "/bin/echo", "sam"], env=env, capture_output=True, text=True, timeout=60)
            sprawdz(inny.returncode == 0 and inny.stdout == "sam\n", "inny program: %r" % inny.stdout)
            bez = kompiluj("dobry0.cpp", dict(env, MARLUNE_SERWER_KOMPILATORA=os.path.join(t, "nie_ma")))
            sprawdz(bez.returncode == 0, "bez serwera: kod %d: %s" % (bez.returncode, bez.stderr))
            bez_zly = kompiluj("zly.cpp", dict(env, MARLUNE_SERWER_KOMPILATORA=os.path.join(t, "nie_ma")))
            sprawdz(bez_zly.returncode == 1 and "zly.cpp:3:" in bez_zly.stderr, "bez serwera, zly: %r" % bez_zly.stderr)
        finally:
            serwer.terminate()
            serwer.wait(timeout=60)
    for b in bledy:
        print("BŁĄD:", b, file=sys.stderr)
    return 1 if bledy else 0


if __name__ == "__main__":
    sys.exit(main())
