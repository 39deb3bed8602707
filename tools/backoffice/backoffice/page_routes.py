"""The school's pages shown in the client's browser: login, lesson list, logout, and two pages
outside both bases (a course page and a hostile one) whose veko:// queries the client must refuse."""
import html
import json
import time

from aiohttp import web

from .office_state import OfficeState
from .page_renderer import PageRenderer
from .replies import refused
from .strict_form import BadInput, parse_form, require


def _html(text: str) -> web.Response:
    return web.Response(text=text, content_type="text/html", charset="utf-8")


class PageRoutes:
    def __init__(self, state: OfficeState, pages: PageRenderer):
        self.s = state
        self.pages = pages

    def add_to(self, app: web.Application) -> None:
        for base in self.s.data.bases:
            app.router.add_get(f"/{base}/main/toLogin", self._with_base(self.login_page, base))
            app.router.add_post(f"/{base}/main/toLogin", self._with_base(self.login, base))
            app.router.add_get(f"/{base}/main/index", self._with_base(self.index, base))
            app.router.add_get(f"/{base}/main/logout", self._with_base(self.logout, base))
        app.router.add_get("/course/{code}", self.course_page)
        app.router.add_get("/evil/", self.evil_page)

    @staticmethod
    def _with_base(handler, base: str):
        async def bound(request: web.Request):
            return await handler(request, base)
        return bound

    async def login_page(self, request: web.Request, base: str) -> web.Response:
        buttons = "\n".join(
            f'<button class="user" type="submit" name="user" id="user-{u["id"]}" value="{u["id"]}">'
            f'<img src="/static/head/{u["id"]}.jpg" alt=""><span>{u["name"]}</span></button>'
            for u in self.s.data.users_of_base(base))
        auto = ""
        if base in self.s.pending_login:
            user_id, _ = self.s.pending_login.pop(base)
            auto = f'<script>autoLogin({json.dumps(user_id)});</script>'
        return _html(self.pages.render("login.html", base=base, title="登录" if base == "student" else "教师登录",
                                       buttons_html=buttons, auto_html=auto))

    async def login(self, request: web.Request, base: str) -> web.Response:
        try:
            form = parse_form(request["body"].decode("utf-8"))
        except UnicodeDecodeError as e:
            raise BadInput("form not UTF-8") from e
        (user_id,) = require(form, "user")
        user = self.s.data.user_in_base(user_id, base)
        if not user:
            return refused(request, "unknown user for this base")
        token = self.s.sessions.create(user_id, base)
        request["note"] = {"user": user_id}
        response = web.HTTPSeeOther(f"/{base}/main/index")
        response.set_cookie(self.s.sessions.COOKIE, token, path="/", httponly=True, samesite="Strict")
        return response

    def _session(self, request: web.Request, base: str) -> dict | None:
        found = self.s.sessions.find(request.cookies.get(self.s.sessions.COOKIE))
        if not found or found[1] != base:
            return None
        request["note"] = {"user": found[0]}
        return self.s.data.users[found[0]]

    async def index(self, request: web.Request, base: str) -> web.Response:
        user = self._session(request, base)
        if not user:
            raise web.HTTPFound(f"/{base}/main/toLogin")
        rows = []
        for lesson in self.s.data.lessons_of(user["id"]):
            lid = lesson["lecture_id"]
            title = f'{lesson["course_name"]} - {lesson["lecture_name"]}'
            begun = self.s.data.starts[lid] <= int(time.time())
            rows.append(
                f'<div class="lesson"><div class="title">{_esc(title)}</div>'
                f'<div class="time">{_esc(self.s.data.course_time(lesson))}　{"已开课" if begun else "未开课"}</div>'
                f'<button class="enter" type="button" id="enter-{lid}" data-lid="{lid}">进入教室</button></div>')
        auto = ""
        pending = self.s.pending_entry.get(base)
        if pending and pending[0] == user["id"]:
            del self.s.pending_entry[base]
            auto = f"<script>enterLesson({pending[1]});</script>"
        return _html(self.pages.render("index.html", base=base, name=user["name"], user_id=user["id"],
                                       lessons_html="\n".join(rows) or '<p class="none">没有课程</p>',
                                       auto_html=auto))

    async def logout(self, request: web.Request, base: str) -> web.Response:
        token = request.cookies.get(self.s.sessions.COOKIE)
        if self.s.sessions.find(token):
            request["note"] = {"user": self.s.sessions.find(token)[0]}
        self.s.sessions.end(token)
        response = web.HTTPFound(f"/{base}/main/toLogin")
        response.del_cookie(self.s.sessions.COOKIE, path="/")
        return response

    async def course_page(self, request: web.Request) -> web.Response:
        code = request.match_info["code"]
        course = self.s.data.courses.get(code)
        if not course:
            raise web.HTTPNotFound(text="没有这门课程")
        return _html(self.pages.render("course.html", code=code, title=course["title"], intro=course["intro"]))

    async def evil_page(self, request: web.Request) -> web.Response:
        return _html(self.pages.render("evil.html"))


def _esc(text: str) -> str:
    return html.escape(text, quote=True)
