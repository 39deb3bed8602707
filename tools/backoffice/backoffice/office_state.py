"""What the routes share: the demo data, the sessions, the record, the secret and the options."""
import importlib.util
import os
import secrets

from .demo_data import DemoData
from .request_record import RequestRecord
from .sessions import SessionStore

_BROKER = os.path.join(os.path.dirname(__file__), "..", "..", "broker", "broker.py")


def _broker_module():
    spec = importlib.util.spec_from_file_location("veko_broker", _BROKER)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class UpdateOffer:
    """--offer-update VERSION --package FILE: offered to the first version check of the run only,
    so a demo client that updates itself is not offered the same version again."""

    def __init__(self, version: str, package: str):
        parts = version.split(".")
        if len(parts) != 4 or not all(p.isascii() and p.isdigit() for p in parts) or any(int(p) > 9 for p in parts[1:]):
            # The version record carries one number v = a*1000 + b*100 + c*10 + d.
            raise ValueError(f"--offer-update wants a.b.c.d with b, c, d single digits, got {version!r}")
        if not os.path.isfile(package):
            raise ValueError(f"--package: no file {package!r}")
        self.version = version
        self.number = int(parts[0]) * 1000 + int(parts[1]) * 100 + int(parts[2]) * 10 + int(parts[3])
        self.package = package
        self.given = False


class OfficeState:
    def __init__(self, data: DemoData, record: RequestRecord, secret: bytes, origin: str,
                 auto_logins: dict[str, tuple[str, int]], offer: UpdateOffer | None):
        self.data = data
        self.record = record
        self.sessions = SessionStore()
        self._secret = secret
        self._signature = _broker_module().signature
        self.origin = origin
        # Each auto-login acts once per run: leaving the lesson must not enter it again.
        self.pending_login = dict(auto_logins)
        self.pending_entry = dict(auto_logins)
        self.offer = offer

    @staticmethod
    def read_secret(path: str | None) -> bytes:
        """The broker's secret, or one made now (the signatures then open no broker)."""
        if not path:
            return secrets.token_urlsafe(32).encode()
        return _broker_module().read_secret(path)

    def signature(self, user_id: str) -> str:
        return self._signature(self._secret, user_id)

    @staticmethod
    def parse_auto_login(data: DemoData, spec: str) -> tuple[str, tuple[str, int]]:
        """BASE=ID:LECTURE, checked against the demo data."""
        base, sep, rest = spec.partition("=")
        user_id, sep2, lecture = rest.partition(":")
        if not sep or not sep2 or base not in data.bases or not lecture.isdigit():
            raise ValueError(f"--auto-login wants BASE=ID:LECTURE, got {spec!r}")
        lesson = data.lessons.get(int(lecture))
        if not data.user_in_base(user_id, base) or not lesson or user_id not in data.members(lesson):
            raise ValueError(f"--auto-login: {user_id} is no member of lesson {lecture} on {base}")
        return base, (user_id, int(lecture))
