# The author's site as the update check sees it, on 127.0.0.1. Serves the
# files of the folder given as the argument; a few path prefixes change how
# it answers (/status/NNN/ serves the file with that HTTP status). Prints its port, then serves.
import os, sys, time
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler

KATALOG = sys.argv[1]

class H(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def wyslij(self, kod, tresc, typ="text/plain"):
        self.send_response(kod)
        self.send_header("Content-Type", typ)
        self.send_header("Content-Length", str(len(tresc)))
        self.end_headers()
        self.wfile.write(tresc)

    def do_GET(self):
        p = self.path
        if p.startswith("/opoznij/"):
            _, _, ms, reszta = p.split("/", 3)
            time.sleep(int(ms) / 1000.0)
            p = "/" + reszta
        if p.startswith("/milczy/"):
            time.sleep(120)
            return
        if p.startswith("/duzy/"):
            self.wyslij(200, b"[Marlune]\r\nversion=9.9\r\n" + b";" * (3 << 20))
            return
        status = 200
        if p.startswith("/status/"):
            _, _, kod, reszta = p.split("/", 3)
            status = int(kod)
            p = "/" + reszta
        if p.startswith("/przekieruj/"):
            self.send_response(302)
            self.send_header("Location", p[len("/przekieruj"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        sciezka = os.path.join(KATALOG, p.lstrip("/"))
        if os.path.isfile(sciezka):
            with open(sciezka, "rb") as f:
                self.wyslij(status, f.read())
        else:
            self.wyslij(404, b"<html><body><h1>404 Not Found</h1></body></html>", "text/html")

s = ThreadingHTTPServer(("127.0.0.1", 0), H)
s.daemon_threads = True
print(s.server_address[1], flush=True)
s.serve_forever()
