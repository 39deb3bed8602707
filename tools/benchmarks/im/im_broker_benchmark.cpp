// Custom messages between two clients through a local mosquitto, beside the anchor: a plain
// libmosquitto program (threaded loop, QoS 1, the same topics and payload size) on the same
// broker. Round trip (median, 99th percentile) and one-way throughput, with the layer's envelope
// and sender history on; and the cost of repairing 100 messages the receiver never got, beside
// delivering 100 normally. Ratios are printed at the end.
//
// The broker saves every second, as broker.py did before it saved on every change, so that the
// figures compare the clients and stay comparable with earlier runs; the anchor's round trip on
// a broker as broker.py configures it now (saving on every change) is measured beside, to show
// what that costs.
#include <benchmark/benchmark.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/im/Envelope.h"
#include "platform/im/MessageCodec.h"
#include "platform/im/MqttTransport.h"
#include "platform/im/imcore.h"
#include "tools/broker/LocalBroker.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char* const kHeartbeat = "{\"type\":\"heartbeat\",\"data\":{\"classstate\":\"classin\"}}\n";
constexpr int kThroughputBatch = 5000;
constexpr int kRepairSize = 100;

imtest::LocalBroker* g_broker = nullptr;

// Medians of the runs, for the ratios at the end (microseconds, messages/s, milliseconds).
struct Figures {
  double anchor_rtt = 0, im_rtt = 0, anchor_p99 = 0, im_p99 = 0;
  double anchor_rate = 0, im_rate = 0;
  double normal_100 = 0, repair_100 = 0;
  double anchor_rtt_saving = 0, anchor_p99_saving = 0;
} g_figures;

// Waits for a counter to reach a value.
class Counter {
 public:
  void Add(std::uint64_t n = 1) {
    {
      std::lock_guard lock(m_);
      value_ += n;
    }
    cv_.notify_all();
  }
  std::uint64_t Value() {
    std::lock_guard lock(m_);
    return value_;
  }
  bool WaitFor(std::uint64_t n, std::chrono::milliseconds timeout = 30s) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return value_ >= n; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::uint64_t value_ = 0;
};

void Percentiles(benchmark::State& state, std::vector<double> us, double* median, double* p99) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  *median = us[us.size() / 2];
  *p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["p50_us"] = *median;
  state.counters["p99_us"] = *p99;
}

// One message out, its echo back; `send` starts it, `echoes` counts the echoes.
void RoundTrips(benchmark::State& state, const std::function<void()>& send, Counter& echoes, double* median,
                double* p99) {
  std::vector<double> us;
  for (auto _ : state) {
    const std::uint64_t want = echoes.Value() + 1;
    const auto start = Clock::now();
    send();
    if (!echoes.WaitFor(want)) {
      state.SkipWithError("no echo");
      break;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    us.push_back(elapsed * 1e6);
    state.SetIterationTime(elapsed);
  }
  Percentiles(state, us, median, p99);
}

// A batch out at once, until the receiver has all of it; `send_batch` sends kThroughputBatch.
void Throughput(benchmark::State& state, const std::function<void()>& send_batch, Counter& received, double* rate) {
  double seconds = 0;
  for (auto _ : state) {
    const std::uint64_t want = received.Value() + kThroughputBatch;
    const auto start = Clock::now();
    send_batch();
    if (!received.WaitFor(want)) {
      state.SkipWithError("messages missing");
      break;
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.SetItemsProcessed(state.iterations() * kThroughputBatch);
  if (seconds > 0) *rate = static_cast<double>(state.iterations() * kThroughputBatch) / seconds;
}

// ---- the anchor: a plain libmosquitto program ----------------------------------------------

class PlainClient {
 public:
  PlainClient(const std::string& id, bool echo, imtest::LocalBroker* broker = g_broker) : id_(id), echo_(echo) {
    mosq_ = mosquitto_new(nullptr, true, this);
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_username_pw_set(mosq_, id.c_str(), broker->Sign(id).c_str());
    mosquitto_message_v5_callback_set(mosq_, &OnMessage);
    mosquitto_subscribe_v5_callback_set(mosq_, &OnSubscribe);
    mosquitto_connect_bind_v5(mosq_, "127.0.0.1", broker->port(), 10, nullptr, nullptr);
    mosquitto_loop_start(mosq_);
    mosquitto_subscribe_v5(mosq_, nullptr, "veko/g/bench/+", 1, 0, nullptr);
    subscribed_.WaitFor(1);
  }
  ~PlainClient() {
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
  }
  void Publish(const std::string& payload) {
    const std::string topic = "veko/g/bench/" + id_;
    mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, false,
                         nullptr);
  }
  Counter received;

 private:
  static void OnSubscribe(mosquitto*, void* self, int, int, const int*, const mosquitto_property*) {
    static_cast<PlainClient*>(self)->subscribed_.Add();
  }
  static void OnMessage(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*) {
    auto* c = static_cast<PlainClient*>(self);
    const std::string topic = msg->topic;
    if (topic == "veko/g/bench/" + c->id_) return;  // own
    if (c->echo_) c->Publish(std::string(static_cast<const char*>(msg->payload), static_cast<std::size_t>(msg->payloadlen)));
    c->received.Add();
  }

  std::string id_;
  bool echo_;
  mosquitto* mosq_ = nullptr;
  Counter subscribed_;
};

// The layer's packet for one heartbeat, so that the anchor carries the same bytes.
std::string LayerSizedPayload() {
  TIMMessage msg;
  msg.AddElem(TIMCustomElem(kHeartbeat));
  return veko::im::Envelope::Data("0123456789abcdef01234567", 1,
                                  veko::im::MessageCodec::Encode(msg, "0123456789abcdef-1", 1767139200, nullptr))
      .Encode();
}

void AnchorRoundTrip(benchmark::State& state, imtest::LocalBroker* broker, double* median, double* p99) {
  PlainClient a("anchor_a", false, broker), b("anchor_b", true, broker);
  const std::string payload = LayerSizedPayload();
  RoundTrips(state, [&] { a.Publish(payload); }, a.received, median, p99);
}

void BM_Anchor_RoundTrip(benchmark::State& state) {
  AnchorRoundTrip(state, g_broker, &g_figures.anchor_rtt, &g_figures.anchor_p99);
}
BENCHMARK(BM_Anchor_RoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_Anchor_RoundTrip_BrokerSavingEveryChange(benchmark::State& state) {
  imtest::LocalBroker saving({"anchor_a", "anchor_b"});
  AnchorRoundTrip(state, &saving, &g_figures.anchor_rtt_saving, &g_figures.anchor_p99_saving);
}
BENCHMARK(BM_Anchor_RoundTrip_BrokerSavingEveryChange)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_Anchor_Throughput(benchmark::State& state) {
  PlainClient a("anchor_a", false), b("anchor_b", false);
  const std::string payload = LayerSizedPayload();
  Throughput(
      state, [&] { for (int i = 0; i < kThroughputBatch; ++i) a.Publish(payload); }, b.received, &g_figures.anchor_rate);
}
BENCHMARK(BM_Anchor_Throughput)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the layer -------------------------------------------------------------------------------

struct NullResult : TIMCallBack {
  void OnSuccess() override {}
  void OnError(int, const std::string&) override {}
};

struct LoginWaiter : TIMCallBack {
  Counter done;
  int code = -1;
  void OnSuccess() override { Set(0); }
  void OnError(int c, const std::string&) override { Set(c); }
  void Set(int c) {
    code = c;
    done.Add();
  }
};

// Counts custom messages from the peer; optionally echoes each back.
struct Peer : TIMMessageCallBack {
  std::string self;
  bool echo = false;
  TIMManager* manager = nullptr;
  NullResult result;
  Counter received;

  void OnNewMessage(const std::vector<TIMMessage>& msgs) override {
    std::uint64_t n = 0;
    for (const auto& msg : msgs) {
      if (msg.GetSender() == self) continue;
      ++n;
      if (echo) manager->GetConversation(kCnvGroup, "bench").SendMsg(msg, &result);
    }
    if (n) received.Add(n);
  }
};

// Passes the receiver's packets on, except the data packets it is told to lose: a broker that
// acknowledged and then lost them.
class LosingTransport : public veko::im::ImTransport, public veko::im::ImTransportEvents {
 public:
  explicit LosingTransport(std::unique_ptr<veko::im::ImTransport> inner) : inner_(std::move(inner)) {}
  void LoseNext(int n) { to_lose_ = n; }

  void Start(const veko::im::ImCredentials& c, ImTransportEvents* events) override {
    events_ = events;
    inner_->Start(c, this);
  }
  void Join(const std::string& group) override { inner_->Join(group); }
  void Publish(std::uint64_t token, const std::string& group, const std::string& payload) override {
    inner_->Publish(token, group, payload);
  }
  void Stop() override { inner_->Stop(); }

  void OnLoginResult(int code, const std::string& desc) override { events_->OnLoginResult(code, desc); }
  void OnLinkLost() override { events_->OnLinkLost(); }
  void OnLinkBack() override { events_->OnLinkBack(); }
  void OnKicked() override { events_->OnKicked(); }
  void OnPacket(const std::string& group, const std::string& sender, const std::string& payload) override {
    const auto e = veko::im::Envelope::Decode(payload);
    if (e && e->kind == veko::im::Envelope::Kind::Data && !e->resent && sender != own_ && to_lose_ > 0) {
      --to_lose_;
      return;
    }
    events_->OnPacket(group, sender, payload);
  }
  void OnPublished(std::uint64_t token, int code) override { events_->OnPublished(token, code); }
  void OnStopped() override { events_->OnStopped(); }

  std::string own_;

 private:
  std::unique_ptr<veko::im::ImTransport> inner_;
  ImTransportEvents* events_ = nullptr;
  std::atomic<int> to_lose_{0};
};

struct Setup {
  TIMManager a, b;
  Peer pa, pb;
  LosingTransport* b_transport = nullptr;
  bool ok = true;

  Setup() {
    const int port = g_broker->port();
    a.SetTransportFactory([port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); });
    b.SetTransportFactory([this, port] {
      auto t = std::make_unique<LosingTransport>(std::make_unique<veko::im::MqttTransport>("127.0.0.1", port));
      t->own_ = "bench_b";
      b_transport = t.get();
      return t;
    });
    for (auto [m, p, id] : {std::tuple{&a, &pa, "bench_a"}, std::tuple{&b, &pb, "bench_b"}}) {
      m->Init();
      p->self = id;
      p->manager = m;
      m->SetMessageCallBack(p);
      LoginWaiter login;
      m->Login(1, TIMUser{"815", "1", id}, g_broker->Sign(id), &login);
      if (!login.done.WaitFor(1, 10s) || login.code != 0) ok = false;
      m->GetConversation(kCnvGroup, "bench");
    }
    // The first message can go before the other side's subscription is in place: each side
    // sends until it has heard the other.
    for (int i = 0; i < 100 && ok && (!pa.received.Value() || !pb.received.Value()); ++i) {
      if (!pb.received.Value()) Send(a, 1);
      if (!pa.received.Value()) Send(b, 1);
      std::this_thread::sleep_for(20ms);
    }
    ok = ok && pa.received.Value() && pb.received.Value();
  }
  ~Setup() {
    a.Uninit();
    b.Uninit();
  }
  static void Send(TIMManager& from, int n) {
    static NullResult result;
    TIMMessage msg;
    msg.AddElem(TIMCustomElem(kHeartbeat));
    auto conv = from.GetConversation(kCnvGroup, "bench");
    for (int i = 0; i < n; ++i) conv.SendMsg(msg, &result);
  }
};

void BM_Im_RoundTrip(benchmark::State& state) {
  Setup s;
  if (!s.ok) return state.SkipWithError("set-up failed");
  s.pb.echo = true;
  RoundTrips(state, [&] { Setup::Send(s.a, 1); }, s.pa.received, &g_figures.im_rtt, &g_figures.im_p99);
}
BENCHMARK(BM_Im_RoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_Im_Throughput(benchmark::State& state) {
  Setup s;
  if (!s.ok) return state.SkipWithError("set-up failed");
  Throughput(state, [&] { Setup::Send(s.a, kThroughputBatch); }, s.pb.received, &g_figures.im_rate);
}
BENCHMARK(BM_Im_Throughput)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 messages delivered as usual, then 100 the receiver never gets: the next one reveals the
// gap, and the time runs from its send until all 101 are delivered.
void BM_Im_Repair100(benchmark::State& state) {
  Setup s;
  if (!s.ok) return state.SkipWithError("set-up failed");
  std::vector<double> normal_ms, repair_ms;
  for (auto _ : state) {
    std::uint64_t want = s.pb.received.Value() + kRepairSize;
    auto start = Clock::now();
    Setup::Send(s.a, kRepairSize);
    if (!s.pb.received.WaitFor(want)) return state.SkipWithError("messages missing");
    normal_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

    s.b_transport->LoseNext(kRepairSize);
    Setup::Send(s.a, kRepairSize);
    std::this_thread::sleep_for(50ms);  // all lost by now
    want = s.pb.received.Value() + kRepairSize + 1;
    start = Clock::now();
    Setup::Send(s.a, 1);
    if (!s.pb.received.WaitFor(want)) return state.SkipWithError("repair missing");
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    repair_ms.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  std::sort(normal_ms.begin(), normal_ms.end());
  std::sort(repair_ms.begin(), repair_ms.end());
  g_figures.normal_100 = normal_ms[normal_ms.size() / 2];
  g_figures.repair_100 = repair_ms[repair_ms.size() / 2];
  state.counters["normal_100_ms"] = g_figures.normal_100;
  state.counters["repair_100_ms"] = g_figures.repair_100;
}
BENCHMARK(BM_Im_Repair100)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  imtest::LocalBroker broker({"bench_a", "bench_b", "anchor_a", "anchor_b"}, "--autosave-seconds 1");
  if (broker.port() <= 0) {
    std::fprintf(stderr, "mosquitto did not start\n");
    return 1;
  }
  g_broker = &broker;
  mosquitto_lib_init();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Figures& f = g_figures;
  if (f.anchor_rtt > 0 && f.im_rtt > 0) {
    std::printf("round trip, layer / plain libmosquitto: median %.2f, p99 %.2f (goal <= 1.3)\n", f.im_rtt / f.anchor_rtt,
                f.im_p99 / f.anchor_p99);
  }
  if (f.anchor_rate > 0 && f.im_rate > 0) {
    std::printf("throughput, layer / plain libmosquitto: %.2f\n", f.im_rate / f.anchor_rate);
  }
  if (f.normal_100 > 0 && f.repair_100 > 0) {
    std::printf("repair of %d messages / delivering them: %.2f (%.1f ms / %.1f ms)\n", kRepairSize,
                f.repair_100 / f.normal_100, f.repair_100, f.normal_100);
  }
  if (f.anchor_rtt > 0 && f.anchor_rtt_saving > 0) {
    std::printf("round trip of the anchor, broker saving on every change / every second: %.1f\n",
                f.anchor_rtt_saving / f.anchor_rtt);
  }
  mosquitto_lib_cleanup();
  return 0;
}
