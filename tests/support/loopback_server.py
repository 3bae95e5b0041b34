#!/usr/bin/env python3
"""A scripted HTTP/1.1 server on 127.0.0.1 for the online-client tests.

Started by a test (tests/client/http/LoopbackServer.h does it); it binds a free
port, prints "port N" on standard output and then takes one command per line on
standard input, answering each with one line:

  next MODE [ARG]        the next request not yet answered gets this misbehaviour
                         (queued; each request takes the oldest mode); "ok"
  serve PATH STATUS HEX  answers requests for PATH (with its query) with STATUS and
                         the bytes HEX ("-" for an empty body); "ok"
  stats                  "connections C requests R"
  request I              "request HEX": the raw bytes of request I (from 0; -1 is
                         the last), or "none"
  reset                  forgets modes, canned answers, recorded requests, state; "ok"
  quit                   ends the server

End of input ends it too, so a test that dies leaves no server behind.

Answers come from the canned answers first, then from ROUTES, else 404. To add a
route, write a function taking (Request, State) and returning an Answer and put it
in ROUTES under (method, path) with the method "*" for any.

Misbehaviour modes (MODE ARG):
  normal            the answer with "Content-Length"
  chunked-ext       chunked: chunks of 5 and 6 bytes in turn, the first size line
                    carrying ";ext=1", last chunk and an empty trailer
  chunk-size TEXT   chunked, with TEXT as the first chunk-size line
  no-length         neither a length nor chunks; the body follows the headers
  length TEXT       "Content-Length: TEXT" in place of the true length
  continue          "100 Continue" and an empty line first
  lower-case        header names in lower case
  close-mid-body    the true length, half the body, then the connection closes
  close             reads the request and closes without answering
  silent            reads the request and never answers
  huge              "Content-Length: 104857600" and body bytes until the peer goes
  no-space          a status line "HTTP/1.1" without a space
  raw HEX           exactly these bytes ("-" for none), then the connection closes
"""

import binascii
import socket
import socketserver
import sys
import threading
import urllib.parse


class Request:
    def __init__(self, raw, method, target, headers, body):
        self.raw = raw          # the bytes as received
        self.method = method    # "GET", "POST", ...
        self.target = target    # as in the request line: a path, or a whole URL through a proxy
        # A proxy may be sent the URL without its scheme.
        absolute = target if target.startswith(("/", "http://")) else "//" + target
        url = urllib.parse.urlsplit(absolute)
        self.path = url.path or "/"
        self.query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        self.full_path = self.path + ("?" + url.query if url.query else "")
        self.headers = headers  # list of (name, value) as sent
        self.body = body

    def header(self, name):
        for n, v in self.headers:
            if n.lower() == name.lower():
                return v
        return None


class Answer:
    def __init__(self, status=200, body=b"", reason="OK", headers=None):
        self.status = status
        self.reason = reason
        self.body = body if isinstance(body, bytes) else body.encode()
        self.headers = headers or [("Content-Type", "text/plain")]


class State:
    """What the routes remember between requests (logins, votes, uploads ...)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.data = {}


# Fixture routes. The save-server routes join this table.
def route_hello(request, state):
    return Answer(200, b"hello")


def route_echo(request, state):
    return Answer(200, request.raw)


def route_text(request, state):
    return Answer(200, request.query.get("text", [""])[0])


def route_bytes(request, state):
    count = int(request.query.get("n", ["0"])[0])
    return Answer(200, bytes(i % 251 for i in range(count)))


ROUTES = {
    ("GET", "/hello"): route_hello,
    ("*", "/echo"): route_echo,
    ("GET", "/text"): route_text,
    ("GET", "/bytes"): route_bytes,
}


class Script:
    """The test's instructions, shared by the connection threads."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.modes = []
            self.canned = {}
            self.requests = []
            self.connections = 0
            self.state = State()

    def take_mode(self):
        with self.lock:
            return self.modes.pop(0) if self.modes else ("normal", "")


SCRIPT = Script()


def answer_for(request):
    with SCRIPT.lock:
        canned = SCRIPT.canned.get(request.full_path)
        state = SCRIPT.state
    if canned:
        return Answer(canned[0], canned[1], reason="Canned")
    handler = ROUTES.get((request.method, request.path)) or ROUTES.get(("*", request.path))
    if not handler:
        return Answer(404, b"not found", reason="Not Found")
    return handler(request, state)


def head(answer, headers, status_line=None, lower=False):
    line = status_line or "HTTP/1.1 %d %s" % (answer.status, answer.reason)
    lines = [line] + ["%s: %s" % ((n.lower() if lower else n), v) for n, v in headers]
    return ("\r\n".join(lines) + "\r\n\r\n").encode()


def chunked(body, first_size_line=None):
    out = b""
    pos = 0
    sizes = [5, 6]
    index = 0
    while pos < len(body):
        size = min(sizes[index % 2], len(body) - pos)
        size_line = ("%x" % size) + (";ext=1" if index == 0 else "")
        if index == 0 and first_size_line is not None:
            size_line = first_size_line
        out += size_line.encode() + b"\r\n" + body[pos:pos + size] + b"\r\n"
        pos += size
        index += 1
    return out + b"0\r\n\r\n"


def send_answer(sock, mode, arg, answer):
    """Writes the answer as the mode says; False when the connection must end."""
    length = [("Content-Length", str(len(answer.body)))]
    if mode == "normal":
        sock.sendall(head(answer, answer.headers + length) + answer.body)
    elif mode in ("chunked-ext", "chunk-size"):
        sizes = arg if mode == "chunk-size" else None
        sock.sendall(head(answer, answer.headers + [("Transfer-Encoding", "chunked")]) + chunked(answer.body, sizes))
    elif mode == "no-length":
        sock.sendall(head(answer, answer.headers) + answer.body)
    elif mode == "length":
        sock.sendall(head(answer, answer.headers + [("Content-Length", arg)]) + answer.body)
    elif mode == "continue":
        sock.sendall(b"HTTP/1.1 100 Continue\r\n\r\n" + head(answer, answer.headers + length) + answer.body)
    elif mode == "lower-case":
        sock.sendall(head(answer, answer.headers + length, lower=True) + answer.body)
    elif mode == "close-mid-body":
        sock.sendall(head(answer, answer.headers + length) + answer.body[: len(answer.body) // 2])
        return False
    elif mode == "close":
        return False
    elif mode == "silent":
        wait_for_peer(sock)
        return False
    elif mode == "huge":
        sock.sendall(head(answer, answer.headers + [("Content-Length", str(100 << 20))]))
        try:
            while True:
                sock.sendall(b"x" * 65536)
        except OSError:
            pass
        return False
    elif mode == "no-space":
        sock.sendall(head(answer, answer.headers + length, status_line="HTTP/1.1") + answer.body)
    elif mode == "raw":
        sock.sendall(b"" if arg == "-" else binascii.unhexlify(arg))
        return False
    else:
        raise ValueError("unknown mode " + mode)
    return True


def wait_for_peer(sock):
    """Holds the connection open and quiet until the client closes it."""
    try:
        while sock.recv(4096):
            pass
    except OSError:
        pass


class Connection(socketserver.BaseRequestHandler):
    def handle(self):
        with SCRIPT.lock:
            SCRIPT.connections += 1
        reader = self.request.makefile("rb")
        try:
            while self.serve_one(reader):
                pass
        except (OSError, ValueError):
            pass
        finally:
            reader.close()

    def serve_one(self, reader):
        raw = b""
        request_line = reader.readline(65536)
        if not request_line:
            return False
        raw += request_line
        headers = []
        while True:
            line = reader.readline(65536)
            if not line:
                return False
            raw += line
            if line in (b"\r\n", b"\n"):
                break
            name, _, value = line.decode("latin-1").rstrip("\r\n").partition(":")
            headers.append((name, value.strip()))
        length = 0
        for n, v in headers:
            if n.lower() == "content-length":
                length = int(v)
        body = reader.read(length) if length else b""
        raw += body
        parts = request_line.decode("latin-1").split()
        request = Request(raw, parts[0] if parts else "", parts[1] if len(parts) > 1 else "/", headers, body)
        with SCRIPT.lock:
            SCRIPT.requests.append(raw)
        mode, arg = SCRIPT.take_mode()
        answer = answer_for(request)
        if not send_answer(self.request, mode, arg, answer):
            self.request.shutdown(socket.SHUT_RDWR)
            return False
        connection = (request.header("Connection") or "").lower()
        return connection != "close"


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128  # tests connect from many threads at once


def command(line):
    words = line.split()
    if not words:
        return "error empty"
    name = words[0]
    if name == "next":
        with SCRIPT.lock:
            SCRIPT.modes.append((words[1], " ".join(words[2:])))
        return "ok"
    if name == "serve":
        body = b"" if words[3] == "-" else binascii.unhexlify(words[3])
        with SCRIPT.lock:
            SCRIPT.canned[words[1]] = (int(words[2]), body)
        return "ok"
    if name == "stats":
        with SCRIPT.lock:
            return "connections %d requests %d" % (SCRIPT.connections, len(SCRIPT.requests))
    if name == "request":
        index = int(words[1])
        with SCRIPT.lock:
            if -len(SCRIPT.requests) <= index < len(SCRIPT.requests):
                return "request " + (binascii.hexlify(SCRIPT.requests[index]).decode() or "-")
        return "none"
    if name == "reset":
        SCRIPT.reset()
        return "ok"
    return "error unknown command"


def main():
    server = Server(("127.0.0.1", 0), Connection)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("port %d" % server.server_address[1], flush=True)
    for line in sys.stdin:
        line = line.strip()
        if line == "quit":
            break
        try:
            reply = command(line)
        except (IndexError, ValueError) as error:
            reply = "error " + str(error)
        print(reply, flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
