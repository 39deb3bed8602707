// What the AV wrapper needs of the video view that holds it: its three renders and the browser
// host window that re-lays out the screen view when the shared screen changes size.
#pragma once

#include "media/av/IVideoRender.h"
#include "platform/win32/wintypes.h"

class IVideoViews {
 public:
  virtual ~IVideoViews() = default;
  virtual IVideoRender* OwnCameraRender() = 0;
  virtual IVideoRender* RemoteCameraRender() = 0;
  virtual IVideoRender* ScreenRender() = 0;
  // CCefChildDlg; may be null.
  virtual HWND BrowserHostWindow() = 0;
};
