"""The middleware around every request: body cap, strict query, staged faults, the record."""
import asyncio

from aiohttp import web

from .fault_plan import FaultPlan
from .replies import json_reply
from .request_record import RequestRecord
from .strict_form import BadInput, parse_form

BODY_CAP = 64 * 1024


class BodyTooLarge(Exception):
    pass


async def read_capped(request: web.Request) -> bytes:
    if request.content_length is not None and request.content_length > BODY_CAP:
        raise BodyTooLarge()
    chunks, total = [], 0
    while True:
        chunk = await request.content.read(16384)
        if not chunk:
            return b"".join(chunks)
        total += len(chunk)
        if total > BODY_CAP:
            raise BodyTooLarge()
        chunks.append(chunk)


class RequestGuard:
    def __init__(self, record: RequestRecord, faults: FaultPlan):
        self._record = record
        self._faults = faults

    @web.middleware
    async def middleware(self, request: web.Request, handler):
        entry = {"method": request.method, "path": request.path}
        raw_query = request.raw_path.partition("?")[2]
        if raw_query:
            entry["raw_query"] = raw_query
        try:
            body = await read_capped(request)
            entry["body_bytes"] = len(body)
            request["body"] = body
            request["query"] = parse_form(raw_query)
            entry["query"] = request["query"]
            kind = self._faults.kind_for(request.path)
            if kind:
                entry["fault"] = kind
                self._record.write(dict(entry, status=500 if kind == "500" else 200))
                return await self._faults.reply(request, kind)
            response = await handler(request)
        except BadInput as e:
            entry["bad_input"] = str(e)
            response = json_reply({"code": "0"}, status=400)
        except BodyTooLarge:
            entry["bad_input"] = "body over 64 KiB"
            response = json_reply({"code": "0"}, status=413)
        except web.HTTPException as e:
            response = e
        except asyncio.CancelledError:
            raise
        entry.update(request.get("note", {}))
        entry["status"] = response.status
        self._record.write(entry)
        if isinstance(response, web.HTTPException):
            raise response
        return response
