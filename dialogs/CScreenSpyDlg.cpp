/*
 * Turns the marked part of the frozen screen into a PNG file and tells the classroom window where
 * it is. A button press reaches OnToolButton; for the second button Confirm makes the folders,
 * picks a name, copies the area, encodes it and sends the path. The tool closes after the press
 * even when Confirm fails.
 */
#include "dialogs/CScreenSpyDlg.h"

#include <memory>
#include <vector>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/win32/Bitmap.h"
#include "platform/win32/GdiplusImage.h"
#include "platform/win32/fileapi.h"
#include "platform/win32/synchapi.h"

namespace {

// Beside the chat picture folder res/QuellanTempImage of the program folder: the screenshots' own.
std::wstring ScreenshotFolder() { return GetProgramFolder().GetString() + std::wstring(L"resQuellanTempImage"); }

// The order matters: OnToolButton takes the button at index 1 as confirm.
std::vector<ToolButtonSpec> SpyButtons() {
  // cancel, confirm: 70 x 31 each, the hover row at y 31 of the strip.
  return {ToolButtonSpec{CScreenSpyDlg::kHoverCancel, 140, 70, 31, 0, 31, 33},
          ToolButtonSpec{CScreenSpyDlg::kHoverConfirm, 70, 70, 31, 70, 31, 33}};
}

// The PNG encoder's class id, as GDI+ programs look it up by MIME type.
bool PngEncoder(CLSID& clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return false;
  // The size is in bytes and also covers the strings behind the records, so it is rounded up to
  // whole records: one byte more than two records gives three. MimeType points into this buffer,
  // which must outlive the loop.
  std::vector<Gdiplus::ImageCodecInfo> encoders((size + sizeof(Gdiplus::ImageCodecInfo) - 1) / sizeof(Gdiplus::ImageCodecInfo));
  if (Gdiplus::GetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i)
    if (encoders[i].MimeType && std::wstring(encoders[i].MimeType) == L"image/png") {
      clsid = encoders[i].Clsid;
      return true;
    }
  return false;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// CreateDirectoryW makes one level only and fails for a folder that is already there; the second
// test turns that failure into success. Confirm therefore makes the outer folder before the
// lesson's.
bool MakeFolder(const std::wstring& path) { return CreateDirectoryW(path.c_str(), nullptr) || Exists(path); }

}  // namespace

CScreenSpyDlg::CScreenSpyDlg() : ScreenToolDlg(kToolbarPicture, SpyButtons(), false) {}

std::wstring CScreenSpyDlg::NextFileName(const std::wstring& folder, unsigned long tick) {
  const std::wstring base = folder + L"/tempimage" + std::to_wstring(tick);
  std::wstring name = base + L".png";
  // With tick 5000 the names tried are tempimage5000.png, tempimage5000_1.png, tempimage5000_2.png
  // and so on.
  for (int n = 1; Exists(name); ++n) name = base + L"_" + std::to_wstring(n) + L".png";
  return name;
}

void CScreenSpyDlg::OnToolButton(size_t index) {
  if (index == 1) Confirm();
  CloseTool();
}

bool CScreenSpyDlg::Confirm() {
  const RECT selection = m_selection.Normalised();
  const std::wstring folder = ScreenshotFolder();
  const std::wstring lesson = folder + L"/" + std::to_wstring(g_userManager.GetLectureId());
  if (!MakeFolder(folder) || !MakeFolder(lesson)) {
    WriteLog((L"CScreenSpyDlg::Confirm: cannot make " + lesson + L", the screenshot is not saved").c_str(), 1);
    return false;
  }
  const std::wstring path = NextFileName(lesson, GetTickCount());
  // The selection is clamped to the screen: a left edge of -5 becomes 0, and a right edge of 1930
  // on a screen 1920 wide becomes 1920.
  HBITMAP picture = CopyBitmapArea(FrozenBackground(), RECT{std::max<LONG>(0, selection.left), std::max<LONG>(0, selection.top),
                                                            std::min<LONG>(VirtualScreen().cx, selection.right),
                                                            std::min<LONG>(VirtualScreen().cy, selection.bottom)});
  bool saved = false;
  if (picture) {
    Gdiplus::Bitmap image(picture, nullptr);
    CLSID png{};
    saved = PngEncoder(png) && image.GetLastStatus() == Gdiplus::Ok && image.Save(path.c_str(), &png) == Gdiplus::Ok;
    DeleteObject(picture);
  }
  // The selection is cleared after a failed write as well, but kept when a folder could not be
  // made.
  m_selection.Clear();
  if (!saved) {
    WriteLog((L"CScreenSpyDlg::Confirm: cannot write " + path).c_str(), 1);
    return false;
  }
  // Synchronous: the window copies the path during the call.
  SendMessageW(g_messageManager.GetMainWindowHandle(), WM_CLASS_SCREENSHOT_READY, reinterpret_cast<WPARAM>(path.c_str()), 0);
  return true;
}
