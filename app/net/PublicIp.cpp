#include "app/net/PublicIp.h"

#include <curl/curl.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "app/net/HttpClient.h"
#include "app/text/TextConversions.h"

namespace {

char g_address[16] = {};
std::atomic<bool> g_ready{false};
std::atomic<bool> g_done{false};
std::atomic<bool> g_started{false};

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
  // Detached: a lookup still running at exit must not hold the process. Its own reference on
  // libcurl's global state keeps that state alive while it runs.
  std::thread([pageUrl] {
    curl_global_init(CURL_GLOBAL_ALL);
    std::string address = CHttpClient::FetchPublicIp(pageUrl);
    curl_global_cleanup();
    if (!address.empty() && address.size() < sizeof g_address) {
      std::memcpy(g_address, address.c_str(), address.size() + 1);
      g_ready.store(true, std::memory_order_release);
    }
    g_done = true;
  }).detach();
}

const char* PublicIp::Cached() { return g_ready.load(std::memory_order_acquire) ? g_address : ""; }

bool PublicIp::LookupDone() { return g_done; }
