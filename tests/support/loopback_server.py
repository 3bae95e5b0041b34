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

Answers come from the canned answers first, then from ROUTES, then from
PATTERN_ROUTES (regular expressions over the path), else 404. To add a route,
write a function taking (Request, State) and returning an Answer and put it in
ROUTES under (method, path) with the method "*" for any.

The save-server routes play the save server and the static content server from
save_server_fixture.json: logins, searches, details, comments, reports, deletes,
favourites, tags, votes, uploads, the start-up reply and save data. What the
requests change (sessions, votes, comments, tags, uploads) lasts until "reset".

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
import copy
import hashlib
import json
import os
import re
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

    def world(self):
        """The save server's data, a fresh copy of the fixture at first use; call with the lock held."""
        if "world" not in self.data:
            with open(FIXTURE) as f:
                world = json.load(f)
            world["sessions"] = {}      # user id -> True once signed in through /Login.json
            world["reports"] = []       # (save id, reason)
            world["next_id"] = 2000
            self.data["world"] = world
        return self.data["world"]


FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "save_server_fixture.json")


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


# The save server.

def as_json(value):
    return Answer(200, json.dumps(value), headers=[("Content-Type", "application/json")])


def md5_hex(text):
    return hashlib.md5(text.encode("latin-1")).hexdigest()


def form_fields(request):
    """The parts of a multipart/form-data body: {name: bytes}."""
    content_type = request.header("Content-type") or ""
    match = re.search(r"boundary=([0-9A-Za-z]+)", content_type)
    if not match:
        return {}
    fields = {}
    delimiter = b"--" + match.group(1).encode()
    for part in request.body.split(delimiter)[1:]:
        if part.startswith(b"--"):
            break
        head, _, value = part.partition(b"\r\n\r\n")
        name = re.search(rb'name="([^"]*)"', head)
        if name:
            fields[name.group(1).decode("latin-1")] = value[:-2] if value.endswith(b"\r\n") else value
    return fields


def query(request, name, default=""):
    return request.query.get(name, [default])[0]


def session_user(request, world, with_key=False):
    """The signed-in user the request's session lines (and with_key its "Key") name, or None."""
    user_id = request.header("X-Auth-User-Id")
    session = request.header("X-Auth-Session-Key")
    for user in world["users"]:
        if str(user["id"]) == user_id and user["session_id"] == session:
            if with_key and query(request, "Key") != user["session_key"]:
                return None
            return user
    return None


def find_save(world, save_id):
    for save in world["saves"]:
        if str(save["ID"]) == str(save_id):
            return save
    return None


def refused(error):
    return as_json({"Status": 0, "Error": error})


def route_login(request, state):
    fields = form_fields(request)
    name = fields.get("Username", b"").decode("latin-1")
    given = fields.get("Hash", b"").decode("latin-1")
    with state.lock:
        world = state.world()
        for user in world["users"]:
            if user["name"] == name and given == md5_hex(name + "-" + md5_hex(user["password"])):
                world["sessions"][user["id"]] = True
                return as_json({"Status": 1, "UserID": user["id"], "SessionID": user["session_id"],
                                "SessionKey": user["session_key"], "Elevation": user["elevation"]})
    return refused("Username or Password incorrect")


def listing(save):
    return {k: save[k] for k in ("ID", "Date", "ScoreUp", "ScoreDown", "Username", "Name", "Version", "Published")}


def route_browse(request, state):
    words = query(request, "Search_Query").split()
    text = " ".join(w for w in words if not w.startswith("sort:")).lower()
    category = query(request, "Category")
    start, count = int(query(request, "Start", "0")), int(query(request, "Count", "20"))
    with state.lock:
        world = state.world()
        user = session_user(request, world)
        saves = [s for s in world["saves"] if s["Published"] and text in s["Name"].lower()]
        if category == "Favourites":
            favourites = world["favourites"].get(str(user["id"]), []) if user else []
            saves = [s for s in saves if s["ID"] in favourites]
        elif category.startswith("by:"):
            saves = [s for s in world["saves"] if s["Username"] == category[3:] and text in s["Name"].lower()]
        if "sort:date" in words:
            saves = sorted(saves, key=lambda s: -s["Date"])
        return as_json({"Count": len(saves), "Saves": [listing(s) for s in saves[start:start + count]]})


def route_view(request, state):
    with state.lock:
        world = state.world()
        save = find_save(world, query(request, "ID"))
        if not save:
            return Answer(404, b"not found", reason="Not Found")
        user = session_user(request, world)
        mine = world["votes"].get(str(user["id"]), {}).get(str(save["ID"]), 0) if user else 0
        favourite = bool(user) and save["ID"] in world["favourites"].get(str(user["id"]), [])
        details = {k: save[k] for k in ("ID", "ScoreUp", "ScoreDown", "Username", "Name", "Description",
                                        "Published", "Views", "Version", "Tags")}
        date = query(request, "Date")
        details.update({"Date": int(date) if date else save["Date"], "ScoreMine": mine, "Favourite": favourite,
                        "Comments": len(world["comments"].get(str(save["ID"]), []))})
        return as_json(details)


def route_comments(request, state):
    save_id = query(request, "ID")
    with state.lock:
        world = state.world()
        comments = world["comments"].setdefault(save_id, [])
        if request.method == "GET":
            start, count = int(query(request, "Start", "0")), int(query(request, "Count", "20"))
            return as_json(comments[start:start + count])
        user = session_user(request, world, with_key=True)
        if not user:
            return refused("Not authenticated")
        text = form_fields(request).get("Comment", b"").decode("latin-1")
        if not text:
            return refused("Comment is empty")
        comments.append({"UserID": user["id"], "FormattedUsername": user["name"], "Text": text})
        return as_json({"Status": 1})


def route_report(request, state):
    with state.lock:
        world = state.world()
        if not session_user(request, world, with_key=True):
            return refused("Not authenticated")
        world["reports"].append((int(query(request, "ID")), form_fields(request).get("Reason", b"").decode("latin-1")))
        return as_json({"Status": 1})


def on_save(handler):
    """A route over one save for a signed-in user with the key: handler(request, world, user, save)."""
    def route(request, state):
        with state.lock:
            world = state.world()
            user = session_user(request, world, with_key=True)
            save = find_save(world, query(request, "ID"))
            if not user:
                return refused("Not authenticated")
            if not save:
                return refused("No such save")
            return handler(request, world, user, save)
    return route


@on_save
def route_delete(request, world, user, save):
    if save["Username"] != user["name"]:
        return refused("Not your save")
    if query(request, "Mode") == "Delete":
        world["saves"].remove(save)
    else:
        save["Published"] = False
    return as_json({"Status": 1})


@on_save
def route_favourite(request, world, user, save):
    favourites = world["favourites"].setdefault(str(user["id"]), [])
    if query(request, "Mode") == "Remove":
        if save["ID"] in favourites:
            favourites.remove(save["ID"])
    elif save["ID"] not in favourites:
        favourites.append(save["ID"])
    return as_json({"Status": 1})


@on_save
def route_edit_tag(request, world, user, save):
    tag = query(request, "Tag")
    if query(request, "Op") == "add":
        if not re.fullmatch(r"[A-Za-z0-9]{3,16}", tag):
            return refused("Invalid tag")
        if tag not in save["Tags"]:
            save["Tags"].append(tag)
    elif tag in save["Tags"]:
        save["Tags"].remove(tag)
    return as_json({"Status": 1, "Tags": save["Tags"]})


def route_tags(request, state):
    text = query(request, "Search_Query").lower()
    start, count = int(query(request, "Start", "0")), int(query(request, "Count", "20"))
    with state.lock:
        counts = {}
        for save in state.world()["saves"]:
            for tag in save["Tags"]:
                counts[tag] = counts.get(tag, 0) + 1
    tags = sorted((t for t in counts if text in t.lower()), key=lambda t: (-counts[t], t))
    return as_json({"TagTotal": len(tags), "Tags": [{"Tag": t, "Count": counts[t]} for t in tags[start:start + count]]})


def api_route(handler):
    """A ".api" form post of a signed-in user, answered in plain text: handler(fields, world, user)."""
    def route(request, state):
        fields = form_fields(request)
        with state.lock:
            world = state.world()
            user = session_user(request, world)
            if not user:
                return Answer(200, b"Not authenticated")
            return Answer(200, handler(fields, world, user))
    return route


@api_route
def route_vote(fields, world, user):
    save = find_save(world, fields.get("ID", b"").decode("latin-1"))
    if not save:
        return b"Save not found"
    votes = world["votes"].setdefault(str(user["id"]), {})
    if str(save["ID"]) in votes:
        return b"You have already voted"
    up = fields.get("Action") == b"Up"
    votes[str(save["ID"])] = 1 if up else -1
    save["ScoreUp" if up else "ScoreDown"] += 1
    return b"OK"


@api_route
def route_upload(fields, world, user):
    data = fields.get("Data", b"")
    if not data.startswith(b"OPS1"):
        return b"Invalid save"
    world["next_id"] += 1
    world["saves"].append({
        "ID": world["next_id"], "Date": 1800000000, "ScoreUp": 0, "ScoreDown": 0, "Username": user["name"],
        "Name": fields.get("Name", b"").decode("latin-1"),
        "Description": fields.get("Description", b"").decode("latin-1"),
        "Published": fields.get("Publish") == b"Public", "Version": 84, "Views": 0, "Tags": [],
        "Data": data.decode("latin-1")})
    return ("OK %d" % world["next_id"]).encode()


def route_startup(request, state):
    with state.lock:
        world = state.world()
        reply = copy.deepcopy(world["startup"])
        reply["Session"] = bool(session_user(request, world))
        return as_json(reply)


def route_save_data(request, state, save_id, date):
    with state.lock:
        save = find_save(state.world(), save_id)
        if not save or (date and int(date) != save["Date"]):
            return Answer(404, b"not found", reason="Not Found")
        return Answer(200, save["Data"].encode("latin-1"), headers=[("Content-Type", "application/octet-stream")])


ROUTES = {
    ("GET", "/hello"): route_hello,
    ("*", "/echo"): route_echo,
    ("GET", "/text"): route_text,
    ("GET", "/bytes"): route_bytes,
    ("POST", "/Login.json"): route_login,
    ("GET", "/Browse.json"): route_browse,
    ("GET", "/Browse/View.json"): route_view,
    ("*", "/Browse/Comments.json"): route_comments,
    ("POST", "/Browse/Report.json"): route_report,
    ("GET", "/Browse/Delete.json"): route_delete,
    ("GET", "/Browse/Favourite.json"): route_favourite,
    ("GET", "/Browse/EditTag.json"): route_edit_tag,
    ("GET", "/Browse/Tags.json"): route_tags,
    ("POST", "/Vote.api"): route_vote,
    ("POST", "/Save.api"): route_upload,
    ("GET", "/Startup.json"): route_startup,
}

# Routes over a family of paths: the match's groups follow (Request, State).
PATTERN_ROUTES = [
    ("GET", re.compile(r"/(\d+)(?:_(\d+))?\.cps"), route_save_data),
]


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
    if handler:
        return handler(request, state)
    for method, pattern, route in PATTERN_ROUTES:
        match = pattern.fullmatch(request.path)
        if match and method in ("*", request.method):
            return route(request, state, *match.groups())
    return Answer(404, b"not found", reason="Not Found")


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
