"""Query strings and form bodies read strictly: a malformed one is refused, never guessed at."""
from urllib.parse import parse_qsl


class BadInput(Exception):
    pass


def parse_form(text: str) -> dict[str, str]:
    """key=value pairs joined by "&", percent-encoded UTF-8. Repeated keys, pairs without "=",
    bad escapes, control bytes and invalid UTF-8 are malformed."""
    if text == "":
        return {}
    try:
        pairs = parse_qsl(text, keep_blank_values=True, strict_parsing=True, encoding="utf-8", errors="strict")
    except (ValueError, UnicodeDecodeError) as e:
        raise BadInput(str(e)) from e
    form: dict[str, str] = {}
    for key, value in pairs:
        if key in form:
            raise BadInput(f"repeated key {key!r}")
        if any(ord(c) < 0x20 or ord(c) == 0x7F for c in key + value):
            raise BadInput(f"control character in {key!r}")
        form[key] = value
    for chunk in text.split("&"):
        # parse_qsl lets a stray "%" through as text.
        if "%" in chunk and not _escapes_valid(chunk):
            raise BadInput("bad percent escape")
    return form


def _escapes_valid(chunk: str) -> bool:
    i = chunk.find("%")
    while i != -1:
        digits = chunk[i + 1:i + 3]
        if len(digits) != 2 or any(c not in "0123456789abcdefABCDEF" for c in digits):
            return False
        i = chunk.find("%", i + 3)
    return True


def require(form: dict[str, str], *keys: str) -> list[str]:
    missing = [k for k in keys if k not in form]
    if missing:
        raise BadInput("missing " + ", ".join(missing))
    return [form[k] for k in keys]


def require_int(value: str, allowed: set[int] | None = None) -> int:
    if not value.isascii() or not value.lstrip("-").isdigit() or len(value) > 10:
        raise BadInput(f"not a number: {value!r}")
    number = int(value)
    if allowed is not None and number not in allowed:
        raise BadInput(f"not one of {sorted(allowed)}: {number}")
    return number
