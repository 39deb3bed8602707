"""Logged-in page sessions: a random token per login, held in memory only."""
import secrets


class SessionStore:
    COOKIE = "veko_session"

    def __init__(self):
        self._sessions: dict[str, tuple[str, str]] = {}

    def create(self, user_id: str, base: str) -> str:
        token = secrets.token_urlsafe(32)
        self._sessions[token] = (user_id, base)
        return token

    def find(self, token: str | None) -> tuple[str, str] | None:
        """(user id, base) of a live session, or None."""
        return self._sessions.get(token) if token else None

    def end(self, token: str | None) -> None:
        if token:
            self._sessions.pop(token, None)
