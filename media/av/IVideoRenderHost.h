// What a video render asks of the window that holds it: the input it does not handle itself.
// Called on the render's own (UI) thread.
#pragma once

#include "platform/win32/wintypes.h"

class VideoRender;

class IVideoRenderHost {
 public:
  virtual ~IVideoRenderHost() = default;
  // A left-button press on the render.
  virtual void OnRenderButtonDown(VideoRender& render) = 0;
  // A left-button double click on the render.
  virtual void OnRenderDoubleClick(VideoRender& render) = 0;
  // WM_HOTKEY registered for the render's window; id is the hot key's id.
  virtual void OnRenderHotKey(VideoRender& render, WPARAM id) = 0;
};
