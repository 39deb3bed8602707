#include "app/net/PublicIp.h"

#include <curl/curl.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "app/net/HttpClient.h"
#include "app/text/TextConversions.h"

namespace {

char g_address[16] = {};
std::atomic<bool> g_ready{false};
std::atomic<bool> g_done{false};
std::atomic<bool> g_started{false};
std::atomic<bool> g_abort{false};

// The lookup's thread, ended at exit: aborted (curl checks the flag at least once a second) and
// joined, so no thread of ours is still in libcurl while the process tears it down.
struct LookupThread {
  std::mutex lock;
  std::thread thread;
  ~LookupThread() { PublicIp::AbortLookup(); }
};
LookupThread g_lookup;

}  // namespace

void PublicIp::StartLookup() {
  if (g_started) return;
  StartLookup(CStringToAnsi(CHttpClient::PublicIpPageUrl()));
}

void PublicIp::StartLookup(const std::string& pageUrl) {
  if (g_started.exchange(true)) return;
  if (pageUrl.empty()) {
    g_done = true;
    return;
  }
  std::lock_guard lock(g_lookup.lock);
  g_lookup.thread = std::thread([pageUrl] {
    curl_global_init(CURL_GLOBAL_ALL);
    std::string address = CHttpClient::FetchPublicIp(pageUrl, &g_abort);
    curl_global_cleanup();
    if (!address.empty() && address.size() < sizeof g_address) {
      std::memcpy(g_address, address.c_str(), address.size() + 1);
      g_ready.store(true, std::memory_order_release);
    }
    g_done = true;
  });
}

void PublicIp::AbortLookup() {
  g_abort = true;
  std::lock_guard lock(g_lookup.lock);
  if (g_lookup.thread.joinable()) g_lookup.thread.join();
}

const char* PublicIp::Cached() { return g_ready.load(std::memory_order_acquire) ? g_address : ""; }

bool PublicIp::LookupDone() { return g_done; }
