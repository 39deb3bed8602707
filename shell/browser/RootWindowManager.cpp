#include "shell/browser/RootWindowManager.h"

#include "app/Log.h"

namespace client {

bool RootWindowManager::OpenRootWindowForPopup(bool, bool, const CefPopupFeatures&, CefWindowInfo&,
                                               CefRefPtr<CefClient>&, CefBrowserSettings&) {
  WriteLog(L"RootWindowManager::OpenRootWindowForPopup: no root windows yet, popup refused", 1);
  return false;
}

bool RootWindowManager::OpenRootWindow(bool, bool, const CefRect&, const std::string&) {
  WriteLog(L"RootWindowManager::OpenRootWindow: no root windows yet, link not opened", 1);
  return false;
}

}  // namespace client
