#include "shell/browser/MainMessageLoopMultithreadedWin.h"

#include <cstdlib>

#include "app/Log.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/libloaderapi.h"
#include "shell/browser/UtilWin.h"

namespace client {

namespace {
constexpr wchar_t kWindowClass[] = L"Client_MessageWindow";
constexpr wchar_t kTaskMessageName[] = L"Client_CustomTask";
}  // namespace

// The message window exists from the start: the main thread runs the DirectUI loop, never Run,
// and tasks that waited for Run would never execute (popups would stay hidden, window moves
// asked by a page would be answered and not done).
MainMessageLoopMultithreadedWin::MainMessageLoopMultithreadedWin()
    : ownerThreadId_(CefCurrentPlatformThreadId()), taskMessageId_(RegisterWindowMessageW(kTaskMessageName)) {
  std::lock_guard<std::mutex> guard(lock_);
  messageWindow_ = CreateMessageWindow();
  if (!messageWindow_) {
    WriteLog(L"Check failed: message_hwnd_. ", 1);
    std::abort();
  }
  StoreWindowUserData(messageWindow_, this);
}

// Tasks still on their way are released unrun: a destroyed window drops its messages, so they
// are taken off the queue here first.
MainMessageLoopMultithreadedWin::~MainMessageLoopMultithreadedWin() {
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock_);
    window = messageWindow_;
    messageWindow_ = nullptr;
  }
  MSG msg;
  while (PeekMessageW(&msg, window, taskMessageId_, taskMessageId_, PM_REMOVE))
    reinterpret_cast<CefTask*>(msg.wParam)->Release();
  StoreWindowUserData(window, nullptr);
  DestroyWindow(window);
}

int MainMessageLoopMultithreadedWin::Run() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    while (!queuedTasks_.empty()) {
      CefRefPtr<CefTask> task = queuedTasks_.front();
      queuedTasks_.pop_front();
      PostTaskInternal(task.get());
    }
  }
  running_ = true;
  // The Windows build also translated the accelerators of resource 109; this program has none.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    if (currentDialog_ && IsDialogMessageW(currentDialog_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  running_ = false;
  return static_cast<int>(msg.wParam);
}

// The quit message would end whatever loop the main thread runs, the classroom's included: only
// a running Run is ended.
void MainMessageLoopMultithreadedWin::Quit() {
  if (!running_) {
    WriteLog(L"MainMessageLoop::Quit: the loop does not run, nothing to end", 1);
    return;
  }
  PostCallback([this] {
    if (running_) PostQuitMessage(0);
  });
}

void MainMessageLoopMultithreadedWin::PostTask(CefRefPtr<CefTask> task) {
  if (!task) return;
  std::lock_guard<std::mutex> guard(lock_);
  if (!messageWindow_) {
    queuedTasks_.push_back(task);
    return;
  }
  PostTaskInternal(task.get());
}

// The engine's UI thread shares the main thread here; engine work still counts as another thread,
// so what the shell defers from engine callbacks runs after them, as with a separate UI thread.
bool MainMessageLoopMultithreadedWin::RunsTasksOnCurrentThread() const {
  return CefCurrentPlatformThreadId() == ownerThreadId_ && !CefEngineWorkScope::Active();
}

size_t MainMessageLoopMultithreadedWin::QueuedTaskCount() {
  std::lock_guard<std::mutex> guard(lock_);
  return queuedTasks_.size();
}

// The message carries one reference, dropped by the window procedure after the task ran.
void MainMessageLoopMultithreadedWin::PostTaskInternal(CefTask* task) {
  task->AddRef();
  if (!PostMessageW(messageWindow_, taskMessageId_, reinterpret_cast<WPARAM>(task), 0)) {
    task->Release();
    WriteLog(L"MainMessageLoop::PostTask: the task could not be posted and is dropped", 1);
  }
}

HWND MainMessageLoopMultithreadedWin::CreateMessageWindow() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc;
  wc.lpfnWndProc = CALLBACK_WndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, kWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
}

LRESULT MainMessageLoopMultithreadedWin::CALLBACK_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = GetUserDataPtr<MainMessageLoopMultithreadedWin*>(hwnd);
  if (self && message == self->taskMessageId_) {
    auto* task = reinterpret_cast<CefTask*>(wParam);
    task->Execute();
    task->Release();
    return 0;
  }
  if (message == WM_DESTROY) StoreWindowUserData(hwnd, nullptr);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace client
