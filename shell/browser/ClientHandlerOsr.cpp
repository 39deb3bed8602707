#include "shell/browser/ClientHandlerOsr.h"

#include "platform/cef/CefTask.h"

namespace client {

void ClientHandlerOsr::ReleaseOsrDelegate() {
  if (CefCurrentlyOn(TID_UI)) {
    osr_delegate_ = nullptr;
    return;
  }
  CefRefPtr<ClientHandlerOsr> self = this;
  CefPostTask(TID_UI, CefCreateClosureTask([self] { self->ReleaseOsrDelegate(); }));
}

void ClientHandlerOsr::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  if (osr_delegate_) osr_delegate_->OnAfterCreated(browser);
  ClientHandler::OnAfterCreated(browser);
}

void ClientHandlerOsr::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  if (osr_delegate_) osr_delegate_->OnBeforeClose(browser);
  ClientHandler::OnBeforeClose(browser);
}

bool ClientHandlerOsr::GetRootScreenRect(CefRefPtr<CefBrowser> browser, CefRect& rect) {
  return osr_delegate_ && osr_delegate_->GetRootScreenRect(browser, rect);
}

bool ClientHandlerOsr::GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) {
  return osr_delegate_ && osr_delegate_->GetViewRect(browser, rect);
}

bool ClientHandlerOsr::GetScreenPoint(CefRefPtr<CefBrowser> browser, int viewX, int viewY, int& screenX, int& screenY) {
  return osr_delegate_ && osr_delegate_->GetScreenPoint(browser, viewX, viewY, screenX, screenY);
}

bool ClientHandlerOsr::GetScreenInfo(CefRefPtr<CefBrowser> browser, CefScreenInfo& screenInfo) {
  return osr_delegate_ && osr_delegate_->GetScreenInfo(browser, screenInfo);
}

void ClientHandlerOsr::OnPopupShow(CefRefPtr<CefBrowser> browser, bool show) {
  if (osr_delegate_) osr_delegate_->OnPopupShow(browser, show);
}

void ClientHandlerOsr::OnPopupSize(CefRefPtr<CefBrowser> browser, const CefRect& rect) {
  if (osr_delegate_) osr_delegate_->OnPopupSize(browser, rect);
}

void ClientHandlerOsr::OnPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type,
                               const RectList& dirtyRects, const void* buffer, int width, int height) {
  if (osr_delegate_) osr_delegate_->OnPaint(browser, type, dirtyRects, buffer, width, height);
}

void ClientHandlerOsr::OnCursorChange(CefRefPtr<CefBrowser> browser, CefCursorHandle cursor, cef_cursor_type_t type,
                                      const CefCursorInfo& customCursorInfo) {
  if (osr_delegate_) osr_delegate_->OnCursorChange(browser, cursor, type, customCursorInfo);
}

bool ClientHandlerOsr::StartDragging(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData,
                                     cef_drag_operations_mask_t allowedOps, int x, int y) {
  return osr_delegate_ && osr_delegate_->StartDragging(browser, dragData, allowedOps, x, y);
}

void ClientHandlerOsr::UpdateDragCursor(CefRefPtr<CefBrowser> browser, cef_drag_operations_mask_t operation) {
  if (osr_delegate_) osr_delegate_->UpdateDragCursor(browser, operation);
}

}  // namespace client
