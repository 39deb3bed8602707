// Painting callbacks of a windowless browser, on the UI thread. WebKitGTK draws every view itself,
// so the layer asks only for the view rectangle (to size the off-screen view) and hands over the
// view's pixels after each change.
#pragma once

#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefDragHandler.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefTypes.h"

class CefBrowser;

struct CefScreenInfo {
  float device_scale_factor = 1.0f;
  int depth = 24;
  int depth_per_component = 8;
  bool is_monochrome = false;
  CefRect rect;
  CefRect available_rect;
};

struct CefCursorInfo {
  int hotspot_x = 0;
  int hotspot_y = 0;
  float image_scale_factor = 1.0f;
  void* buffer = nullptr;
  int width = 0;
  int height = 0;
};

enum cef_paint_element_type_t { PET_VIEW = 0, PET_POPUP };
enum cef_cursor_type_t { CT_POINTER = 0, CT_CROSS, CT_HAND, CT_IBEAM, CT_WAIT, CT_HELP, CT_CUSTOM = 43 };
using CefCursorHandle = void*;

class CefRenderHandler : public virtual CefBaseRefCounted {
 public:
  using RectList = std::vector<CefRect>;

  virtual bool GetRootScreenRect(CefRefPtr<CefBrowser> browser, CefRect& rect) { (void)browser, (void)rect; return false; }
  virtual bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) = 0;
  virtual bool GetScreenPoint(CefRefPtr<CefBrowser> browser, int viewX, int viewY, int& screenX, int& screenY) {
    (void)browser, (void)viewX, (void)viewY, (void)screenX, (void)screenY;
    return false;
  }
  virtual bool GetScreenInfo(CefRefPtr<CefBrowser> browser, CefScreenInfo& screenInfo) {
    (void)browser, (void)screenInfo;
    return false;
  }
  virtual void OnPopupShow(CefRefPtr<CefBrowser> browser, bool show) { (void)browser, (void)show; }
  virtual void OnPopupSize(CefRefPtr<CefBrowser> browser, const CefRect& rect) { (void)browser, (void)rect; }
  // BGRA pixels, width * 4 bytes a row.
  virtual void OnPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type, const RectList& dirtyRects,
                       const void* buffer, int width, int height) = 0;
  virtual void OnCursorChange(CefRefPtr<CefBrowser> browser, CefCursorHandle cursor, cef_cursor_type_t type,
                              const CefCursorInfo& customCursorInfo) {
    (void)browser, (void)cursor, (void)type, (void)customCursorInfo;
  }
  virtual bool StartDragging(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData,
                             cef_drag_operations_mask_t allowedOps, int x, int y) {
    (void)browser, (void)dragData, (void)allowedOps, (void)x, (void)y;
    return false;
  }
  virtual void UpdateDragCursor(CefRefPtr<CefBrowser> browser, cef_drag_operations_mask_t operation) {
    (void)browser, (void)operation;
  }
  virtual void OnScrollOffsetChanged(CefRefPtr<CefBrowser> browser, double x, double y) {
    (void)browser, (void)x, (void)y;
  }
};
