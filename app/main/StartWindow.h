// Stand-in for the classroom window until that window exists: one top-level window titled by the
// role, whose client area is the page browser on the role's login page. Destroying it ends the
// message loop, as closing the classroom window does.
#pragma once

#include <string>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/dui/CWindowWnd.h"

class StartWindow : public CWindowWnd {
 public:
  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 700;

  StartWindow() = default;
  ~StartWindow() override = default;

  // Reads config\config.ini, creates the window centred and shown, and opens its page; null when
  // the window could not be created. A window without a display gets no browser.
  HWND Open();

  // "Vantory-学生端" for the student (3), "Vantory-老师端" for every other role.
  static const wchar_t* TitleFor(int role);
  // The role's page base URL (student 3, else teacher) + "/main/toLogin".
  static std::wstring LoginPageUrl(int role);

 protected:
  LPCTSTR GetWindowClassName() const override { return L"VekoStartWindow"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateBrowser(const std::wstring& url);
  // The browser window covers the client area.
  void FitBrowser();

  CefRefPtr<CefBrowser> browser_;
};
