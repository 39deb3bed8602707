// Draws an off-screen browser with OpenGL 1.1: the engine's BGRA pixels go into one texture
// (whole on a size change or a full-view update, else rectangle by rectangle), a select popup is
// drawn over the view, and the texture is shown on a quad over a gradient. The GL context must be
// current for Initialize, Cleanup, OnPaint and Render.
#pragma once

#include <vector>

#include "platform/cef/CefRenderHandler.h"
#include "platform/cef/CefTypes.h"
#include "shell/browser/OsrRendererSettings.h"

namespace client {

class OsrRenderer {
 public:
  // One upload into the texture: the whole buffer, or the rectangle of it.
  struct Upload {
    bool whole = false;
    CefRect rect;
  };

  explicit OsrRenderer(const OsrRendererSettings& settings) : settings_(settings) {}
  ~OsrRenderer();

  void Initialize();
  void Cleanup();
  void Render();
  void OnPaint(cef_paint_element_type_t type, const CefRenderHandler::RectList& dirtyRects, const void* buffer,
               int width, int height);
  void OnPopupShow(bool show);
  void OnPopupSize(const CefRect& rect);
  void ClearPopupRects();
  void SetSpin(float x, float y);
  void IncrementSpin(float dx, float dy);

  const CefRect& PopupRect() const { return popupRect_; }
  const CefRect& OriginalPopupRect() const { return originalPopupRect_; }
  int ViewWidth() const { return viewWidth_; }
  int ViewHeight() const { return viewHeight_; }
  bool Transparent() const { return settings_.transparent; }
  cef_color_t BackgroundColor() const { return settings_.background_color; }

  // What a view paint uploads.
  static std::vector<Upload> PlanViewUpload(int oldWidth, int oldHeight, int width, int height,
                                            const CefRenderHandler::RectList& dirtyRects);
  // The popup moved to lie inside the view (never at a negative position).
  static CefRect FitIntoView(const CefRect& popup, int viewWidth, int viewHeight);
  // The part of a popup buffer drawn into the view; empty when nothing is.
  static CefRect PopupUploadRect(const CefRect& popup, int bufferWidth, int bufferHeight, int viewWidth, int viewHeight);

 private:
  OsrRendererSettings settings_;
  bool initialized_ = false;
  unsigned textureId_ = 0;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  CefRect popupRect_;
  CefRect originalPopupRect_;
  float spinX_ = 0;
  float spinY_ = 0;
  CefRect updateRect_;
};

}  // namespace client
