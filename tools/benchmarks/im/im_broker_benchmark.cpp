// Custom messages between two clients through a local mosquitto: round-trip latency (median and
// 99th percentile) and one-way throughput.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/im/MqttTransport.h"
#include "platform/im/imcore.h"
#include "tools/broker/LocalBroker.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Waiter : TIMCallBack {
  std::mutex m;
  std::condition_variable cv;
  int code = -1;
  void OnSuccess() override { Set(0); }
  void OnError(int c, const std::string&) override { Set(c); }
  void Set(int c) {
    std::lock_guard lock(m);
    code = c;
    cv.notify_all();
  }
  int Wait() {
    std::unique_lock lock(m);
    cv.wait_for(lock, std::chrono::seconds(10), [&] { return code >= 0; });
    return code;
  }
};

struct NullResult : TIMCallBack {
  void OnSuccess() override {}
  void OnError(int, const std::string&) override {}
};

// Counts custom messages from the peer; optionally echoes each back.
struct Peer : TIMMessageCallBack {
  std::string self;
  bool echo = false;
  TIMManager* manager = nullptr;
  NullResult result;
  std::mutex m;
  std::condition_variable cv;
  std::uint64_t received = 0;

  void OnNewMessage(const std::vector<TIMMessage>& msgs) override {
    std::uint64_t n = 0;
    for (const auto& msg : msgs) {
      if (msg.GetSender() == self) continue;
      ++n;
      if (echo) manager->GetConversation(kCnvGroup, "bench").SendMsg(msg, &result);
    }
    if (!n) return;
    std::lock_guard lock(m);
    received += n;
    cv.notify_all();
  }
  bool WaitFor(std::uint64_t n) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, std::chrono::seconds(30), [&] { return received >= n; });
  }
};

struct Setup {
  imtest::LocalBroker broker{{"bench_a", "bench_b"}};
  TIMManager a, b;
  Peer pa, pb;

  Setup() {
    for (auto [m, p, id] : {std::tuple{&a, &pa, "bench_a"}, std::tuple{&b, &pb, "bench_b"}}) {
      const int port = broker.port();
      m->SetTransportFactory([port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); });
      m->Init();
      p->self = id;
      p->manager = m;
      m->SetMessageCallBack(p);
      Waiter login;
      m->Login(1, TIMUser{"815", "1", id}, broker.Sign(id), &login);
      if (login.Wait() != 0) return;
      m->GetConversation(kCnvGroup, "bench");
    }
    // Both subscriptions are in place once a message gets across each way.
    Send(a, 1);
    Send(b, 1);
    pb.WaitFor(1);
    pa.WaitFor(1);
  }
  ~Setup() {
    a.Uninit();
    b.Uninit();
  }
  void Send(TIMManager& from, int n) {
    static NullResult result;
    TIMMessage msg;
    msg.AddElem(TIMCustomElem("{\"type\":\"heartbeat\",\"data\":{\"classstate\":\"classin\"}}\n"));
    auto conv = from.GetConversation(kCnvGroup, "bench");
    for (int i = 0; i < n; ++i) conv.SendMsg(msg, &result);
  }
};

void BM_CustomMessageRoundTrip(benchmark::State& state) {
  Setup s;
  s.pb.echo = true;
  std::vector<double> us;
  for (auto _ : state) {
    const std::uint64_t want = s.pa.received + 1;
    const auto start = Clock::now();
    s.Send(s.a, 1);
    if (!s.pa.WaitFor(want)) {
      state.SkipWithError("no echo");
      break;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    us.push_back(elapsed * 1e6);
    state.SetIterationTime(elapsed);
  }
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}
BENCHMARK(BM_CustomMessageRoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_CustomMessageThroughput(benchmark::State& state) {
  Setup s;
  const int batch = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::uint64_t want = s.pb.received + static_cast<std::uint64_t>(batch);
    s.Send(s.a, batch);
    if (!s.pb.WaitFor(want)) {
      state.SkipWithError("messages missing");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_CustomMessageThroughput)->Arg(5000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
