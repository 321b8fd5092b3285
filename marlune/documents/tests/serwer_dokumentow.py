# Documents served to the load-from-the-Internet tests: prints its port on
# the first line, then serves on 127.0.0.1 until killed.
import time
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler

DOKUMENTY = {
    "/styl.css": b'@charset "UTF-8";\r\nbody { color: red; }\r\n',
    "/skrypt.js": b'/* encoding="UTF-8" */\r\nvar a = 1;\r\n',
    "/dane.sql": b'/* encoding="UTF-8" */\r\nSELECT 1;\r\n',
    "/dane.xml": b'<?xml version="1.0" encoding="UTF-8"?>\r\n<a/>\r\n',
    "/strona.php": b'<!DOCTYPE html>\r\n<meta charset="UTF-8">\r\n<p>x</p>\r\n',
    "/strona/": b'<html><head><meta charset="UTF-8"></head><body>x</body></html>\r\n',
    "/strona.html?x=1": b'<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" '
                        b'"http://www.w3.org/TR/html4/strict.dtd">\r\n'
                        b'<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\r\n',
    "/iso.html": b'<!DOCTYPE html>\r\n<meta charset="ISO-8859-2">\r\n<p>\xbf\xf3\xb3w</p>\r\n',
    "/bez-deklaracji.html": b'<p>tekst</p>\r\n',
    "/pusty.html": b"",
    "/lf.css": b'@charset "UTF-8";\na {}\nb {}\n',
}


class H(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def wyslij(self, kod, tresc, naglowki=()):
        self.send_response(kod)
        for k, v in naglowki:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(tresc)))
        self.end_headers()
        self.wfile.write(tresc)
        self.wfile.flush()

    def do_GET(self):
        p = self.path
        if p in DOKUMENTY:
            self.wyslij(200, DOKUMENTY[p])
        elif p == "/brak.html":
            self.wyslij(404, b"<html><body>Nie znaleziono</body></html>")
        elif p == "/blad.html":
            self.wyslij(500, b"<html><body>Blad serwera</body></html>")
        elif p.startswith("/przekieruj/"):
            n = int(p[len("/przekieruj/"):])
            cel = "/styl.css" if n <= 1 else "/przekieruj/%d" % (n - 1)
            self.wyslij(302, b"", [("Location", cel)])
        elif p == "/do-pliku":
            self.wyslij(302, b"", [("Location", "file:///etc/hostname")])
        elif p == "/duzy.html":
            self.wyslij(200, b"<p>" + b"x" * 5000 + b"</p>\r\n")
        elif p.startswith("/wolno"):
            # 20 bytes, one every 0.1 s; "/wolno-dlugo" one every second.
            krok = 1.0 if p == "/wolno-dlugo" else 0.1
            tresc = b'@charset "UTF-8";\r\n.'
            self.send_response(200)
            self.send_header("Content-Length", str(len(tresc)))
            self.end_headers()
            for i in range(len(tresc)):
                try:
                    self.wfile.write(tresc[i:i + 1])
                    self.wfile.flush()
                except Exception:
                    return
                time.sleep(krok)
        else:
            self.wyslij(404, b"")


s = ThreadingHTTPServer(("127.0.0.1", 0), H)
s.daemon_threads = True
print(s.server_address[1], flush=True)
s.serve_forever()
