#!/usr/bin/env python3
"""HTTPS server on loopback for the update tests.

Makes a test CA and a server certificate for 127.0.0.1 with openssl into
--dir (or a self-signed certificate with --self-signed), listens on a free
port and prints "PORT <n>". Each request is answered from --dir/routes.json,
read anew every time: {"/path": {"status": 200, "body": "...", "file": "...",
"stall": seconds before answering, "truncate": bytes, "record": "file for the request body"}}.
"""
import argparse
import http.server
import json
import os
import ssl
import subprocess
import sys
import time


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder, self_signed):
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    san = "subjectAltName=IP:127.0.0.1,DNS:localhost"
    key, cert = os.path.join(folder, "server.key"), os.path.join(folder, "server.pem")
    if self_signed:
        openssl("req", "-x509", *ec, "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                "-addext", san)
        return cert, key
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    openssl("req", "-x509", *ec, "-keyout", ca_key, "-out", ca, "-days", "2", "-subj", "/CN=Update Test CA",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    csr, ext = os.path.join(folder, "server.csr"), os.path.join(folder, "server.ext")
    with open(ext, "w") as f:
        f.write(san + "\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n")
    openssl("req", "-new", *ec, "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1")
    openssl("x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial", "-out", cert,
            "-days", "2", "-extfile", ext)
    return cert, key


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def log_message(self, *args):
        pass

    def route(self):
        with open(os.path.join(self.folder, "routes.json")) as f:
            return json.load(f).get(self.path.split("?")[0])

    def answer(self, body_in):
        route = self.route()
        if route is None:
            route = {"status": 404, "body": "not found"}
        if "record" in route:
            with open(route["record"], "wb") as f:
                f.write(body_in)
        if route.get("stall"):
            time.sleep(route["stall"])
            return
        if "file" in route:
            with open(route["file"], "rb") as f:
                body = f.read()
        else:
            body = route.get("body", "").encode("utf-8")
        self.send_response(route.get("status", 200))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        self.wfile.write(body[: route.get("truncate", len(body))])
        self.close_connection = True

    def do_GET(self):
        self.answer(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.answer(self.rfile.read(length))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--self-signed", action="store_true")
    options = parser.parse_args()
    cert, key = make_certificates(options.dir, options.self_signed)
    Handler.folder = options.dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
