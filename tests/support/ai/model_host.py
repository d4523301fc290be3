"""Stands in for the hosts of the models: model_host.py FOLDER

Serves FOLDER's files by their names over HTTPS on loopback, with the certificate FOLDER/host.pem, and prints its port.
The first step of a request's path says how it behaves. Every request leaves the rest of its path in FOLDER/requests.log.
"""

import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

folder = Path(sys.argv[1])


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        _, behaviour, rest = self.path.split("/", 2)
        name = rest.rsplit("/", 1)[-1]
        with open(folder / "requests.log", "a") as log:
            print(f"/{rest}", file=log)
        if behaviour == "redirect":
            return self.answer(302, {"Location": f"/plain/{name}", "Content-Type": "text/html"}, b"Moved")
        if behaviour == "elsewhere":
            # As the code host sends its large files to its media host.
            return self.answer(302, {"Location": f"https://localhost:{secure.server_port}/plain/{name}"})
        if behaviour == "downgrade":
            return self.answer(302, {"Location": f"http://127.0.0.1:{insecure.server_port}/plain/{name}"})
        if not (folder / name).is_file():
            return self.answer(404, {})

        body = (folder / name).read_bytes()
        headers, sent = {
            "plain": ({"Content-Length": len(body)}, body),
            "html": ({"Content-Type": "Text/HTML; charset=utf-8"}, body),
            "cut": ({"Content-Length": len(body)}, body[: len(body) // 2]),
            "stall": ({"Content-Length": len(body)}, body[: len(body) // 2]),
            "chunked": ({"Transfer-Encoding": "chunked"}, b"%x\r\n%b\r\n0\r\n\r\n" % (len(body), body)),
            "cut-chunked": ({"Transfer-Encoding": "chunked"}, b"%x\r\n%b\r\n" % (len(body), body)),
        }[behaviour]
        self.answer(200, headers, sent)
        if behaviour == "stall":
            self.trickle_until_released(body[len(sent) :])

    def trickle_until_released(self, rest):
        while not (folder / "release").exists():
            self.wfile.write(rest[:1])
            rest = rest[1:]
            time.sleep(0.05)
        self.wfile.write(rest)

    def answer(self, status, headers, body=b""):
        self.send_response(status)
        if "Transfer-Encoding" not in headers:
            headers.setdefault("Content-Length", len(body))
        for key, value in {**headers, "Connection": "close"}.items():
            self.send_header(key, value)
        self.end_headers()
        self.wfile.write(body)


insecure = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=insecure.serve_forever, daemon=True).start()

secure = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(folder / "host.pem", folder / "host.key")
secure.socket = tls.wrap_socket(secure.socket, server_side=True)
sys.stdout.write(str(secure.server_port))
sys.stdout.flush()
secure.serve_forever()
