// A messaging client for tests: a TIMManager with every callback recorded, and waits on them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/im/imcore.h"

namespace imtest {

using namespace std::chrono_literals;

// Records what a TIMManager reports through its callbacks and lets the test's thread wait for it.
// Callbacks run on the manager's thread and change the shared Events under its mutex, which wakes
// a waiting test; the test then reads copies taken under the same mutex. The recorders hold a
// reference to the client's Events, so one condition variable serves messages, connection changes
// and results.
struct Result {
  int code = -1;
  std::string desc;
};

class Events {
 public:
  // The predicate runs with the mutex held, so it must read the fields directly: a getter such as
  // Messages() would lock the same mutex again and deadlock. Returns false if the time runs out
  // first.
  template <class Pred>
  bool WaitFor(Pred pred, std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, timeout, [&] { return pred(); });
  }
  // Changes to recorded state go through here, so a waiter can't miss one: the change is made
  // under the lock and the wake-up follows it.
  void Changed(const std::function<void()>& change) {
    {
      std::lock_guard lock(mutex);
      change();
    }
    cv.notify_all();
  }

  std::mutex mutex;
  std::condition_variable cv;
  std::vector<TIMMessage> messages;
  std::vector<std::string> conn;  // "connected" / "disconnected" / "offline", in order
  std::vector<std::thread::id> callback_threads;
};

// Can be passed to many calls: results pile up in order of arrival, and success is stored as code
// 0 with an empty text.
class RecordingResult : public TIMCallBack {
 public:
  explicit RecordingResult(Events& events) : events_(events) {}
  void OnSuccess() override { Record(0, {}); }
  void OnError(int code, const std::string& desc) override { Record(code, desc); }

  std::vector<Result> results;  // guarded by events_.mutex

 private:
  void Record(int code, const std::string& desc) {
    events_.Changed([&] {
      results.push_back({code, desc});
      events_.callback_threads.push_back(std::this_thread::get_id());
    });
  }
  Events& events_;
};

class TestClient : public TIMMessageCallBack, public TIMConnCallBack, public TIMForceOfflineCallBack {
 public:
  // The transport factory and folder are set before Init, and the callbacks are in place before a
  // test can log in. An empty folder argument leaves the manager's own choice.
  TestClient(std::string identifier, veko::im::TransportFactory factory, std::string picture_folder = {})
      : identifier(std::move(identifier)), login(events), logout(events), send(events) {
    manager.SetTransportFactory(std::move(factory));
    if (!picture_folder.empty()) manager.SetPictureFolder(picture_folder);
    manager.Init();
    manager.SetMessageCallBack(this);
    manager.SetConnCallBack(this);
    manager.SetForceOfflineCallback(this);
  }
  // Stops the callbacks while the members they write to still exist.
  ~TestClient() override { manager.Uninit(); }

  void OnNewMessage(const std::vector<TIMMessage>& msgs) override {
    events.Changed([&] {
      events.messages.insert(events.messages.end(), msgs.begin(), msgs.end());
      events.callback_threads.push_back(std::this_thread::get_id());
    });
  }
  void OnConnected() override { Conn("connected"); }
  void OnDisconnected() override { Conn("disconnected"); }
  void OnForceOffline() override { Conn("offline"); }

  // Starts a login and waits for its result code.
  int Login(const std::string& signature) {
    // Results of earlier logins stay in the list, so the wait is for one more than there were.
    // After one login it waits for a second result and returns that one.
    const std::size_t before = Count(login);
    manager.Login(1400000001, TIMUser{"815", "1400000001", identifier}, signature, &login);
    // -1 stands for no answer in time, so a comparison with an expected code fails instead of
    // hanging.
    if (!events.WaitFor([&] { return login.results.size() > before; })) return -1;
    std::lock_guard lock(events.mutex);
    return login.results.back().code;
  }
  int Logout() {
    const std::size_t before = Count(logout);
    manager.Logout(&logout);
    if (!events.WaitFor([&] { return logout.results.size() > before; })) return -1;
    std::lock_guard lock(events.mutex);
    return logout.results.back().code;
  }
  TIMConversation Group(const std::string& group) { return manager.GetConversation(kCnvGroup, group); }
  void Send(const std::string& group, const TIMMessage& msg) { Group(group).SendMsg(msg, &send); }
  void SendCustom(const std::string& group, const std::string& data) {
    TIMMessage msg;
    msg.AddElem(TIMCustomElem(data));
    Send(group, msg);
  }
  // Counts all messages since the client was made, not since the last wait: after WaitMessages(1),
  // WaitMessages(2) needs just one more.
  bool WaitMessages(std::size_t n, std::chrono::milliseconds timeout = 10s) {
    return events.WaitFor([&] { return events.messages.size() >= n; }, timeout);
  }
  bool WaitSendResults(std::size_t n, std::chrono::milliseconds timeout = 10s) {
    return events.WaitFor([&] { return send.results.size() >= n; }, timeout);
  }
  // Looks through the whole history, so an event that has already happened satisfies it at once.
  bool WaitConn(const std::string& what, std::chrono::milliseconds timeout = 10s) {
    return events.WaitFor([&] {
      for (const auto& c : events.conn) {
        if (c == what) return true;
      }
      return false;
    }, timeout);
  }
  // Returns a copy, so the test can inspect it without the lock while more messages arrive.
  std::vector<TIMMessage> Messages() {
    std::lock_guard lock(events.mutex);
    return events.messages;
  }
  std::vector<std::string> Conn() {
    std::lock_guard lock(events.mutex);
    return events.conn;
  }
  std::vector<Result> SendResults() {
    std::lock_guard lock(events.mutex);
    return send.results;
  }

  std::string identifier;
  // Declared before the recorders that refer to it and before the manager, so it is built first
  // and destroyed last.
  Events events;
  RecordingResult login, logout, send;
  TIMManager manager;

 private:
  // Takes the lock itself, so it must not be used inside a WaitFor predicate.
  std::size_t Count(RecordingResult& r) {
    std::lock_guard lock(events.mutex);
    return r.results.size();
  }
  void Conn(const char* what) {
    events.Changed([&] {
      events.conn.push_back(what);
      events.callback_threads.push_back(std::this_thread::get_id());
    });
  }
};

// An empty folder of the running test's own (name and process in its name); the caller removes it.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
  const auto folder = std::filesystem::temp_directory_path() /
                      (prefix + "_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an earlier run with the same process id may have left behind.
  std::filesystem::remove_all(folder);
  // The name of a parameterised test contains a slash, as in LoginResult/Accepted, so more than
  // one level may have to be made.
  std::filesystem::create_directories(folder);
  return folder;
}

// The custom data of every custom element of `msgs` from `sender`, in order.
inline std::vector<std::string> CustomData(const std::vector<TIMMessage>& msgs, const std::string& sender = {}) {
  std::vector<std::string> out;
  for (const auto& m : msgs) {
    if (!sender.empty() && m.GetSender() != sender) continue;
    for (int i = 0; i < m.GetElemCount(); ++i) {
      if (m.GetElem(i)->type() == kElemCustom) out.push_back(static_cast<const TIMCustomElem*>(m.GetElem(i))->data());
    }
  }
  return out;
}

}  // namespace imtest
