#!/usr/bin/env python3
"""Stand-in share server for the cloud share tests.

A real HTTP server (standard library only) at the share server's address. It parses
URL-encoded forms and multipart bodies with the library's parsers, keeps accounts, a
catalogue and the uploaded files, and logs every request it gets. A second port takes
the test's orders:

  POST /fault   path=P&kind=K[&times=N]   the next N (default: all) requests of path P fail:
                statusNNN (that status, e.g. status500, status404) | gatewayNNN (the service does the
                work, then a gateway in front of it answers that status: gateway502, gateway504) |
                nonjson | nocode | code1 | empty | nomember | badtypes | slow | cutoff |
                trickle (a byte every quarter second) | huge (2 MB with its length) |
                hugeunsized (2 MB without a length, then the connection closes)
  POST /refuse  the service port stops listening (connections are refused)
  POST /reset   faults cleared, the service port listening again, the log emptied
  POST /log     the request log and the added sounds as JSON (bodies in base64)
  POST /file    key=K  the stored file's bytes (404 when unknown)

A third port stands in for the test server of the local network, which takes one file at
"/crm.php?m=Test&a=uploadpic" and answers over several lines; the share server's upload
path also takes a pair of preset files ("single_file", "all_file").

usage: share_standin.py ADDRESS PORT CONTROL_PORT STORE_DIR TEST_PORT
Prints "listening" once every port accepts connections.
"""
import base64
import email.parser
import email.policy
import json
import os
import re
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ACCOUNTS = {"tester": "pa&ss=+%", "张三": "密码一"}
BRANDS = [(11, "Honda"), (12, "雅马哈"), (13, "琝媆 Motors"), (14, "Honda"), (15, "No Bikes")]
MOTORCYCLES = {11: [(101, "CBR650"), (102, "Gold Wing")], 12: [(201, "R1"), (202, "天剑")],
               13: [(301, "X1")], 14: [(401, "Twin")], 15: []}
MODELS = [(21, "TK57"), (22, "TK57 Pro")]
STYLES = [(31, "Rock"), (32, "流行")]
# Far beyond any client limit the tests set and the room they give a busy machine, so a
# client that ends early was ended by its own limit, not by the server.
SLOW_SECONDS = 600
TRICKLE_SECONDS = 600
HUGE_BYTES = 2 * 1024 * 1024
TEST_UPLOAD_PATH = "/crm.php?m=Test&a=uploadpic"


class State:
    def __init__(self, store):
        self.lock = threading.Lock()
        self.store = store
        self.faults = {}   # path -> [kind, remaining or None]
        self.log = []
        self.keys = 0
        self.sounds = []
        self.brand_reply = None  # None: the full list

    def take_fault(self, path):
        """The kind of the path's next fault: faults of a path queue up in order given."""
        with self.lock:
            queue = self.faults.get(path)
            if not queue:
                return None
            kind, left = queue[0]
            if left is not None:
                if left <= 1:
                    queue.pop(0)
                else:
                    queue[0][1] = left - 1
            return kind


def json_line(obj):
    return (json.dumps(obj, ensure_ascii=False) + "\n").encode("utf-8")


def rows(items, id_name, text_name):
    return [{id_name: i, text_name: n} for i, n in items]


class ServiceHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None
    open_connections = set()
    connections_lock = threading.Lock()

    def setup(self):
        super().setup()
        with self.connections_lock:
            self.open_connections.add(self.connection)

    def finish(self):
        with self.connections_lock:
            self.open_connections.discard(self.connection)
        super().finish()

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        # A download: the stored file, or (path /cut/KEY) its first half under the full length.
        parts = self.path.strip("/").split("/")
        key = urllib.parse.unquote(parts[-1])
        path = os.path.join(self.state.store, os.path.basename(key))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        data = open(path, "rb").read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data[: len(data) // 2] if parts[0] == "cut" else data)
        if parts[0] == "cut":
            self.wfile.flush()
            self.close_connection = True

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length else b""
        entry = {"path": self.path, "headers": dict(self.headers.items()),
                 "body": base64.b64encode(body).decode("ascii"), "complete": len(body) == length}
        kind = self.state.take_fault(self.path)
        # A slow or cut-off reply, or a gateway's late one, comes from a server that did the work.
        self.commit = kind in (None, "slow", "cutoff") or (kind or "").startswith("gateway")
        reply, status = self.answer(body, entry)
        with self.state.lock:
            self.state.log.append(entry)
        self.send_reply(kind, status, reply)

    def send_reply(self, kind, status, reply):
        if kind and kind.startswith(("status", "gateway")):
            status, reply = int(kind[-3:]), b"error\n"
        elif kind == "nonjson":
            reply = b"<html>not json</html>\n"
        elif kind == "nocode":
            reply = json_line({"msg": "ok"})
        elif kind == "code1":
            reply = json_line({"code": 1, "msg": "refused"})
        elif kind == "empty":
            reply = json_line({"code": 0, "data": []})
        elif kind == "nomember":
            reply = json_line({"code": 0})
        elif kind == "badtypes":
            reply = json_line({"code": 0, "key": 5, "data": [{"brand_id": "x", "brand_name": 3},
                                                            {"brand_id": 11, "brand_name": "Honda"}, 7]})
        elif kind == "slow":
            time.sleep(SLOW_SECONDS)
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        if kind in ("trickle", "huge", "hugeunsized"):
            self.send_bulk(kind)
            return
        if kind == "cutoff":
            self.send_header("Content-Length", str(len(reply) + 100))
            self.end_headers()
            self.wfile.write(reply[: len(reply) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def send_bulk(self, kind):
        """A reply that never ends in time, or one far longer than any reply should be."""
        size = HUGE_BYTES if kind != "trickle" else TRICKLE_SECONDS * 4
        if kind != "hugeunsized":
            self.send_header("Content-Length", str(size))
        self.end_headers()
        try:
            if kind == "trickle":
                for _ in range(size):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.25)
            else:
                self.wfile.write(b" " * size)
                self.wfile.flush()
        except OSError:
            pass  # the client gave up, as it should
        self.close_connection = True

    def form(self, body, entry):
        if self.headers.get("Content-Type", "") != "application/x-www-form-urlencoded":
            return {}
        fields = urllib.parse.parse_qs(body.decode("utf-8", "strict"), keep_blank_values=True,
                                       strict_parsing=bool(body), encoding="utf-8", errors="strict")
        flat = {k: v[0] for k, v in fields.items()}
        entry["form"] = flat
        return flat

    def answer(self, body, entry):
        st = self.state
        path = self.path
        try:
            if path == "/sound/dologin":
                f = self.form(body, entry)
                ok = ACCOUNTS.get(f.get("username")) == f.get("password")
                return json_line({"code": 0 if ok else 1}), 200
            if path == "/platform/sound/getBrand":
                return json_line({"code": 0, "data": rows(BRANDS, "brand_id", "brand_name")}), 200
            if path == "/platform/sound/getMotorcycle":
                f = self.form(body, entry)
                bikes = MOTORCYCLES.get(int(f.get("brand_id", "0")), [])
                return json_line({"code": 0, "data": rows(bikes, "motorcycle_id", "motorcycle_name")}), 200
            if path == "/platform/sound/getModel":
                return json_line({"code": 0, "data": rows(MODELS, "model_id", "model_type")}), 200
            if path == "/platform/sound/getSoundStyle":
                return json_line({"code": 0, "data": rows(STYLES, "style_id", "style_name")}), 200
            if path == "/upload/uploadPic":
                return self.upload(body, entry), 200
            if path == TEST_UPLOAD_PATH:
                return self.test_upload(body, entry), 200
            if path == "/tuner/sound/addSound":
                return self.add_sound(self.form(body, entry), entry), 200
        except (ValueError, UnicodeDecodeError) as e:
            entry["error"] = str(e)
            return json_line({"code": 2, "msg": "bad request"}), 400
        return b"not found\n", 404

    def parts(self, body, entry):
        """The multipart body's parts, logged; None when the body is not a whole multipart one."""
        ctype = self.headers.get("Content-Type", "")
        if not entry["complete"] or not ctype.startswith("multipart/form-data"):
            return None
        # The library's parser takes a boundary such as *-*-* only when quoted.
        ctype = re.sub(r'boundary=([^";]+)', r'boundary="\1"', ctype)
        msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + ctype.encode("latin-1") + b"\r\n\r\n" + body)
        parts = []
        for part in msg.iter_parts():
            parts.append({"name": part.get_param("name", header="content-disposition"),
                          "filename": part.get_filename(),
                          "type": part.get_content_type(),
                          "value": part.get_payload(decode=True)})
        entry["parts"] = [{"name": p["name"], "filename": p["filename"], "type": p["type"],
                           "value": base64.b64encode(p["value"]).decode("ascii")} for p in parts]
        return parts

    def store(self, name, data, entry):
        with self.state.lock:
            self.state.keys += 1
            # The key carries a character outside the ANSI code page and one whose GBK
            # form ends in a backslash byte, so a client must pass it on as received.
            key = "%04d-琝ő-%s" % (self.state.keys, os.path.basename(name or "file"))
        with open(os.path.join(self.state.store, key), "wb") as f:
            f.write(data)
        entry["key"] = key
        return key

    def upload(self, body, entry):
        parts = self.parts(body, entry)
        if parts is None:
            return json_line({"code": 3, "msg": "incomplete"})
        names = [p["name"] for p in parts]
        if names == ["single_file", "all_file"] and parts[0]["value"]:
            return json_line({"code": 0, "key": self.store(parts[0]["filename"], parts[0]["value"], entry)})
        if names != ["Forname", "filename", "Submit"] or not parts[1]["value"]:
            return json_line({"code": 4, "msg": "unexpected parts"})
        return json_line({"code": 0, "key": self.store(parts[1]["filename"], parts[1]["value"], entry)})

    def test_upload(self, body, entry):
        """The test server's reply: the key inside "data", the object spread over lines."""
        parts = self.parts(body, entry)
        if not parts or len(parts) != 1 or parts[0]["name"] not in ("file", "image") or not parts[0]["value"]:
            return (json.dumps({"code": 4, "msg": "unexpected parts"}, indent=1) + "\n").encode("utf-8")
        key = self.store(parts[0]["filename"], parts[0]["value"], entry)
        return (json.dumps({"code": 0, "data": {"key": key}}, ensure_ascii=False, indent=1) + "\n").encode("utf-8")

    def add_sound(self, f, entry):
        need = ["sound_name", "brand_id", "motorcycle_id", "model_id", "style_id", "sound_price",
                "sound_path", "pic_path", "file_ext", "file_name", "sound_introduce"]
        if list(f.keys()) != need:
            return json_line({"code": 5, "msg": "fields"})
        for key in (f["sound_path"], f["pic_path"]):
            if not os.path.isfile(os.path.join(self.state.store, os.path.basename(key))):
                return json_line({"code": 6, "msg": "unknown key"})
        if self.commit:
            with self.state.lock:
                self.state.sounds.append(f)
        return json_line({"code": 0})


class ControlHandler(BaseHTTPRequestHandler):
    state = None
    services = []

    def log_message(self, fmt, *args):
        pass

    def reply(self, data, status=200):
        self.send_response(status)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        f = {k: v[0] for k, v in urllib.parse.parse_qs(self.rfile.read(length).decode("utf-8")).items()}
        st = self.state
        if self.path == "/fault":
            with st.lock:
                st.faults.setdefault(f["path"], []).append([f["kind"], int(f["times"]) if "times" in f else None])
        elif self.path == "/refuse":
            for service in self.services:
                service.stop()
        elif self.path == "/reset":
            with st.lock:
                st.faults.clear()
                st.log.clear()
                st.sounds.clear()
            for service in self.services:
                service.start()
        elif self.path == "/log":
            with st.lock:
                data = json.dumps({"requests": st.log, "sounds": st.sounds}, ensure_ascii=False)
            self.reply(data.encode("utf-8"))
            return
        elif self.path == "/file":
            path = os.path.join(st.store, os.path.basename(f.get("key", "")))
            if not os.path.isfile(path):
                self.reply(b"", 404)
                return
            self.reply(open(path, "rb").read())
            return
        self.reply(b'{"code":0}\n')


class Service:
    """The service port; it can stop listening and start again."""

    def __init__(self, address, port):
        self.address, self.port = address, port
        self.server = None
        self.lock = threading.Lock()

    def start(self):
        with self.lock:
            if self.server:
                return
            for _ in range(50):
                try:
                    self.server = ThreadingHTTPServer((self.address, self.port), ServiceHandler)
                    break
                except OSError:
                    time.sleep(0.1)
            self.server.daemon_threads = True
            threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        with self.lock:
            if self.server:
                self.server.shutdown()
                self.server.server_close()
                self.server = None
            # Kept-alive connections go down with the listener, as when the server dies.
            with ServiceHandler.connections_lock:
                for conn in list(ServiceHandler.open_connections):
                    try:
                        conn.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    address, port, control_port, store = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    test_port = int(sys.argv[5])
    os.makedirs(store, exist_ok=True)
    state = State(store)
    ServiceHandler.state = state
    ThreadingHTTPServer.allow_reuse_address = True
    services = [Service(address, port), Service(address, test_port)]
    for service in services:
        service.start()
    ControlHandler.state = state
    ControlHandler.services = services
    control = ThreadingHTTPServer((address, control_port), ControlHandler)
    control.daemon_threads = True
    print("listening", flush=True)
    control.serve_forever()


if __name__ == "__main__":
    main()
