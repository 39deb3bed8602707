"""The demo's users, lessons and courses (demo.json), and the lesson JSON the page hands over."""
import json
import time


class DemoData:
    def __init__(self, path: str, started: float | None = None):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.bases: dict[str, list[str]] = data["bases"]
        self.users = {u["id"]: u for u in data["users"]}
        self.lessons = {l["lecture_id"]: l for l in data["lessons"]}
        self.courses = {c["code"]: c for c in data["courses"]}
        self.update_notes: str = data.get("update_notes", "")
        started = time.time() if started is None else started
        # Start times are fixed when the back office starts; "rest_time" counts down from there.
        self.starts = {lid: int(started) + l["starts_in_seconds"] for lid, l in self.lessons.items()}

    def users_of_base(self, base: str) -> list[dict]:
        roles = self.bases.get(base, [])
        return [u for u in self.users.values() if u["role"] in roles]

    def user_in_base(self, user_id: str, base: str) -> dict | None:
        user = self.users.get(user_id)
        return user if user and user["role"] in self.bases.get(base, []) else None

    def user_by_number(self, prefix: str, number: str) -> dict | None:
        return self.users.get(prefix + number)

    def members(self, lesson: dict) -> list[str]:
        return [t["id"] for t in lesson["teachers"]] + list(lesson["students"])

    def lessons_of(self, user_id: str) -> list[dict]:
        return [l for l in self.lessons.values() if user_id in self.members(l)]

    def lesson_by_group(self, group_id: str) -> dict | None:
        return next((l for l in self.lessons.values() if l["group_id"] == group_id), None)

    def course_time(self, lesson: dict) -> str:
        return time.strftime("%Y-%m-%d %H:%M", time.localtime(self.starts[lesson["lecture_id"]]))

    def lesson_json(self, lesson: dict, user: dict, sig: str, origin: str, now: float | None = None) -> dict:
        """The lesson as the page hands it to the client: every key and type the lesson entry reads."""
        now = time.time() if now is None else now

        def entry(user_id: str) -> dict:
            member = self.users[user_id]
            return {
                "id": member["id"],
                "name": member["name"],
                "head_img": f"{origin}/static/head/{member['id']}.jpg",
                "sex": member["sex"],
                "alive": 0 if user_id in lesson.get("absent", []) else 1,
            }

        return {
            "code": "1",
            "items": {
                "user": {
                    "user_id": user["user_id"],
                    "id": user["id"],
                    "sig": sig,
                    "head_image": f"{origin}/static/head/{user['id']}.jpg",
                },
                "course": {
                    "lecture_id": lesson["lecture_id"],
                    "course_name": lesson["course_name"],
                    "lecture_name": lesson["lecture_name"],
                    "rest_time": self.starts[lesson["lecture_id"]] - int(now),
                    "course_length": lesson["course_length"],
                    "course_time": self.course_time(lesson),
                    "group_id": lesson["group_id"],
                    "t_list": [dict(entry(t["id"]), type=t["type"]) for t in lesson["teachers"]],
                    "s_list": [entry(s) for s in lesson["students"]],
                },
            },
        }
