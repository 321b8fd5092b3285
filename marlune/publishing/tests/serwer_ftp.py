"""FTP server for the upload tests, on 127.0.0.1 only; prints its port first.

serwer_ftp.py KATALOG TRYB [CERT KLUCZ]
TRYB: zwykly, bez_size (no SIZE or MDTM), zrywa_stor (drops the connection
at STOR), tls (FTPS with the given certificate, TLS optional), powitanie_230
(a multi-line greeting with a line that begins "230 " inside it), odmowa_NNN
(takes a STOR's data, then answers it with the code NNN instead of 226),
zamyka_PUNKT (answers 421 and closes the connection at PUNKT: "powitanie"
for the greeting, else the command of that name).
User "marlune", password "sekret123".
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)

katalog, tryb = sys.argv[1], sys.argv[2]
autoryzacja = DummyAuthorizer()
autoryzacja.add_user("marlune", "sekret123", katalog, perm="elradfmwMT")

if tryb == "bez_size":
    class Obsluga(FTPHandler):
        proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items()
                      if k not in ("SIZE", "MDTM")}
elif tryb == "zrywa_stor":
    class Obsluga(FTPHandler):
        def ftp_STOR(self, file, mode="w"):
            self.close()
elif tryb == "tls":
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class Dane(TLS_DTPHandler):
        # The client may start its handshake on the data connection before
        # the transfer command has arrived; the connection is not idle then.
        def readable(self):
            if self._ssl_accepting:
                return True
            return super().readable()

    class Obsluga(TLS_FTPHandler):
        certfile = sys.argv[3]
        keyfile = sys.argv[4]
        dtp_handler = Dane
        tls_control_required = False
        tls_data_required = False
elif tryb.startswith("odmowa_"):
    kod = tryb[len("odmowa_"):]
    opisy = {"451": "Requested action aborted: local error in processing.",
             "452": "Requested action not taken: insufficient storage space.",
             "426": "Connection closed; transfer aborted."}

    class Obsluga(FTPHandler):
        # The final reply of a store is sent while its data connection
        # is still the handler's.
        def respond(self, resp, logfun=logging.debug):
            dane = self.data_channel
            if resp.startswith("226") and dane is not None and dane.receive:
                resp = "%s %s" % (kod, opisy.get(kod, "Refused."))
            super().respond(resp, logfun)
elif tryb.startswith("zamyka_"):
    punkt = tryb[len("zamyka_"):]

    class Obsluga(FTPHandler):
        def zamknij(self):
            self.respond("421 Service not available, closing control connection.")
            self.close_when_done()

        def handle(self):
            if punkt == "powitanie":
                self.zamknij()
            else:
                super().handle()

        def pre_process_command(self, line, cmd, arg):
            if cmd == punkt:
                self.zamknij()
            else:
                super().pre_process_command(line, cmd, arg)
else:
    class Obsluga(FTPHandler):
        pass

Obsluga.authorizer = autoryzacja
Obsluga.banner = "Serwer testowy"
if tryb == "powitanie_230":
    # Longer than one line: sent as "220-..." lines closed by "220 ".
    Obsluga.banner = ("Serwer testowy z powitaniem w kilku wierszach, dluzszym niz jeden wiersz.\r\n"
                      "230 To tylko tekst powitania, a nie zalogowanie.\r\n"
                      "Koniec powitania")
serwer = FTPServer(("127.0.0.1", 0), Obsluga)
print(serwer.address[1], flush=True)
serwer.serve_forever()
