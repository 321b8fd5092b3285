#!/usr/bin/env python3
"""The author's web site as the updater tests see it, on 127.0.0.1.

Usage: serwer_http.py ROOT. Prints "PORT <n>" once it listens.

/<folder>/<path> serves ROOT/<folder>/<path> with a Content-Length (404
when missing). A few folder names misbehave on purpose and take their
files from ROOT/ok:
  blad        404 with an HTML page and a Content-Length
  zero        200 with Content-Length: 0
  bezdlugosci 200 without Content-Length, the end marked by closing
  krotki      the first request for a path gets half the body, then the
              connection closes; later requests get all of it
  wolny       announces 50 MB and sends 1 KB every 20 ms
Signatures (*.sig) are always served plainly.
"""
import http.server
import os
import sys
import threading
import time

ROOT = os.path.realpath(sys.argv[1])
SPECJALNE = {"blad", "zero", "bezdlugosci", "krotki", "wolny"}
licznik = {}
blokada = threading.Lock()


class Obsluga(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def odpowiedz(self, status, tresc, dlugosc=True, zamknij=False):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if dlugosc:
            self.send_header("Content-Length", str(len(tresc)))
        if zamknij or not dlugosc:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(tresc)

    def do_GET(self):
        czesci = self.path.split("?")[0].lstrip("/").split("/", 1)
        folder = czesci[0]
        reszta = czesci[1] if len(czesci) > 1 else ""
        zrodlo = "ok" if folder in SPECJALNE else folder
        sciezka = os.path.realpath(os.path.join(ROOT, zrodlo, reszta))
        tresc = None
        if sciezka.startswith(ROOT + os.sep) and os.path.isfile(sciezka):
            with open(sciezka, "rb") as f:
                tresc = f.read()
        if folder == "blad":
            strona = b"<html><body><h1>404 Nie znaleziono</h1></body></html>"
            self.odpowiedz(404, strona)
            return
        if tresc is None:
            self.odpowiedz(404, b"nie ma")
            return
        if reszta.endswith(".sig") or folder not in SPECJALNE:
            self.odpowiedz(200, tresc)
        elif folder == "zero":
            self.odpowiedz(200, b"")
        elif folder == "bezdlugosci":
            self.odpowiedz(200, tresc, dlugosc=False)
        elif folder == "krotki":
            with blokada:
                licznik[self.path] = licznik.get(self.path, 0) + 1
                pierwszy = licznik[self.path] == 1
            if pierwszy:
                self.send_response(200)
                self.send_header("Content-Length", str(len(tresc)))
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(tresc[: len(tresc) // 2])
                self.wfile.flush()
                self.close_connection = True
            else:
                self.odpowiedz(200, tresc)
        elif folder == "wolny":
            self.send_response(200)
            self.send_header("Content-Length", str(50 * 1000 * 1000))
            self.end_headers()
            koniec = time.monotonic() + 30
            try:
                while time.monotonic() < koniec:
                    self.wfile.write(b"x" * 1024)
                    self.wfile.flush()
                    time.sleep(0.02)
            except OSError:
                pass
            self.close_connection = True


class Serwer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early are part of the tests


def main():
    serwer = Serwer(("127.0.0.1", 0), Obsluga)
    print("PORT %d" % serwer.server_address[1], flush=True)
    serwer.serve_forever()


if __name__ == "__main__":
    main()
