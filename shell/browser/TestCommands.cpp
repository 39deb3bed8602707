// The test menu's commands on a browser: page source and text, plug-ins, a sample request, new
// and popup windows, printing, zoom, tracing, PDF output and the off-screen prompts.
#include <sstream>

#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefCommandLine.h"
#include "platform/cef/CefTask.h"
#include "platform/cef/CefTracing.h"
#include "platform/cef/CefWebPlugin.h"
#include "shell/browser/MainContext.h"
#include "shell/browser/MainMessageLoop.h"
#include "shell/browser/RootWindow.h"
#include "shell/browser/RootWindowManager.h"
#include "shell/browser/ScriptText.h"
#include "shell/browser/TestRunner.h"

namespace client::test_runner {

namespace {

constexpr char kDefaultPopupUrl[] = "https://www.example.com/";

// "&" first, so the entities of "<" and ">" stay as they are.
std::string EscapeForPre(const std::string& text) {
  return ReplaceAllText(ReplaceAllText(ReplaceAllText(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

class PageTextVisitor : public CefStringVisitor {
 public:
  PageTextVisitor(CefRefPtr<CefBrowser> browser, std::string heading, std::string url)
      : browser_(browser), heading_(std::move(heading)), url_(std::move(url)) {}
  void Visit(const CefString& string) override {
    browser_->GetMainFrame()->LoadString(
        "<html><body bgcolor=\"white\">" + heading_ + ":<pre>" + EscapeForPre(string.ToString()) + "</pre></body></html>",
        url_);
  }

 private:
  CefRefPtr<CefBrowser> browser_;
  const std::string heading_;
  const std::string url_;
  IMPLEMENT_REFCOUNTING(PageTextVisitor);
};

class PluginVisitor : public CefWebPluginInfoVisitor {
 public:
  explicit PluginVisitor(CefRefPtr<CefBrowser> browser) : browser_(browser) {}
  ~PluginVisitor() override {
    html_ += "\n</body></html>";
    browser_->GetMainFrame()->LoadString(html_, std::string(kTestOrigin) + "plugin_info");
  }
  bool Visit(CefRefPtr<CefWebPluginInfo> info, int, int) override {
    html_ += "\n<br/><br/>Name: " + HtmlEscape(info->GetName().ToString()) +
             "\n<br/>Description: " + HtmlEscape(info->GetDescription().ToString()) +
             "\n<br/>Version: " + HtmlEscape(info->GetVersion().ToString()) +
             "\n<br/>Path: " + HtmlEscape(info->GetPath().ToString());
    return true;
  }

 private:
  CefRefPtr<CefBrowser> browser_;
  std::string html_ =
      "<html><head><title>Plugin Info Test</title></head><body bgcolor=\"white\">\n<b>Installed plugins:</b>";
  IMPLEMENT_REFCOUNTING(PluginVisitor);
};

class TracingCallback : public CefEndTracingCallback, public CefRunFileDialogCallback {
 public:
  explicit TracingCallback(CefRefPtr<CefBrowser> browser) : browser_(browser) {}
  void OnFileDialogDismissed(int, const std::vector<CefString>& filePaths) override {
    if (filePaths.empty())
      CefEndTracing(CefString(), nullptr);
    else
      CefEndTracing(filePaths.front(), this);
  }
  void OnEndTracingComplete(const CefString& tracingFile) override {
    NotifyPage(browser_, "File \"" + tracingFile.ToString() + "\" saved successfully.");
  }

 private:
  CefRefPtr<CefBrowser> browser_;
  IMPLEMENT_REFCOUNTING(TracingCallback);
};

class PdfCallback : public CefPdfPrintCallback, public CefRunFileDialogCallback {
 public:
  explicit PdfCallback(CefRefPtr<CefBrowser> browser) : browser_(browser) {}
  void OnFileDialogDismissed(int, const std::vector<CefString>& filePaths) override {
    if (filePaths.empty()) return;
    CefPdfPrintSettings settings;
    settings.header_footer_enabled = 1;
    settings.header_footer_url = browser_->GetMainFrame()->GetURL();
    browser_->GetHost()->PrintToPDF(filePaths.front(), settings, this);
  }
  void OnPdfPrintFinished(const CefString& path, bool ok) override {
    NotifyPage(browser_, "File \"" + path.ToString() + "\" " + (ok ? "saved successfully." : "failed to save."));
  }

 private:
  CefRefPtr<CefBrowser> browser_;
  IMPLEMENT_REFCOUNTING(PdfCallback);
};

// True when the work runs here; otherwise it was posted to the UI thread.
bool OnUiThread(std::function<void()> work) {
  if (CefCurrentlyOn(TID_UI)) return true;
  CefPostTask(TID_UI, CefCreateClosureTask(std::move(work)));
  return false;
}

std::string DownloadPath(const std::string& fileName) {
  MainContext* context = MainContext::Get();
  const std::string path = context ? context->DownloadFilePath(fileName) : std::string();
  return path.empty() ? fileName : path;
}

void ModifyZoom(CefRefPtr<CefBrowser> browser, double delta) {
  if (!OnUiThread([browser, delta] { ModifyZoom(browser, delta); })) return;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  host->SetZoomLevel(host->GetZoomLevel() + delta);
}

void PromptFps(CefRefPtr<CefBrowser> browser) {
  if (!OnUiThread([browser] { PromptFps(browser); })) return;
  ShowPrompt(browser, "FPS", "Enter FPS", std::to_string(browser->GetHost()->GetWindowlessFrameRate()));
}

void PromptDsf(CefRefPtr<CefBrowser> browser) {
  MainMessageLoop* loop = MainMessageLoop::Get();
  if (loop && !loop->CurrentlyOnMainThread()) {
    loop->PostCallback([browser] { PromptDsf(browser); });
    return;
  }
  CefRefPtr<RootWindow> rootWindow = RootWindow::FromBrowser(browser->GetIdentifier());
  std::ostringstream factor;
  factor << (rootWindow ? rootWindow->ScaleFactor() : 1.0f);
  ShowPrompt(browser, "DSF", "Enter Device Scale Factor", factor.str());
}

void BeginTracing(CefRefPtr<CefBrowser> browser) {
  if (!OnUiThread([browser] { BeginTracing(browser); })) return;
  CefBeginTracing(CefString(), nullptr);
}

void EndTracing(CefRefPtr<CefBrowser> browser) {
  if (!OnUiThread([browser] { EndTracing(browser); })) return;
  browser->GetHost()->RunFileDialog(
      static_cast<cef_file_dialog_mode_t>(FILE_DIALOG_SAVE | FILE_DIALOG_OVERWRITEPROMPT_FLAG), CefString(),
      DownloadPath("trace.txt"), {}, 0, new TracingCallback(browser));
}

void PrintToPdf(CefRefPtr<CefBrowser> browser) {
  if (!OnUiThread([browser] { PrintToPdf(browser); })) return;
  browser->GetHost()->RunFileDialog(
      static_cast<cef_file_dialog_mode_t>(FILE_DIALOG_SAVE | FILE_DIALOG_OVERWRITEPROMPT_FLAG), CefString(),
      DownloadPath("output.pdf"), {".pdf"}, 0, new PdfCallback(browser));
}

void SampleRequest(CefRefPtr<CefBrowser> browser) {
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(std::string(kTestOrigin) + "request");
  const std::string data = "arg1=val1&arg2=val2";
  CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
  element->SetToBytes(data.size(), data.data());
  CefRefPtr<CefPostData> postData = CefPostData::Create();
  postData->AddElement(element);
  request->SetPostData(postData);
  request->SetHeaderMap({{"X-My-Header", "My Header Value"}});
  browser->GetMainFrame()->LoadRequest(request);
}

std::string PopupUrl() {
  CefRefPtr<CefCommandLine> commandLine = CefCommandLine::GetGlobalCommandLine();
  if (commandLine && commandLine->HasSwitch("test-popup-url")) return commandLine->GetSwitchValue("test-popup-url");
  return kDefaultPopupUrl;
}

}  // namespace

void RunTestCommand(CefRefPtr<CefBrowser> browser, int commandId) {
  if (!browser) return;
  switch (commandId) {
    case kTestGetSource:
      browser->GetMainFrame()->GetSource(new PageTextVisitor(browser, "Source", std::string(kTestOrigin) + "getsource"));
      break;
    case kTestGetText:
      browser->GetMainFrame()->GetText(new PageTextVisitor(browser, "Text", std::string(kTestOrigin) + "gettext"));
      break;
    case kTestOtherTests:
      browser->GetMainFrame()->LoadURL(std::string(kTestOrigin) + "other_tests");
      break;
    case kTestPluginInfo:
      CefVisitWebPluginInfo(new PluginVisitor(browser));
      break;
    case kTestWindowNew: {
      MainContext* context = MainContext::Get();
      if (RootWindowManager* manager = context ? context->WindowManager() : nullptr)
        manager->OpenRootWindow(true, browser->GetHost()->IsWindowRenderingDisabled(), CefRect(), std::string());
      break;
    }
    case kTestWindowPopup:
      browser->GetMainFrame()->ExecuteJavaScript("window.open(" + JsonStringLiteral(PopupUrl()) + ");", "about:blank", 0);
      break;
    case kTestPrint:
      browser->GetHost()->Print();
      break;
    case kTestRequest:
      SampleRequest(browser);
      break;
    case kTestTracingBegin:
      BeginTracing(browser);
      break;
    case kTestTracingEnd:
      EndTracing(browser);
      break;
    case kTestZoomIn:
      ModifyZoom(browser, 0.5);
      break;
    case kTestZoomOut:
      ModifyZoom(browser, -0.5);
      break;
    case kTestZoomReset:
      browser->GetHost()->SetZoomLevel(0.0);
      break;
    case kTestOsrFps:
      PromptFps(browser);
      break;
    case kTestOsrDsf:
      PromptDsf(browser);
      break;
    case kTestPrintToPdf:
      PrintToPdf(browser);
      break;
    default:
      break;
  }
}

}  // namespace client::test_runner
