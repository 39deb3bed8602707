// Frames per second of an animated page in an off-screen root window (damage, snapshot, texture,
// GL draw) beside the same page in a windowed root window, counted by the page's
// requestAnimationFrame over two seconds. The time per frame of each is reported; the ratio is
// off-screen over windowed (1.00: as fast).
#include <glib.h>

#include <chrono>
#include <string>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"
#include "shell/browser/BinaryResources.h"
#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/MainContextImpl.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"
#include "shell/browser/RootWindowManager.h"
#include "tools/benchmarks/MedianRatio.h"

namespace {

constexpr char kPage[] =
    "<html><head><title>ready</title><style>body{margin:0}#b{width:300px;height:300px;"
    "background:linear-gradient(red,blue)}</style></head><body><div id='b'></div><script>"
    "var frames=0,start=0,angle=0;function step(t){if(!start)start=t;angle+=3;"
    "document.getElementById('b').style.transform='rotate('+angle+'deg)';frames++;"
    "if(t-start<2000)requestAnimationFrame(step);else document.title='frames:'+frames;}"
    "function go(){frames=0;start=0;requestAnimationFrame(step);}</script></body></html>";
const EmbeddedFile kFiles[] = {{"performance2.html", reinterpret_cast<const unsigned char*>(kPage), sizeof(kPage) - 1}};

client::MainContextImpl* g_context = nullptr;

bool PumpUntil(const std::function<bool()>& done, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
  }
  return true;
}

std::string TitleOf(CefRefPtr<client::RootWindow> window) {
  CefRefPtr<CefBrowser> browser = window->GetBrowser();
  WebKitWebView* view = browser ? static_cast<CefBrowserImpl*>(browser.get())->View() : nullptr;
  const char* title = view ? webkit_web_view_get_title(view) : nullptr;
  return title ? title : "";
}

bool StartEngine() {
  if (g_context) return true;
  if (!GtkDisplay::Install()) return false;
  GtkCefWindowBackend::Install();
  client::AddBinaryResourceFiles(kFiles, 1);
  g_context = new client::MainContextImpl(CefCommandLine::CreateCommandLine(), false);
  new client::MainMessageLoopMultithreadedWin();
  return g_context->Initialize(CefMainArgs(), CefSettings(), new client::ClientAppBrowser(), nullptr);
}

void Frames(benchmark::State& state, bool offscreen) {
  if (!StartEngine()) {
    state.SkipWithError("no display or no engine");
    return;
  }
  CefRefPtr<client::RootWindow> window = g_context->WindowManager()->OpenRootWindow(
      false, offscreen, CefRect(0, 0, 640, 480), "http://tests/performance2.html");
  if (!PumpUntil([&] { return TitleOf(window) == "ready"; }, 20000)) {
    state.SkipWithError("the page did not load");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    window->GetBrowser()->GetMainFrame()->ExecuteJavaScript("document.title='running';go();", "", 0);
    PumpUntil([&] { return TitleOf(window).rfind("frames:", 0) == 0; }, 10000);
    frames = std::atoi(TitleOf(window).substr(7).c_str());
    state.SetIterationTime(frames > 0 ? 2.0 / frames : 2.0);
  }
  state.counters["fps"] = frames / 2.0;
  window->Close(true);
  PumpUntil([] { return g_context->WindowManager()->WindowCount() == 0; }, 5000);
}

void BM_OffscreenFrame(benchmark::State& state) { Frames(state, true); }
void BM_WindowedFrame(benchmark::State& state) { Frames(state, false); }

BENCHMARK(BM_OffscreenFrame)->UseManualTime()->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedFrame)->UseManualTime()->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithMedianRatio(argc, argv, "BM_OffscreenFrame", "BM_WindowedFrame",
                                   "off-screen time per frame / windowed", "1.00: as fast as the windowed page");
}
