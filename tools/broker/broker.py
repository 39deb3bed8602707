#!/usr/bin/env python3
"""A local mosquitto broker for the client and the tests.

  broker.py start --dir DIR [--port N] [--secret-file F] [--user ID ...]
      Writes mosquitto.conf, passwd and acl into DIR, starts mosquitto on 127.0.0.1 (a free port
      unless --port, or the port of an earlier start in DIR), prints the port. Persistence goes
      into DIR. Without --secret-file a random secret is made in DIR/secret.
      With --owner-pid the broker is stopped when that process ends (tests that crash leave none).
      --autosave-seconds N (fault tests): save every N seconds instead of on every change.
  broker.py stop --dir DIR           Stops it (the broker saves its sessions first).
  broker.py add-user --dir DIR ID    Admits one more identifier without a restart.
  broker.py sign --secret-file F ID  Prints the user signature of ID.

The user signature is what the back office issues: base64url (no padding) of
HMAC-SHA256(secret, identifier). The broker stores only mosquitto's hash of it. The ACL lets a
client publish only under its own identifier (veko/g/<group>/<identifier> and below) and read all groups;
veko/s/<identifier> holds the session claim that lets a newer login force an older one offline.
"""
import argparse
import base64
import hashlib
import hmac
import os
import pwd
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import time

ACL = """# Publish only under one's own identifier, its sub-topics included (a member's audio/video
# views); the receivers take the sender from the topic.
pattern write veko/g/+/%u/#
pattern read veko/g/#
# The retained claim of the newest login of each identifier.
pattern readwrite veko/s/%u
"""


def signature(secret: bytes, identifier: str) -> str:
    mac = hmac.new(secret, identifier.encode("utf-8"), hashlib.sha256).digest()
    return base64.urlsafe_b64encode(mac).rstrip(b"=").decode("ascii")


def read_secret(path: str) -> bytes:
    with open(path, "rb") as f:
        secret = f.read().strip()
    if not secret:
        sys.exit(f"broker.py: empty secret in {path}")
    return secret


def free_port() -> int:
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def port_open(port: int) -> bool:
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.2):
            return True
    except OSError:
        return False


def secret_path(d: str, given: str | None) -> str:
    if given:
        return given
    path = os.path.join(d, "secret")
    if not os.path.exists(path):
        fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        with os.fdopen(fd, "w") as f:
            f.write(secrets.token_urlsafe(32))
    return path


def add_users(d: str, secret: bytes, users: list[str]) -> None:
    for user in users:
        if not user or any(c in user for c in "/+#:") or user.startswith("$") or not user.isprintable():
            sys.exit(f"broker.py: invalid identifier {user!r}")
    passwd = os.path.join(d, "passwd")
    if not os.path.exists(passwd):
        os.close(os.open(passwd, os.O_WRONLY | os.O_CREAT, 0o600))
    if not users:
        return
    # The signatures go through a private file that mosquitto_passwd hashes in place, never
    # through a command line that other processes could read.
    fresh = os.path.join(d, "passwd.new")
    fd = os.open(fresh, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        for user in users:
            f.write(f"{user}:{signature(secret, user)}\n")
    subprocess.run(["mosquitto_passwd", "-U", fresh], check=True, stdout=subprocess.DEVNULL)
    with open(fresh) as f:
        hashed = f.read()
    os.remove(fresh)
    with open(passwd) as f:
        kept = [line for line in f if line.split(":", 1)[0] not in users]
    fd = os.open(passwd + ".tmp", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        f.writelines(kept)
        f.write(hashed)
    os.replace(passwd + ".tmp", passwd)


def persistence_settings(d: str, autosave_seconds: int | None = None) -> str:
    """Sessions, subscriptions and queued messages survive a broker restart. With
    autosave_on_changes the interval counts changes, not seconds: the store is written after every
    change, which narrows what a crash (kill -9) loses to the last change. What it still loses the
    clients repair among themselves (platform/im/README.md).
    autosave_seconds (fault tests only): save every so many seconds instead, so that a crash loses
    messages the broker has acknowledged."""
    if autosave_seconds:
        autosave = f"autosave_on_changes false\nautosave_interval {autosave_seconds}\n"
    else:
        autosave = "autosave_on_changes true\nautosave_interval 1\n"
    return f"""persistence true
persistence_location {d}/
{autosave}persistent_client_expiration 1h
"""


def write_config(d: str, port: int, autosave_seconds: int | None = None) -> str:
    conf = os.path.join(d, "mosquitto.conf")
    user = pwd.getpwuid(os.getuid()).pw_name
    with open(conf, "w") as f:
        f.write(f"""# Generated by broker.py
user {user}
listener {port} 127.0.0.1
protocol mqtt
set_tcp_nodelay true
allow_anonymous false
password_file {d}/passwd
acl_file {d}/acl
{persistence_settings(d, autosave_seconds)}max_queued_messages 100000
max_inflight_messages 100
log_dest file {d}/mosquitto.log
log_type error
log_type warning
log_type notice
connection_messages true
""")
    with open(os.path.join(d, "acl"), "w") as f:
        f.write(ACL)
    with open(os.path.join(d, "port"), "w") as f:
        f.write(str(port))
    return conf


def read_pid(d: str) -> int | None:
    try:
        with open(os.path.join(d, "broker.pid")) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


def alive(pid: int) -> bool:
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split()[2] != "Z"
    except OSError:
        return False


def cmd_start(args) -> int:
    d = os.path.abspath(args.dir)
    os.makedirs(d, exist_ok=True)
    pid = read_pid(d)
    if pid and alive(pid):
        sys.exit(f"broker.py: a broker runs already in {d} (pid {pid})")
    secret = read_secret(secret_path(d, args.secret_file))
    add_users(d, secret, args.user or [])
    saved = os.path.join(d, "port")
    for attempt in range(5):
        if args.port:
            port = args.port
        elif os.path.exists(saved) and attempt == 0:
            with open(saved) as f:
                port = int(f.read().strip())
        else:
            port = free_port()
        conf = write_config(d, port, args.autosave_seconds)
        with open(os.path.join(d, "mosquitto.out"), "ab") as out:
            proc = subprocess.Popen(["mosquitto", "-c", conf], stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and proc.poll() is None and not port_open(port):
            time.sleep(0.05)
        if proc.poll() is None and port_open(port):
            with open(os.path.join(d, "broker.pid"), "w") as f:
                f.write(str(proc.pid))
            if args.owner_pid:
                subprocess.Popen([sys.executable, os.path.abspath(__file__), "watch", "--owner-pid", str(args.owner_pid),
                                  "--broker-pid", str(proc.pid), "--dir", d], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            print(port, flush=True)
            return 0
        if proc.poll() is None:
            proc.kill()
        if args.port:
            break
    sys.exit(f"broker.py: mosquitto did not start; see {d}/mosquitto.log")


def cmd_stop(args) -> int:
    d = os.path.abspath(args.dir)
    pid = read_pid(d)
    if not pid:
        return 0
    if alive(pid):
        os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 10
        while alive(pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        if alive(pid):
            os.kill(pid, signal.SIGKILL)
    os.remove(os.path.join(d, "broker.pid"))
    return 0


def cmd_watch(args) -> int:
    while alive(args.broker_pid):
        if not alive(args.owner_pid):
            os.kill(args.broker_pid, signal.SIGTERM)
            deadline = time.monotonic() + 10
            while alive(args.broker_pid) and time.monotonic() < deadline:
                time.sleep(0.1)
            shutil.rmtree(args.dir, ignore_errors=True)  # the owner can no longer clean up
            return 0
        time.sleep(0.5)
    return 0


def cmd_add_user(args) -> int:
    d = os.path.abspath(args.dir)
    add_users(d, read_secret(secret_path(d, args.secret_file)), [args.identifier])
    pid = read_pid(d)
    if pid and alive(pid):
        os.kill(pid, signal.SIGHUP)  # mosquitto reloads the password file
    return 0


def cmd_sign(args) -> int:
    print(signature(read_secret(args.secret_file), args.identifier))
    return 0


def main() -> int:
    parser = argparse.ArgumentParser(description="local mosquitto broker for VekoLiveClient")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("start")
    p.add_argument("--dir", required=True)
    p.add_argument("--port", type=int)
    p.add_argument("--secret-file")
    p.add_argument("--user", action="append")
    p.add_argument("--owner-pid", type=int)
    p.add_argument("--autosave-seconds", type=int, help="fault tests: save every N seconds, not on every change")
    p.set_defaults(func=cmd_start)
    p = sub.add_parser("watch")
    p.add_argument("--owner-pid", type=int, required=True)
    p.add_argument("--broker-pid", type=int, required=True)
    p.add_argument("--dir", required=True)
    p.set_defaults(func=cmd_watch)
    p = sub.add_parser("stop")
    p.add_argument("--dir", required=True)
    p.set_defaults(func=cmd_stop)
    p = sub.add_parser("add-user")
    p.add_argument("--dir", required=True)
    p.add_argument("--secret-file")
    p.add_argument("identifier")
    p.set_defaults(func=cmd_add_user)
    p = sub.add_parser("sign")
    p.add_argument("--secret-file", required=True)
    p.add_argument("identifier")
    p.set_defaults(func=cmd_sign)
    args = parser.parse_args()
    return args.func(args)


if __name__ == "__main__":
    sys.exit(main())
