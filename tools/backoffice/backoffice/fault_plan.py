"""--fault PATH=slow|drop|500|badjson: staged failures of one path, for the client's time-outs."""
import asyncio

from aiohttp import web

KINDS = ("slow", "drop", "500", "badjson")


class FaultPlan:
    # A slow reply sends its headers at once and its body only after a minute, longer than any
    # time-out of the client.
    SLOW_SECONDS = 60

    def __init__(self, specs: list[str]):
        self.faults: dict[str, str] = {}
        for spec in specs:
            path, sep, kind = spec.rpartition("=")
            if not sep or not path.startswith("/") or kind not in KINDS:
                raise ValueError(f"--fault wants PATH=slow|drop|500|badjson, got {spec!r}")
            self.faults[path] = kind

    def kind_for(self, path: str) -> str | None:
        return self.faults.get(path)

    async def reply(self, request: web.Request, kind: str) -> web.StreamResponse:
        if kind == "500":
            return web.Response(status=500, text="Internal Server Error")
        if kind == "badjson":
            return web.Response(text='{"code":"1","items":{"title":"', content_type="application/json")
        if kind == "drop":
            request.transport.abort()
            raise asyncio.CancelledError()
        response = web.StreamResponse(headers={"Content-Type": "application/json; charset=utf-8"})
        await response.prepare(request)
        await asyncio.sleep(self.SLOW_SECONDS)
        await response.write(b'{"code":"0"}')
        return response
