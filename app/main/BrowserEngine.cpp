/*
 * Takes the browser engine through its life in a fixed order. ExecuteProcess comes first and
 * stores the arguments, command line and application object that Initialize later hands to the
 * main context. Shutdown takes the engine down again before the objects created by Initialize are
 * freed.
 */
#include "app/main/BrowserEngine.h"

#include "platform/cef/CefSettings.h"
#include "shell/browser/ClientApp.h"
#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/ClientAppOther.h"
#include "shell/browser/MainContextImpl.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"
#include "shell/browser/TestRunner.h"

namespace {

CefRefPtr<CefApp> CreateApplication(CefRefPtr<CefCommandLine> commandLine) {
  switch (client::ClientApp::ClassifyProcess(commandLine)) {
    case client::ClientApp::BrowserProcess:
      return new client::ClientAppBrowser();
    case client::ClientApp::OtherProcess:
      return new client::ClientAppOther();
    default:
      // The renderer side lives in the web-process extension, never in this program.
      return nullptr;
  }
}

}  // namespace

BrowserEngine::BrowserEngine() = default;
BrowserEngine::~BrowserEngine() = default;

int BrowserEngine::ExecuteProcess(int argc, char** argv, HINSTANCE instance) {
  CefEnableHighDPISupport();
  m_mainArgs = CefMainArgs(instance);
  m_commandLine = CefCommandLine::CreateCommandLine();
  m_commandLine->InitFromArgv(argc, argv);
  m_application = CreateApplication(m_commandLine);
  return CefExecuteProcess(m_mainArgs, m_application, nullptr);
}

void BrowserEngine::Initialize() {
  m_context = std::make_unique<client::MainContextImpl>(m_commandLine, true);
  CefSettings settings;
  settings.no_sandbox = true;
  // Runs before the loop flag is set, so the assignment below has the last word on that field.
  m_context->FillEngineSettings(settings);
  // Always the multi-threaded loop object; the DirectUI loop is what runs.
  settings.multi_threaded_message_loop = true;
  m_messageLoop = std::make_unique<client::MainMessageLoopMultithreadedWin>();
  if (m_context->Initialize(m_mainArgs, settings, m_application, nullptr)) client::test_runner::RegisterTestSchemes();
}

void BrowserEngine::Shutdown() {
  // Without a context, because Initialize never ran or Shutdown already did, there is nothing to
  // do.
  if (!m_context) return;
  // The engine stops while its loop object and context still exist.
  m_context->Shutdown();
  m_messageLoop.reset();
  m_context.reset();
}
