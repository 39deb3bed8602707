#include "shell/browser/ClientAppBrowser.h"

#include "platform/cef/CefCookieManager.h"

namespace client {

void ClientAppBrowser::OnBeforeCommandLineProcessing(const CefString& processType,
                                                     CefRefPtr<CefCommandLine> commandLine) {
  if (!commandLine) return;
  if (processType.empty() && commandLine->HasSwitch("off-screen-rendering-enabled")) {
    if (!commandLine->HasSwitch("disable-extensions") && !commandLine->HasSwitch("disable-pdf-extension"))
      commandLine->AppendSwitch("disable-surfaces");
    if (!commandLine->HasSwitch("enable-gpu")) {
      commandLine->AppendSwitch("disable-gpu");
      commandLine->AppendSwitch("disable-gpu-compositing");
    }
    commandLine->AppendSwitch("enable-begin-frame-scheduling");
    commandLine->AppendSwitch("enable-system-flash");
  }
  // Kept as the Windows build spells it; the plug-in does not exist here and nothing reads it.
  commandLine->AppendSwitchWithValue("ppapi-flash-path", "plugins\\pepflashplayer32_19_0_0_201.dll");
}

void ClientAppBrowser::OnContextInitialized() {
  CreateDelegates(delegates_);
  if (CefRefPtr<CefCookieManager> manager = CefCookieManager::GetGlobalManager(nullptr))
    manager->SetSupportedSchemes(cookieableSchemes_, nullptr);
  printHandler_ = CreatePrintHandler();
  for (const auto& delegate : delegates_) delegate->OnContextInitialized(this);
}

void ClientAppBrowser::OnBeforeChildProcessLaunch(CefRefPtr<CefCommandLine> commandLine) {
  for (const auto& delegate : delegates_) delegate->OnBeforeChildProcessLaunch(this, commandLine);
}

void ClientAppBrowser::OnRenderProcessThreadCreated(CefRefPtr<CefListValue> extraInfo) {
  for (const auto& delegate : delegates_) delegate->OnRenderProcessThreadCreated(this, extraInfo);
}

}  // namespace client
