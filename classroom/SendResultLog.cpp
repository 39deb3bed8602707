/*
 * Keeps one callback object per group message from Track until its result arrives. OnSuccess or
 * OnError logs the outcome for each text and then calls Finish, which removes the object from
 * m_entries and wakes WaitIdle. m_lock guards the list, since sends, results and waits can come
 * from different threads.
 */
#include "classroom/SendResultLog.h"

#include "app/Log.h"
#include "media/im/MessageManager.h"
#include "platform/win32/CString.h"

class SendResultLog::Entry : public TIMCallBack {
 public:
  Entry(SendResultLog* owner, std::uint64_t run, std::wstring sender, std::vector<std::wstring> descriptions)
      : run(run), owner_(owner), sender_(std::move(sender)), descriptions_(std::move(descriptions)) {}

  const std::uint64_t run;

  void OnSuccess() override {
    Write(L"Send Success");
    owner_->Finish(this);  // destroys this
  }
  void OnError(int code, const std::string& desc) override {
    g_messageManager.m_sendCallBack.OnError(code, desc);
    Write(L"Send Failed");
    owner_->Finish(this);
  }

 private:
  void Write(const wchar_t* outcome) const {
    for (const std::wstring& description : descriptions_) {
      CString line;
      line.Format(L"%s sender = <%s> desc = %s", outcome, sender_.c_str(), description.c_str());
      WriteLog(line, 1);
    }
  }

  SendResultLog* owner_;
  std::wstring sender_;
  std::vector<std::wstring> descriptions_;
};

SendResultLog& SendResultLog::Instance() {
  static SendResultLog* log = new SendResultLog;
  return *log;
}

TIMCallBack* SendResultLog::Track(std::uint64_t run, std::wstring sender, std::vector<std::wstring> descriptions) {
  auto entry = std::make_unique<Entry>(this, run, std::move(sender), std::move(descriptions));
  Entry* raw = entry.get();
  std::lock_guard<std::mutex> lock(m_lock);
  m_entries.push_back(std::move(entry));
  return raw;
}

// Finds the entry by address; it stays alive in done until the function returns, after the waiters
// were notified. An address not in the list removes nothing.
void SendResultLog::Finish(Entry* entry) {
  std::unique_ptr<Entry> done;  // destroyed after the lock
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it->get() != entry) continue;
      done = std::move(*it);
      m_entries.erase(it);
      break;
    }
  }
  m_idle.notify_all();
}

bool SendResultLog::WaitIdle(std::uint64_t run, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(m_lock);
  // wait_for releases m_lock while it sleeps, so Finish can get in. The count is checked again on
  // each wake, since another run's result also notifies.
  return m_idle.wait_for(lock, limit, [&] { return PendingLocked(run) == 0; });
}

std::size_t SendResultLog::Pending(std::uint64_t run) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return PendingLocked(run);
}

// The caller holds m_lock. WaitIdle's predicate uses this and not Pending, which would lock the
// same non-recursive mutex a second time.
std::size_t SendResultLog::PendingLocked(std::uint64_t run) const {
  std::size_t n = 0;
  for (const auto& entry : m_entries) n += entry->run == run ? 1 : 0;
  return n;
}
