#include "dialogs/ScreenShareDlg.h"

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"

namespace {

enum Button : size_t { kCancel, kFullScreen, kStart };

std::vector<ToolButtonSpec> ShareButtons() {
  // The strip: cancel 52 wide from x 0, full screen 106 from x 53, start 140 from x 159; the hover
  // row at y 32. Moved inside the selection, cancel and full screen end at top + 33, start at + 34.
  return {ToolButtonSpec{ScreenShareDlg::kHoverCancel, 298, 52, 32, 0, 32, 33},
          ToolButtonSpec{ScreenShareDlg::kHoverFullScreen, 246, 106, 32, 53, 32, 33},
          ToolButtonSpec{ScreenShareDlg::kHoverStart, 140, 140, 32, 159, 32, 34}};
}

}  // namespace

ScreenShareDlg::ScreenShareDlg() : ScreenToolDlg(kToolbarPicture, ShareButtons(), true) {}

void ScreenShareDlg::OnToolButton(size_t index) {
  const HWND classroom = g_messageManager.GetMainWindowHandle();
  if (index == kCancel) {
    CloseTool();
  } else if (index == kFullScreen) {
    CloseTool();
    g_shareRect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SendMessageW(classroom, WM_CLASS_BEGIN_SCREEN_SHARE, 1, 0);
    CloseTool();
  } else if (index == kStart) {
    g_shareRect = ScreenToolLayout::ShareRegion(m_selection.Normalised(), VirtualScreen());
    SendMessageW(classroom, WM_CLASS_BEGIN_SCREEN_SHARE, 0, 0);
    CloseTool();
  }
}
