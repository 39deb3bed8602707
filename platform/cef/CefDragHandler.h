// Drag callbacks, on the UI thread.
#pragma once

#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"
#include "platform/cef/CefTypes.h"

// Declares what a client's drag handler receives: the dragged content, a mask of operations and,
// for page regions, rectangles flagged as draggable or not. The default bodies accept the drag and
// ignore region changes.
class CefBrowser;

// Each named operation has its own bit, so copy and move together are 1 | 16 = 17. EVERY sets all
// 32 bits, which needs the unsigned underlying type.
enum cef_drag_operations_mask_t : unsigned {
  DRAG_OPERATION_NONE = 0,
  DRAG_OPERATION_COPY = 1,
  DRAG_OPERATION_LINK = 2,
  DRAG_OPERATION_GENERIC = 4,
  DRAG_OPERATION_PRIVATE = 8,
  DRAG_OPERATION_MOVE = 16,
  DRAG_OPERATION_DELETE = 32,
  DRAG_OPERATION_EVERY = 0xFFFFFFFFu,
};

class CefDragData : public virtual CefBaseRefCounted {
 public:
  virtual bool IsLink() = 0;
  virtual bool IsFile() = 0;
  virtual CefString GetLinkURL() = 0;
};

struct CefDraggableRegion {
  CefRect bounds;
  bool draggable = false;
};

class CefDragHandler : public virtual CefBaseRefCounted {
 public:
  // A drag enters the page; true refuses it.
  virtual bool OnDragEnter(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData,
                           cef_drag_operations_mask_t mask) {
    (void)browser, (void)dragData, (void)mask;
    return false;
  }
  // Never called by WebKitGTK, which has no draggable page regions.
  virtual void OnDraggableRegionsChanged(CefRefPtr<CefBrowser> browser,
                                         const std::vector<CefDraggableRegion>& regions) {
    (void)browser, (void)regions;
  }
};
