# Test server for the HTTP client tests: prints its port, then serves.
import sys, time, socket
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler

class H(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a):
        pass
    def wyslij(self, kod, tresc, dlugosc=True, naglowki=()):
        self.send_response(kod)
        for k, v in naglowki:
            self.send_header(k, v)
        if dlugosc:
            self.send_header("Content-Length", str(len(tresc)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(tresc)
        self.wfile.flush()
    def do_GET(self):
        p = self.path
        if p == "/ok":
            self.wyslij(200, b"witaj")
        elif p.startswith("/bajty/"):
            self.wyslij(200, b"x" * int(p[7:]))
        elif p.startswith("/bez-dlugosci/"):
            self.wyslij(200, b"y" * int(p[14:]), dlugosc=False)
            self.close_connection = True
        elif p == "/brak":
            self.wyslij(404, b"nie ma")
        elif p.startswith("/przekieruj/"):
            n = int(p[12:])
            cel = "/ok" if n <= 1 else "/przekieruj/%d" % (n - 1)
            self.wyslij(302, b"", naglowki=[("Location", cel)])
        elif p == "/do-ftp":
            self.wyslij(302, b"", naglowki=[("Location", "ftp://127.0.0.1/plik")])
        elif p == "/wolno":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            for i in range(100):
                try:
                    self.wfile.write(b"z"); self.wfile.flush()
                except Exception:
                    return
                time.sleep(0.1)
        elif p == "/milczy":
            time.sleep(30)
        else:
            self.wyslij(404, b"")

s = ThreadingHTTPServer(("127.0.0.1", 0), H)
s.daemon_threads = True
print(s.server_address[1], flush=True)
s.serve_forever()
