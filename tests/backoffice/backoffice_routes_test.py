"""The demo back office's routes: shapes, sessions, bad input, staged faults and the record."""
import http.client
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

SOURCE = os.environ.get("VEKO_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BACKOFFICE = os.path.join(SOURCE, "tools", "backoffice", "backoffice.py")
sys.path.insert(0, os.path.join(SOURCE, "tools", "broker"))
import broker  # noqa: E402


class BackOffice:
    """The server as a child process on a free port, with a record and a broker secret."""

    def __init__(self, *options: str):
        self.dir = tempfile.TemporaryDirectory()
        self.secret = os.path.join(self.dir.name, "secret")
        with open(self.secret, "w") as f:
            f.write("demo-secret-for-tests")
        self.record = os.path.join(self.dir.name, "record.jsonl")
        self.proc = subprocess.Popen(["/usr/bin/python3", BACKOFFICE, "--secret-file", self.secret,
                                      "--record", self.record, *options],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        if not line.strip().isdigit():
            raise RuntimeError("back office did not start: " + line + self.proc.stderr.read())
        self.port = int(line)

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)
        self.proc.stdout.close()
        self.proc.stderr.close()
        self.dir.cleanup()

    def request(self, method, path, body=b"", cookie=None, timeout=10):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        headers = {"Content-Type": "application/x-www-form-urlencoded"}
        if cookie:
            headers["Cookie"] = cookie
        conn.request(method, path, body=body, headers=headers)
        reply = conn.getresponse()
        data = reply.read()
        conn.close()
        return reply, data

    def json(self, method, path, body=b"", cookie=None):
        reply, data = self.request(method, path, body, cookie)
        return reply.status, json.loads(data)

    def login(self, base, user):
        reply, _ = self.request("POST", f"/{base}/main/toLogin", f"user={user}".encode())
        cookie = reply.getheader("Set-Cookie")
        return reply, cookie.split(";")[0] if cookie else None

    def records(self):
        with open(self.record, encoding="utf-8") as f:
            return [json.loads(line) for line in f]


class RoutesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.office = BackOffice()

    @classmethod
    def tearDownClass(cls):
        cls.office.close()

    def test_login_sets_a_strict_http_only_session_and_logout_ends_it(self):
        reply, _ = self.office.request("GET", "/student/main/index")
        self.assertEqual((reply.status, reply.getheader("Location")), (302, "/student/main/toLogin"))
        reply, cookie = self.office.login("student", "s_3001")
        self.assertEqual((reply.status, reply.getheader("Location")), (303, "/student/main/index"))
        attributes = reply.getheader("Set-Cookie")
        self.assertIn("HttpOnly", attributes)
        self.assertIn("SameSite=Strict", attributes)
        reply, page = self.office.request("GET", "/student/main/index", cookie=cookie)
        self.assertEqual(reply.status, 200)
        self.assertIn("张同学", page.decode())
        self.assertIn('id="enter-5001"', page.decode())
        # A student session is not a teacher session.
        reply, _ = self.office.request("GET", "/teacher/main/index", cookie=cookie)
        self.assertEqual(reply.status, 302)
        self.office.request("GET", "/student/main/logout", cookie=cookie)
        reply, _ = self.office.request("GET", "/student/main/index", cookie=cookie)
        self.assertEqual(reply.status, 302)

    def test_login_refuses_users_outside_the_base(self):
        for base, user in [("student", "t_1001"), ("teacher", "s_3001"), ("student", "nobody")]:
            reply, cookie = self.office.login(base, user)
            self.assertEqual((reply.status, cookie), (200, None), (base, user))

    def test_lesson_has_every_key_and_type_and_its_own_users_signature(self):
        _, cookie = self.office.login("teacher", "t_1001")
        status, lesson = self.office.json("GET", "/api/demo/lesson?lid=5001", cookie=cookie)
        self.assertEqual((status, lesson["code"]), (200, "1"))
        user, course = lesson["items"]["user"], lesson["items"]["course"]
        for key, kind in [("user_id", int), ("id", str), ("sig", str), ("head_image", str)]:
            self.assertIsInstance(user[key], kind, key)
        for key, kind in [("lecture_id", int), ("course_name", str), ("lecture_name", str), ("rest_time", int),
                          ("course_length", int), ("course_time", str), ("group_id", str), ("t_list", list),
                          ("s_list", list)]:
            self.assertIsInstance(course[key], kind, key)
        for entry in course["t_list"] + course["s_list"]:
            for key, kind in [("id", str), ("name", str), ("head_img", str), ("sex", int), ("alive", int)]:
                self.assertIsInstance(entry[key], kind, key)
        self.assertEqual([t["type"] for t in course["t_list"]], [1, 2])
        self.assertNotIn("type", course["s_list"][0])
        self.assertEqual(user["sig"], broker.signature(b"demo-secret-for-tests", "t_1001"))
        self.assertEqual(course["course_name"] + " - " + course["lecture_name"], "数学 - 第一课")
        self.assertTrue(240 <= course["rest_time"] <= 300, course["rest_time"])
        time.strptime(course["course_time"], "%Y-%m-%d %H:%M")
        self.assertIn("#", course["group_id"])
        _, lesson_5002 = self.office.json("GET", "/api/demo/lesson?lid=5002", cookie=cookie)
        self.assertLess(lesson_5002["items"]["course"]["rest_time"], 0)
        # The signature goes to no one else and never into the record.
        with open(self.office.record, encoding="utf-8") as f:
            self.assertNotIn(user["sig"], f.read())

    def test_a_lesson_goes_only_to_its_members(self):
        _, cookie = self.office.login("student", "s_3003")
        for path, cookie_used in [("/api/demo/lesson?lid=5002", cookie), ("/api/demo/lesson?lid=5001", None),
                                  ("/api/demo/lesson?lid=9999", cookie)]:
            self.assertEqual(self.office.json("GET", path, cookie=cookie_used), (200, {"code": "0"}), path)

    def test_reports_and_attendance_are_answered_and_recorded(self):
        room = urllib.parse.quote("@TGS#VEKO5001", safe="")
        cases = [
            ("/api/setClassIng?roomId=%s&isClass=1&teacherNo=1001" % room, b"", "1"),
            ("/api/setClassIng?roomId=%s&isClass=2&teacherNo=2001" % room, b"", "0"),  # the assistant
            ("/api/setClassIng?roomId=%40TGS&isClass=1&teacherNo=1001", b"", "0"),  # a cut room id
            ("/api/dealLeatureRoomToPC?studentId=3001&roomId=%s&flag=0" % room, b"", "1"),
            ("/api/dealLeatureRoomToPC?studentId=1001&roomId=%s&flag=0" % room, b"", "0"),
            ("/student/main/signList", b"lid=5001&ids=s_3001%2Cs_3002%2C", "1"),
            ("/student/main/signList", b"lid=5001&ids=", "1"),
            ("/student/main/signList", b"lid=5001&ids=s_3001,t_1001,", "0"),
            ("/main/toLive?code=PHY101", b"", "1"),
            ("/live_app/api/client/promote?code=ART202", b"", "1"),
            ("/main/toLive?code=NOPE", b"", "0"),
        ]
        for path, body, code in cases:
            status, reply = self.office.json("POST", path, body)
            self.assertEqual((status, reply["code"]), (200, code), path)
        status, card = self.office.json("POST", "/main/toLive?code=PHY101")
        self.assertEqual(card["items"]["title"], "物理入门")
        self.assertTrue(card["items"]["url"].endswith("/course/PHY101"))
        reply, picture = self.office.request("GET", urllib.parse.urlparse(card["items"]["img"]).path)
        self.assertEqual((reply.status, picture[:2]), (200, b"\xff\xd8"))
        begun = [r for r in self.office.records() if r["path"] == "/api/setClassIng" and r.get("isClass") == 1]
        self.assertEqual(begun[0]["query"]["roomId"], "@TGS#VEKO5001")
        signed = [r for r in self.office.records() if r["path"] == "/student/main/signList" and "lecture_id" in r]
        self.assertEqual(signed[0]["ids"], ["s_3001", "s_3002"])

    def test_malformed_input_is_refused_with_400_and_recorded(self):
        room = urllib.parse.quote("@TGS#VEKO5001", safe="")
        cases = [
            ("POST", "/api/setClassIng?roomId=%s&isClass=3&teacherNo=1001" % room, b""),
            ("POST", "/api/setClassIng?roomId=%s&isClass=1" % room, b""),
            ("POST", "/api/setClassIng?roomId=%s&isClass=1&isClass=2&teacherNo=1001" % room, b""),
            ("POST", "/api/setClassIng?roomId=%zz&isClass=1&teacherNo=1001", b""),
            ("POST", "/api/setClassIng?roomId=%ff&isClass=1&teacherNo=1001", b""),
            ("POST", "/api/setClassIng?roomId=%s&isClass=1&teacherNo=1001" % room, b"\0"),  # a stray zero byte
            ("POST", "/main/toLive", b""),
            ("POST", "/student/main/signList", b"lid=5001&ids=s_3001"),  # no closing comma
            ("POST", "/student/main/signList", b"lid=x&ids="),
            ("POST", "/student/main/signList", b"\xff\xfe"),
            ("POST", "/api/student/updateInfoForJson?plat_type=1&sys_type=2&app_id=up", b""),
            ("GET", "/api/demo/lesson?lid=1e3", b""),
        ]
        before = len(self.office.records())
        for method, path, body in cases:
            self.assertEqual(self.office.json(method, path, body), (400, {"code": "0"}), (path, body))
        refused = [r for r in self.office.records()[before:] if r["status"] == 400]
        self.assertEqual(len(refused), len(cases))
        self.assertTrue(all(r.get("bad_input") for r in refused))
        status, _ = self.office.json("POST", "/student/main/signList", b"a" * (64 * 1024 + 1))
        self.assertEqual(status, 413)

    def test_version_record_is_offered_once_with_its_signed_package(self):
        package = tempfile.NamedTemporaryFile(suffix=".tar.xz", delete=False)
        package.write(b"package bytes")
        package.close()
        with open(package.name + ".sig", "w") as f:
            f.write("c2lnbmF0dXJl")
        office = BackOffice("--offer-update", "1.0.3.3", "--package", package.name)
        self.addCleanup(office.close)
        path = "/api/student/updateInfoForJson?plat_type=2&sys_type=1&app_id=up"
        status, record = office.json("POST", path)
        self.assertEqual(record["code"], "1")
        self.assertEqual(record["items"]["version"], "1033")
        self.assertEqual(record["items"]["forced"], 0)
        self.assertEqual(record["items"]["info"].count("&&"), 1)
        url = urllib.parse.urlparse(record["items"]["url"])
        self.assertEqual(url.path, "/updates/VekoClient-1.0.3.3.tar.xz")
        self.assertEqual(office.request("GET", url.path)[1], b"package bytes")
        self.assertEqual(office.request("GET", url.path + ".sig")[1], b"c2lnbmF0dXJl")
        self.assertEqual(office.request("GET", "/updates/VekoClient-1.0.3.4.tar.xz")[0].status, 404)
        self.assertEqual(office.json("POST", path), (200, {"code": "0"}))
        os.remove(package.name)
        os.remove(package.name + ".sig")

    def test_pages_outside_the_bases_probe_the_bridge_and_report_it(self):
        for path, probes in [("/course/PHY101", ["veko://init"]), ("/evil/", ["veko://init", "toLiveRequest("])]:
            reply, page = self.office.request("GET", path)
            self.assertEqual(reply.status, 200)
            for probe in probes:
                self.assertIn(probe, page.decode())
        self.assertEqual(self.office.request("GET", "/course/NOPE")[0].status, 404)
        self.office.json("POST", "/api/demo/bridge?page=evil&command=toLive&result=refused")
        self.assertEqual(self.office.records()[-1]["bridge"], {"page": "evil", "command": "toLive", "result": "refused"})

    def test_it_listens_on_loopback_only(self):
        with open("/proc/net/tcp") as f:
            listening = [line.split()[1] for line in f.readlines()[1:] if line.split()[3] == "0A"]
        self.assertIn("0100007F:%04X" % self.office.port, listening)
        with self.assertRaises(OSError):
            socket.create_connection(("127.0.0.2", self.office.port), timeout=2).close()


class AutoLoginAndFaultsTest(unittest.TestCase):
    def setUp(self):
        self.office = BackOffice("--auto-login", "student=s_3001:5001", "--fault", "/api/setClassIng=500",
                                 "--fault", "/main/toLive=badjson", "--fault", "/live_app/api/client/promote=drop",
                                 "--fault", "/api/dealLeatureRoomToPC=slow")

    def tearDown(self):
        self.office.close()

    def test_auto_login_acts_once_per_run(self):
        _, first = self.office.request("GET", "/student/main/toLogin")
        _, second = self.office.request("GET", "/student/main/toLogin")
        self.assertIn('autoLogin("s_3001")', first.decode())
        self.assertNotIn("autoLogin(", second.decode())
        _, cookie = self.office.login("student", "s_3001")
        _, first = self.office.request("GET", "/student/main/index", cookie=cookie)
        _, second = self.office.request("GET", "/student/main/index", cookie=cookie)
        self.assertIn("enterLesson(5001)", first.decode())
        self.assertNotIn("enterLesson(5001)", second.decode())

    def test_staged_faults(self):
        reply, body = self.office.request("POST", "/api/setClassIng?roomId=x&isClass=1&teacherNo=1")
        self.assertEqual((reply.status, body), (500, b"Internal Server Error"))
        reply, body = self.office.request("POST", "/main/toLive?code=PHY101")
        with self.assertRaises(ValueError):
            json.loads(body)
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            self.office.request("POST", "/live_app/api/client/promote?code=PHY101")
        # Slow: the headers come at once, the body does not come within a client's time-out.
        conn = http.client.HTTPConnection("127.0.0.1", self.office.port, timeout=5)
        conn.request("POST", "/api/dealLeatureRoomToPC?studentId=3001&roomId=x&flag=0")
        reply = conn.getresponse()
        self.assertEqual(reply.status, 200)
        conn.sock.settimeout(2)
        with self.assertRaises(socket.timeout):
            reply.read()
        conn.close()
        self.assertEqual([r.get("fault") for r in self.office.records()], ["500", "badjson", "drop", "slow"])


if __name__ == "__main__":
    unittest.main()
