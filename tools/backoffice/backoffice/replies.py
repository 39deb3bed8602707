"""JSON replies as the client reads them: UTF-8, no escapes for Chinese text."""
import json

from aiohttp import web


def json_reply(body: dict, status: int = 200) -> web.Response:
    return web.Response(status=status, text=json.dumps(body, ensure_ascii=False),
                        content_type="application/json", charset="utf-8")


def refused(request: web.Request, why: str) -> web.Response:
    """An unknown user, lesson or code: {"code":"0"}, the reason kept in the record."""
    request["note"] = dict(request.get("note", {}), refused=why)
    return json_reply({"code": "0"})
