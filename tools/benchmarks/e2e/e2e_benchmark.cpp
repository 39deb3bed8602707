// Chat between two clients of a lesson, as users see it: the teacher's send click (after typing the
// line) to the line shown in the student's chat, beside the same line between two raw messaging
// clients on the same broker. Median and p99 are printed as ratios. Run under an X display
// (xvfb-run); it starts its own broker and back office.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/im/MqttTransport.h"
#include "tests/im/ImTestClient.h"
// Last: they bring Xlib.
#include "tests/e2e/E2eClient.h"
#include "tools/backoffice/BackOffice.h"
#include "tools/broker/LocalBroker.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kGroup[] = "@TGS#VEKO5001";

// A median left at 0 means no samples were summarised, which main takes as a sign that no ratio
// can be printed.
struct Percentiles {
  double p50 = 0, p99 = 0;
};
Percentiles g_raw, g_clients;
// Borrowed pointers to objects on main's stack, set before the benchmarks run.
imtest::LocalBroker* g_broker = nullptr;
backoffice::BackOffice* g_office = nullptr;
std::string g_runDir;

// Takes the samples by value because it sorts them. With 100 samples it picks index 50 for the
// median and index 99 for p99; with 30 it picks 15 and 29. At both sizes p99 is therefore the
// slowest sample. An empty list gives zeros and sets no counters.
Percentiles Summarise(std::vector<double> ms, benchmark::State& state) {
  Percentiles p;
  if (ms.empty()) return p;
  std::sort(ms.begin(), ms.end());
  p.p50 = ms[ms.size() / 2];
  p.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["p50_ms"] = p.p50;
  state.counters["p99_ms"] = p.p99;
  return p;
}

std::unique_ptr<imtest::TestClient> Raw(const std::string& id) {
  const int port = g_broker->port();
  auto c = std::make_unique<imtest::TestClient>(
      id, [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); });
  // A failed login is only printed and the client is still returned; the benchmark then gives up
  // when its opening exchange times out.
  if (c->Login(g_broker->Sign(id)) != 0) std::fprintf(stderr, "%s: login failed\n", id.c_str());
  c->Group(kGroup);
  return c;
}

// Inside WaitFor (which holds the events' lock): the messages as they stand.
std::size_t TextsFrom(imtest::TestClient& c, const std::string& sender) {
  std::size_t n = 0;
  for (const auto& m : c.events.messages)
    if (m.GetSender() == sender) ++n;
  return n;
}

// The anchor: a chat text between two raw members (the assistant and another student, so the
// clients' sessions stay theirs).
void BM_RawChatLine(benchmark::State& state) {
  // Both ids must be in the list main gives to the broker.
  auto sender = Raw("t_2001");
  auto receiver = Raw("s_3002");
  auto send = [&] {
    TIMMessage msg;
    msg.AddElem(TIMTextElem("你好，老师！"));
    sender->Send(kGroup, msg);
  };
  const auto ready = Clock::now() + 20s;
  // Takes the events' lock itself, so it must not be called from a WaitFor condition, where the
  // lock is already held. Those conditions call TextsFrom directly.
  auto heard = [&] {
    std::lock_guard lock(receiver->events.mutex);
    return TextsFrom(*receiver, "t_2001");
  };
  while (heard() == 0) {  // both ends subscribed
    if (Clock::now() > ready) {
      state.SkipWithError("the raw members never heard each other");
      return;
    }
    send();
    // The line is sent again after each 200 ms of silence, because one sent before the receiver
    // has subscribed may never reach it.
    receiver->events.WaitFor([&] { return TextsFrom(*receiver, "t_2001") > 0; }, 200ms);
  }
  // Gives late lines of the opening exchange time to arrive, so that they are not taken for the
  // first measured one.
  std::this_thread::sleep_for(300ms);
  std::vector<double> ms;
  for (auto _ : state) {
    // Counts are never reset, so the target is relative: after 3 opening lines the first measured
    // line is the fourth.
    const std::size_t want = heard() + 1;
    const auto start = Clock::now();
    send();
    if (!receiver->events.WaitFor([&] { return TextsFrom(*receiver, "t_2001") >= want; }, 10s)) {
      state.SkipWithError("no line");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The summary works in milliseconds, while the benchmark library expects seconds.
    ms.push_back(seconds * 1e3);
    state.SetIterationTime(seconds);
  }
  g_raw = Summarise(ms, state);
}
BENCHMARK(BM_RawChatLine)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The teacher client types a line, its send button is clicked, the line shows in the student's chat.
void BM_ClientChatLine(benchmark::State& state) {
  e2e::E2eClient teacher("teacher", E2E_TEACHER_CLIENT, g_runDir);
  e2e::E2eClient student("student", E2E_STUDENT_CLIENT, g_runDir);
  // The student is started only if the teacher came up.
  if (!teacher.Start(g_office->Origin(), g_broker->port()) || !student.Start(g_office->Origin(), g_broker->port())) {
    state.SkipWithError("the clients did not start");
    return;
  }
  // The windows are placed before the controls are looked up. Their centres are read once and
  // reused for every click, so the teacher's window must not move afterwards.
  e2e::XDesk::Move(teacher.Window(), 0, 0);
  e2e::XDesk::Move(student.Window(), 720, 378);
  for (auto* c : {&teacher, &student}) {
    // Each client has its own 30 s. Running out of time is not an error here; the lookup of the
    // chat controls below then decides.
    const auto end = Clock::now() + 30s;
    while (Clock::now() < end && !c->LogHas("InitClassroom")) std::this_thread::sleep_for(100ms);
    // This text also contains the word waited for above, so such a client ends the wait at once
    // and is sorted out here with its own message.
    if (c->LogHas("CMainWindow::InitClassroom (not built yet)")) {
      state.SkipWithError("not in main: the lesson entry (class control, issue 22)");
      return;
    }
  }
  // Being visible is not enough for the send button: it must also be enabled, or the click would
  // send nothing.
  const auto send = teacher.hooks().WaitVisible("btnSendText", 30s, [](const e2e::Control& c) { return c.enabled; });
  const auto edit = teacher.hooks().WaitVisible("richSend", 30s);
  if (!send || !edit) {
    state.SkipWithError("the teacher's chat controls did not show");
    return;
  }
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    // The rising number makes each line recognisable. Searching for a part of the text is enough,
    // since "line-10" does not occur in any earlier line such as "line-1".
    const std::string line = "line-" + std::to_string(++n);
    // The window is raised first so that the click lands on it, and the click into the edit field
    // gives it the focus for typing.
    e2e::XDesk::Raise(teacher.Window());
    e2e::XDesk::Click(edit->CentreX(), edit->CentreY());
    e2e::XDesk::Type(line);
    // The clock starts after typing, so only the click, the delivery and the display are measured.
    const auto start = Clock::now();
    e2e::XDesk::Click(send->CentreX(), send->CentreY());
    if (!student.hooks().WaitVisible("richRecv", 10s, [&](const e2e::Control& c) {
          return c.text.find(line) != std::string::npos;
        })) {
      state.SkipWithError("the line did not show on the student");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ms.push_back(seconds * 1e3);
    state.SetIterationTime(seconds);
  }
  g_clients = Summarise(ms, state);
}
BENCHMARK(BM_ClientChatLine)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The broker comes first because the back office is given the secret file in the broker's
  // folder. Being declared later, the office is also destroyed before the broker.
  imtest::LocalBroker broker({"t_1001", "t_2001", "s_3001", "s_3002", "s_3003"});
  if (broker.port() <= 0) {
    std::fprintf(stderr, "mosquitto did not start\n");
    return 1;
  }
  backoffice::BackOffice office({"--secret-file", broker.dir() + "/secret", "--auto-login", "teacher=t_1001:5001",
                                 "--auto-login", "student=s_3001:5001"});
  if (office.port() <= 0) {
    std::fprintf(stderr, "the back office did not start\n");
    return 1;
  }
  // A writable array and not a literal pointer, because mkdtemp replaces the X characters in
  // place.
  char tmpl[] = "/tmp/veko_e2e_bench_XXXXXX";
  g_runDir = ::mkdtemp(tmpl);
  g_broker = &broker;
  g_office = &office;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Both medians must be there for a ratio; for example, 60 ms against 2 ms prints 30.0. Dividing
  // by the raw p99 needs no test of its own, since it is never below the raw median.
  if (g_raw.p50 > 0 && g_clients.p50 > 0) {
    std::printf("chat line, clients (click to line shown) / raw messaging clients: median %.1f (%.1f ms / %.1f ms), "
                "p99 %.1f (%.1f ms / %.1f ms)\n",
                g_clients.p50 / g_raw.p50, g_clients.p50, g_raw.p50, g_clients.p99 / g_raw.p99, g_clients.p99,
                g_raw.p99);
  } else {
    std::printf("chat line: raw messaging clients median %.1f ms, p99 %.1f ms; no ratio (the clients' run was "
                "skipped)\n", g_raw.p50, g_raw.p99);
  }
  // With an error code, a failed clean-up does not throw and the run still ends with 0.
  std::error_code ec;
  std::filesystem::remove_all(g_runDir, ec);
  return 0;
}
