#include "shell/browser/ClientApp.h"

#include "shell/browser/ClientSchemeRegistration.h"

namespace client {

ClientApp::ProcessType ClientApp::ClassifyProcess(CefRefPtr<CefCommandLine> commandLine) {
  if (!commandLine || !commandLine->HasSwitch("type")) return BrowserProcess;
  if (commandLine->GetSwitchValue("type").ToString() == "renderer") return RendererProcess;
  return OtherProcess;
}

void ClientApp::OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) {
  scheme_test::AddClientScheme(registrar);
}

}  // namespace client
