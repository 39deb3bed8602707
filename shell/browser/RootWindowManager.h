// Owner of the root windows of the browser process. For now it keeps the rule it was made with
// and answers the handlers' requests for windows by refusing them; the root windows themselves
// come with their own work.
#pragma once

#include <string>

#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefLifeSpanHandler.h"
#include "platform/cef/CefTypes.h"
#include "platform/cef/CefWindowInfo.h"

namespace client {

class RootWindowManager {
 public:
  explicit RootWindowManager(bool terminateWhenAllWindowsClosed)
      : terminateWhenAllWindowsClosed_(terminateWhenAllWindowsClosed) {}

  bool TerminateWhenAllWindowsClosed() const { return terminateWhenAllWindowsClosed_; }

  // A popup of a page: fills its window information, client and settings; false when no window
  // was made (the popup is then refused).
  bool OpenRootWindowForPopup(bool withControls, bool withOsr, const CefPopupFeatures& popupFeatures,
                              CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client, CefBrowserSettings& settings);
  // A window of its own for a URL (a link sent to a new window); false when none was made.
  bool OpenRootWindow(bool withControls, bool withOsr, const CefRect& bounds, const std::string& url);

 private:
  const bool terminateWhenAllWindowsClosed_;
};

}  // namespace client
