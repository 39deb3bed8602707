"""--record FILE: one JSON line per request, written at once, so tests can wait for a line."""
import json
import time


class RequestRecord:
    def __init__(self, path: str | None):
        self._file = open(path, "a", encoding="utf-8") if path else None

    def write(self, entry: dict) -> None:
        if not self._file:
            return
        entry = dict(entry, time=round(time.time(), 3))
        self._file.write(json.dumps(entry, ensure_ascii=False, sort_keys=True) + "\n")
        self._file.flush()

    def close(self) -> None:
        if self._file:
            self._file.close()
