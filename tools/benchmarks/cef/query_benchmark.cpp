// 1000 cefQuery round trips (page → router → handler → page) beside 1000 plain WebKit user-message
// round trips through the same extension (view → extension → view). Needs an X display.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefMessageRouter.h"
#include "platform/win32/winuser.h"
#include "veko/BuildConfig.h"

namespace {

// Times two kinds of round trip in turn on the same web view, in one browser made under a popup
// parent. For a query, the page's script reaches Echo through Client's router, and after the last
// answer it sets a document title, which Client stores and the benchmark waits for. The plain
// messages chain themselves through SendEcho and OnEchoReply until the counter in EchoRun reaches
// zero. Pump runs the default GLib main context, which delivers the replies, until the awaited end
// is seen.
constexpr int kRoundTrips = 1000;

class Echo : public CefMessageRouterBrowserSide::Handler {
 public:
  bool OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, std::int64_t, const CefString& request, bool,
               CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override {
    callback->Success(request);
    return true;
  }
};

class Client : public CefClient, public CefLifeSpanHandler, public CefDisplayHandler {
 public:
  Client() : router(CefMessageRouterBrowserSide::Create(CefMessageRouterConfig())) { router->AddHandler(&echo, false); }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  void OnAfterCreated(CefRefPtr<CefBrowser> b) override { browser = b; }
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& t) override { title = t.ToString(); }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> b, CefProcessId source, CefRefPtr<CefProcessMessage> m) override {
    return router->OnProcessMessageReceived(b, source, m);
  }
  // Declared before router, so it is built before the constructor hands over its address and
  // outlives the client's own reference to the router.
  Echo echo;
  CefRefPtr<CefMessageRouterBrowserSide> router;
  CefRefPtr<CefBrowser> browser;
  std::string title;
  IMPLEMENT_REFCOUNTING(Client);
};

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Tests done() before the clock, so a condition that already holds returns true whatever the
// limit; the limit is looked at between iterations.
template <typename Done>
bool Pump(Done done, int seconds = 60) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    g_main_context_iteration(nullptr, TRUE);
  }
  return true;
}

// Travels as a bare pointer with each message, so it must stay alive until left is zero.
struct EchoRun {
  WebKitWebView* view;
  int left;
};

void SendEcho(EchoRun* run);

void OnEchoReply(GObject* source, GAsyncResult* result, gpointer data) {
  WebKitUserMessage* reply = webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  if (reply) g_object_unref(reply);
  auto* run = static_cast<EchoRun*>(data);
  // With kRoundTrips at 1000 the first reply leaves 999 and sends again, and the 1000th leaves 0
  // and sends nothing. A null reply counts as well.
  if (--run->left > 0) SendEcho(run);
}

void SendEcho(EchoRun* run) {
  webkit_web_view_send_message_to_page(run->view, webkit_user_message_new("Veko.Echo", g_variant_new("(s)", "ping")),
                                       nullptr, OnEchoReply, run);
}

void BM_QueryBesideUserMessage(benchmark::State& state) {
  setenv("VEKO_PROGRAM_FOLDER", VEKO_PROGRAM_DIR, 1);
  if (!CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr)) {
    state.SkipWithError("no X display");
    return;
  }
  WNDCLASSEXW wc;
  wc.lpfnWndProc = ParentProc;
  wc.lpszClassName = L"QueryBenchmarkParent";
  RegisterClassExW(&wc);
  HWND parent = CreateWindowExW(0, L"QueryBenchmarkParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr, nullptr, nullptr);
  CefRefPtr<Client> client = new Client();
  CefWindowInfo info;
  info.SetAsChild(parent, RECT{0, 0, 400, 300});
  const std::string page = std::string("file://") + VEKO_SOURCE_DIR + "/tests/fixtures/web/cef/query.html";
  CefBrowserHost::CreateBrowser(info, client, page, CefBrowserSettings(), nullptr);
  if (!Pump([&] { return client->browser && client->title == "query"; })) {
    state.SkipWithError("the page did not load");
    return;
  }
  WebKitWebView* view = static_cast<CefBrowserImpl*>(client->browser.get())->View();
  double queries = 0, messages = 0;
  int round = 0;
  for (auto _ : state) {
    // The number rises with each round because the title stays set: if round 2 waited for "done1"
    // again, Pump would return before a single query ran.
    const std::string done = "done" + std::to_string(++round);
    // One query is open at a time, as next runs again only from onSuccess. n falls from 1000 to 0
    // over 1000 queries, and call 1001 finds 0 and sets the title.
    const std::string script = "(function(){ var n = " + std::to_string(kRoundTrips) +
                               "; function next() { if (n-- === 0) { document.title = '" + done +
                               "'; return; } cefQuery({request: 'x', onSuccess: next}); } next(); })();";
    auto start = std::chrono::steady_clock::now();
    client->browser->GetMainFrame()->ExecuteJavaScript(script, "", 0);
    Pump([&] { return client->title == done; });
    const double q = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EchoRun run{view, kRoundTrips};
    start = std::chrono::steady_clock::now();
    SendEcho(&run);
    Pump([&] { return run.left == 0; });
    const double m = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    queries += q;
    messages += m;
    state.SetIterationTime(q);
  }
  const auto n = static_cast<double>(state.iterations());
  // Seconds become microseconds per trip: 2.5 s of queries over 5 rounds is 0.5 s a round, and 0.5
  // / 1000 * 1e6 gives 500.
  state.counters["query_us_per_trip"] = queries / n / kRoundTrips * 1e6;
  state.counters["message_us_per_trip"] = messages / n / kRoundTrips * 1e6;
  state.counters["ratio"] = queries / messages;
  client->browser->GetHost()->CloseBrowser(true);
  Pump([] { return false; }, 0);
  DestroyWindow(parent);
  CefShutdown();
}
// The fixed count keeps the library from calling the function again with larger counts, so CEF is
// started and shut down once per run.
BENCHMARK(BM_QueryBesideUserMessage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
