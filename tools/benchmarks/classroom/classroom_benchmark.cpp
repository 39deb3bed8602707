// The classroom protocol through a local mosquitto: a custom-message round trip through a
// student's stack (receive pump -> dispatcher -> recorded window message -> answer queued -> send
// pump) beside the raw round trip between two messaging clients, and the CPU a lesson's threads
// take while nothing happens beside an idle messaging session. Ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/ClassroomWorkers.h"
#include "platform/im/MqttTransport.h"
#include "tests/classroom/FakeClassroomHost.h"
#include "tests/classroom/LessonFixture.h"
#include "tests/im/ImTestClient.h"
#include "tools/broker/LocalBroker.h"

namespace {

using namespace classroomtest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Percentiles {
  double p50 = 0, p99 = 0;
};
Percentiles g_raw, g_stack;
double g_idleSessionCpu = 0, g_idleLessonCpu = 0;  // CPU ms per second of wall time

imtest::LocalBroker* g_broker = nullptr;

veko::im::TransportFactory Factory() {
  const int port = g_broker->port();
  return [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); };
}

Percentiles Summarise(std::vector<double> us, benchmark::State& state) {
  Percentiles p;
  if (us.empty()) return p;
  std::sort(us.begin(), us.end());
  p.p50 = us[us.size() / 2];
  p.p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["p50_us"] = p.p50;
  state.counters["p99_us"] = p.p99;
  return p;
}

// An echoing member: answers every custom message of `from` with the same data.
struct Echo : TIMMessageCallBack {
  TIMManager manager;
  std::string from;
  void OnNewMessage(const std::vector<TIMMessage>& msgs) override {
    for (const auto& m : msgs) {
      if (m.GetSender() == from) manager.GetConversation(kCnvGroup, kGroup).SendMsg(m, nullptr);
    }
  }
};

bool WaitCustom(imtest::TestClient& c, const std::string& sender, std::size_t n, std::chrono::milliseconds limit) {
  return c.events.WaitFor([&] { return imtest::CustomData(c.events.messages, sender).size() >= n; }, limit);
}

// The teacher sends "openmic" for the student and waits for the student's answer, once the first
// answer showed that both ends are subscribed.
Percentiles MeasureRoundTrips(imtest::TestClient& teacher, benchmark::State& state) {
  auto answers = [&] { return imtest::CustomData(teacher.Messages(), kStudent).size(); };
  auto ask = [&] { teacher.SendCustom(kGroup, ClassroomMessage::Native("openmic", kStudent)); };
  while (answers() == 0) {
    ask();
    WaitCustom(teacher, kStudent, 1, 200ms);
  }
  std::this_thread::sleep_for(300ms);  // late answers to the warm-up
  std::vector<double> us;
  for (auto _ : state) {
    const std::size_t want = answers() + 1;
    const auto start = Clock::now();
    ask();
    if (!WaitCustom(teacher, kStudent, want, 10s)) {
      state.SkipWithError("no answer");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    us.push_back(seconds * 1e6);
    state.SetIterationTime(seconds);
  }
  return Summarise(us, state);
}

void BM_RawRoundTrip(benchmark::State& state) {
  imtest::TestClient teacher(kTeacher, Factory());
  teacher.Login(g_broker->Sign(kTeacher));
  teacher.Group(kGroup);
  Echo echo;
  echo.from = kTeacher;
  echo.manager.SetTransportFactory(Factory());
  echo.manager.Init();
  echo.manager.SetMessageCallBack(&echo);
  imtest::Events events;
  imtest::RecordingResult login(events);
  echo.manager.Login(1, TIMUser{"815", "1", kStudent}, g_broker->Sign(kStudent), &login);
  events.WaitFor([&] { return !login.results.empty(); });
  echo.manager.GetConversation(kCnvGroup, kGroup);
  g_raw = MeasureRoundTrips(teacher, state);
  echo.manager.Uninit();
}
BENCHMARK(BM_RawRoundTrip)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// The student's stack on the process messaging manager, its window faked: the window answers an
// "openmic" by queueing a "closemic" for itself, which the send pump sends back.
struct Stack {
  FakeClassroomHost host;
  Stack() {
    EnterTestLesson(3, kStudent);
    TIMManager& im = TIMManager::get();
    im.SetTransportFactory(Factory());
    im.Init();
    im.SetMessageCallBack(&g_messageManager.m_messageCallBack);
    imtest::Events events;
    imtest::RecordingResult login(events);
    im.Login(1, TIMUser{"815", "1", kStudent}, g_broker->Sign(kStudent), &login);
    events.WaitFor([&] { return !login.results.empty(); });
    im.GetConversation(kCnvGroup, kGroup);
    host.main.onMessage = [](UINT message) {
      if (message == WM_CLASS_OPEN_MIC) ClassroomMessage::Queue(ClassroomMessage::Native("closemic", kStudent));
    };
  }
  void StartLesson() { classroom_workers::StartLessonThreads(host, 3); }
  ~Stack() {
    g_classroomThreads.StopAll(10s);
    TIMManager::get().Uninit();
  }
};

void BM_StackRoundTrip(benchmark::State& state) {
  Stack stack;
  stack.StartLesson();
  imtest::TestClient teacher(kTeacher, Factory());
  teacher.Login(g_broker->Sign(kTeacher));
  teacher.Group(kGroup);
  g_stack = MeasureRoundTrips(teacher, state);
}
BENCHMARK(BM_StackRoundTrip)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU ms per wall second over a few seconds of nothing happening.
double IdleCpu(std::chrono::seconds span) {
  const double before = ProcessCpuMs();
  std::this_thread::sleep_for(span);
  return (ProcessCpuMs() - before) / static_cast<double>(span.count());
}

void BM_IdleSession(benchmark::State& state) {
  Stack stack;  // logged in, in the group, no lesson threads
  for (auto _ : state) g_idleSessionCpu = IdleCpu(3s);
  state.counters["cpu_ms_per_s"] = g_idleSessionCpu;
}
BENCHMARK(BM_IdleSession)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleLesson(benchmark::State& state) {
  Stack stack;
  g_userManager.SetRole(1);  // the teacher's client runs the heartbeat too
  classroom_workers::StartLessonThreads(stack.host, 1);
  for (auto _ : state) g_idleLessonCpu = IdleCpu(3s);
  state.counters["cpu_ms_per_s"] = g_idleLessonCpu;
}
BENCHMARK(BM_IdleLesson)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  imtest::LocalBroker broker({kStudent, kTeacher});
  if (broker.port() <= 0) {
    std::fprintf(stderr, "mosquitto did not start\n");
    return 1;
  }
  g_broker = &broker;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_raw.p50 > 0 && g_stack.p50 > 0) {
    std::printf("round trip, classroom stack / raw messaging clients: median %.1f (%.0f us / %.0f us), p99 %.1f\n",
                g_stack.p50 / g_raw.p50, g_stack.p50, g_raw.p50, g_stack.p99 / g_raw.p99);
  }
  std::printf("idle CPU, lesson threads / idle session: %.2f ms/s beside %.2f ms/s (ratio %.1f)\n", g_idleLessonCpu,
              g_idleSessionCpu, g_idleSessionCpu > 0 ? g_idleLessonCpu / g_idleSessionCpu : 0.0);
  return 0;
}
