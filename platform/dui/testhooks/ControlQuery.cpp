#include "platform/dui/testhooks/ControlQuery.h"

#include <cstdio>
#include <vector>

#include "platform/dui/CControlUI.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/stringapiset.h"
#include "platform/win32/winuser.h"

namespace dui::testhooks {
namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

CControlUI* CollectNamed(CControlUI* control, LPVOID data) {
  auto* search = static_cast<std::pair<std::wstring, std::vector<CControlUI*>>*>(data);
  if (control->GetName().str() == search->first) search->second.push_back(control);
  return nullptr;
}

std::string Describe(const std::wstring& windowClass, CControlUI* control) {
  const HWND hwnd = control->GetManager()->GetPaintWindow();
  const RECT& rc = control->GetPos();
  POINT origin{rc.left, rc.top};
  ClientToScreen(hwnd, &origin);
  const bool visible = IsWindowVisible(hwnd) && control->IsVisible();
  std::string out = "{\"window\":" + JsonString(Utf8(windowClass));
  out += ",\"name\":" + JsonString(Utf8(control->GetName().str()));
  out += ",\"x\":" + std::to_string(origin.x) + ",\"y\":" + std::to_string(origin.y);
  out += ",\"w\":" + std::to_string(rc.right - rc.left) + ",\"h\":" + std::to_string(rc.bottom - rc.top);
  out += ",\"text\":" + JsonString(Utf8(control->GetText().str()));
  out += std::string(",\"visible\":") + (visible ? "true" : "false");
  out += std::string(",\"enabled\":") + (control->IsEnabled() ? "true" : "false") + "}";
  return out;
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

}  // namespace

std::string ControlQuery::Answer(const std::string& request) {
  std::wstring wantedClass;
  std::wstring name = Wide(request);
  if (const auto slash = name.find(L'/'); slash != std::wstring::npos) {
    wantedClass = name.substr(0, slash);
    name = name.substr(slash + 1);
  }
  std::string out = "[";
  for (CPaintManagerUI* manager : CPaintManagerUI::GetPaintManagers()) {
    const HWND hwnd = manager->GetPaintWindow();
    if (!hwnd || !IsWindow(hwnd) || !manager->GetRoot()) continue;
    wchar_t className[256] = {};
    GetClassNameW(hwnd, className, 256);
    if (!wantedClass.empty() && wantedClass != className) continue;
    std::pair<std::wstring, std::vector<CControlUI*>> search{name, {}};
    manager->GetRoot()->FindControl(CollectNamed, &search, UIFIND_ALL);
    for (CControlUI* control : search.second) {
      if (out.size() > 1) out += ',';
      out += Describe(className, control);
    }
  }
  return out + "]";
}

}  // namespace dui::testhooks
