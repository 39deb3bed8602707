"""The back-office APIs the client calls, with the exact reply shapes it reads."""
from aiohttp import web

from .office_state import OfficeState
from .replies import json_reply, refused
from .strict_form import BadInput, parse_form, require, require_int


def _no_body(request: web.Request) -> None:
    # The client posts these with an empty body; a stray byte (a terminating zero) is a fault.
    if request["body"]:
        raise BadInput(f"body of {len(request['body'])} bytes where none belongs")


class ApiRoutes:
    def __init__(self, state: OfficeState):
        self.s = state

    def add_to(self, app: web.Application) -> None:
        app.router.add_get("/api/demo/lesson", self.lesson)
        app.router.add_post("/api/student/updateInfoForJson", self.version_record)
        app.router.add_post("/api/setClassIng", self.class_state)
        app.router.add_post("/api/dealLeatureRoomToPC", self.leave_report)
        app.router.add_post("/student/main/signList", self.sign_list)
        app.router.add_post("/main/toLive", self.promotion)
        app.router.add_post("/live_app/api/client/promote", self.promotion)
        app.router.add_get("/ip", self.public_address)
        app.router.add_get(r"/updates/VekoClient-{version:[0-9.]+}.tar.xz", self.package)
        app.router.add_get(r"/updates/VekoClient-{version:[0-9.]+}.tar.xz.sig", self.package_signature)
        app.router.add_post("/api/demo/bridge", self.bridge_result)
        app.router.add_post("/api/demo/layout", self.layout)

    def _session_user(self, request: web.Request) -> dict | None:
        found = self.s.sessions.find(request.cookies.get(self.s.sessions.COOKIE))
        if not found:
            return None
        request["note"] = dict(request.get("note", {}), user=found[0])
        return self.s.data.users.get(found[0])

    async def lesson(self, request: web.Request) -> web.Response:
        (lid,) = require(request["query"], "lid")
        lid = require_int(lid)
        user = self._session_user(request)
        if not user:
            return refused(request, "no session")
        lesson = self.s.data.lessons.get(lid)
        if not lesson or user["id"] not in self.s.data.members(lesson):
            return refused(request, "no such lesson for this user")
        # The signature goes only to its own user's session, and never into the record.
        return json_reply(self.s.data.lesson_json(lesson, user, self.s.signature(user["id"]), self.s.origin))

    async def version_record(self, request: web.Request) -> web.Response:
        _no_body(request)
        plat, sys_type, app_id = require(request["query"], "plat_type", "sys_type", "app_id")
        require_int(plat, {2})
        require_int(sys_type, {1, 2})
        if app_id != "up":
            raise BadInput(f"app_id {app_id!r}")
        offer = self.s.offer
        if not offer or offer.given:
            return json_reply({"code": "0"})
        offer.given = True
        request["note"] = {"offered": offer.version}
        return json_reply({"code": "1", "items": {
            "name": f"VekoClient {offer.version}",
            "url": f"{self.s.origin}/updates/VekoClient-{offer.version}.tar.xz",
            "version": str(offer.number),
            "info": self.s.data.update_notes,
            "forced": 0,
        }})

    async def class_state(self, request: web.Request) -> web.Response:
        _no_body(request)
        room, is_class, teacher_no = require(request["query"], "roomId", "isClass", "teacherNo")
        is_class = require_int(is_class, {1, 2})
        lesson = self.s.data.lesson_by_group(room)
        if not lesson:
            return refused(request, "unknown room")
        teacher = next((t["id"] for t in lesson["teachers"] if t["type"] == 1), None)
        if teacher != "t_" + teacher_no:
            return refused(request, "not the lesson's teacher")
        request["note"] = {"lecture_id": lesson["lecture_id"], "isClass": is_class}
        return json_reply({"code": "1"})

    async def leave_report(self, request: web.Request) -> web.Response:
        _no_body(request)
        student, room, flag = require(request["query"], "studentId", "roomId", "flag")
        require_int(flag, {0})
        lesson = self.s.data.lesson_by_group(room)
        if not lesson:
            return refused(request, "unknown room")
        if "s_" + student not in lesson["students"]:
            return refused(request, "not a student of the lesson")
        request["note"] = {"lecture_id": lesson["lecture_id"], "student": "s_" + student}
        return json_reply({"code": "1"})

    async def sign_list(self, request: web.Request) -> web.Response:
        try:
            form = parse_form(request["body"].decode("utf-8"))
        except UnicodeDecodeError as e:
            raise BadInput("form not UTF-8") from e
        lid, ids = require(form, "lid", "ids")
        lesson = self.s.data.lessons.get(require_int(lid))
        # Every id is followed by a comma, the last one too.
        listed = ids.split(",")
        if listed[-1] != "" and ids != "":
            raise BadInput("ids must end with a comma")
        listed = listed[:-1] if ids else []
        if any(not i for i in listed):
            raise BadInput("empty id in ids")
        request["note"] = {"form": form, "ids": listed}
        if not lesson:
            return refused(request, "unknown lesson")
        if any(i not in lesson["students"] for i in listed):
            return refused(request, "ids outside the lesson's students")
        request["note"]["lecture_id"] = lesson["lecture_id"]
        return json_reply({"code": "1"})

    async def promotion(self, request: web.Request) -> web.Response:
        _no_body(request)
        (code,) = require(request["query"], "code")
        course = self.s.data.courses.get(code)
        if not course:
            return refused(request, "unknown course code")
        return json_reply({"code": "1", "items": {
            "title": course["title"],
            "intro": course["intro"],
            "img": f"{self.s.origin}/static/course/{code}.jpg",
            "url": f"{self.s.origin}/course/{code}",
        }})

    async def public_address(self, request: web.Request) -> web.Response:
        # The client cuts the address out between the brackets.
        return web.Response(text=f"IP: [{request.remote}]")

    def _offered_file(self, request: web.Request, suffix: str) -> web.FileResponse:
        offer = self.s.offer
        if not offer or request.match_info["version"] != offer.version:
            raise web.HTTPNotFound()
        return web.FileResponse(offer.package + suffix)

    async def package(self, request: web.Request) -> web.FileResponse:
        return self._offered_file(request, "")

    async def package_signature(self, request: web.Request) -> web.FileResponse:
        return self._offered_file(request, ".sig")

    async def bridge_result(self, request: web.Request) -> web.Response:
        """The outside pages report what the client's bridge did with their veko:// queries."""
        page, command, result = require(request["query"], "page", "command", "result")
        request["note"] = {"bridge": {"page": page, "command": command, "result": result}}
        return json_reply({"code": "1"})

    async def layout(self, request: web.Request) -> web.Response:
        """The pages report where their buttons lie (CSS pixels in the page), so that the end-to-end
        tests click them with real input."""
        page, element, x, y, w, h = require(request["query"], "page", "id", "x", "y", "w", "h")
        self._session_user(request)
        request["note"] = dict(request.get("note", {}))
        request["note"]["layout"] = {"page": page, "id": element,
                                      **{k: require_int(v) for k, v in (("x", x), ("y", y), ("w", w), ("h", h))}}
        return json_reply({"code": "1"})

