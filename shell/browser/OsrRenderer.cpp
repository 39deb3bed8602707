#include "shell/browser/OsrRenderer.h"

#include <GL/gl.h>

#include <algorithm>

namespace client {

OsrRenderer::~OsrRenderer() { Cleanup(); }

void OsrRenderer::Initialize() {
  if (initialized_) return;
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  const cef_color_t c = settings_.background_color;
  glClearColor(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f, 1.0f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  textureId_ = texture;
  glBindTexture(GL_TEXTURE_2D, textureId_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  initialized_ = true;
}

void OsrRenderer::Cleanup() {
  if (textureId_ != 0) {
    GLuint texture = textureId_;
    glDeleteTextures(1, &texture);
    textureId_ = 0;
  }
  initialized_ = false;
}

std::vector<OsrRenderer::Upload> OsrRenderer::PlanViewUpload(int oldWidth, int oldHeight, int width, int height,
                                                             const CefRenderHandler::RectList& dirtyRects) {
  const bool fullView = dirtyRects.size() == 1 && dirtyRects[0].x == 0 && dirtyRects[0].y == 0 &&
                        dirtyRects[0].width == width && dirtyRects[0].height == height;
  if (oldWidth != width || oldHeight != height || fullView) return {Upload{true, CefRect(0, 0, width, height)}};
  std::vector<Upload> uploads;
  for (const CefRect& rect : dirtyRects) uploads.push_back(Upload{false, rect});
  return uploads;
}

CefRect OsrRenderer::FitIntoView(const CefRect& popup, int viewWidth, int viewHeight) {
  CefRect rect = popup;
  if (rect.x < 0) rect.x = 0;
  if (rect.y < 0) rect.y = 0;
  if (rect.x + rect.width > viewWidth) rect.x = viewWidth - rect.width;
  if (rect.y + rect.height > viewHeight) rect.y = viewHeight - rect.height;
  if (rect.x < 0) rect.x = 0;
  if (rect.y < 0) rect.y = 0;
  return rect;
}

CefRect OsrRenderer::PopupUploadRect(const CefRect& popup, int bufferWidth, int bufferHeight, int viewWidth,
                                     int viewHeight) {
  if (popup.width <= 0 || popup.height <= 0) return CefRect();
  int w = bufferWidth, h = bufferHeight;
  if (popup.x + w > viewWidth) w = viewWidth - popup.x;
  if (popup.y + h > viewHeight) h = viewHeight - popup.y;
  if (w <= 0 || h <= 0) return CefRect();
  return CefRect(popup.x, popup.y, w, h);
}

void OsrRenderer::OnPaint(cef_paint_element_type_t type, const CefRenderHandler::RectList& dirtyRects,
                          const void* buffer, int width, int height) {
  if (!initialized_) Initialize();
  if (settings_.transparent) glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, textureId_);
  if (type == PET_VIEW) {
    const int oldWidth = viewWidth_, oldHeight = viewHeight_;
    viewWidth_ = width;
    viewHeight_ = height;
    if (settings_.show_update_rect && !dirtyRects.empty()) updateRect_ = dirtyRects[0];
    glPixelStorei(GL_UNPACK_ROW_LENGTH, viewWidth_);
    for (const Upload& upload : PlanViewUpload(oldWidth, oldHeight, width, height, dirtyRects)) {
      if (upload.whole) {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, viewWidth_, viewHeight_, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, buffer);
      } else {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, upload.rect.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, upload.rect.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, upload.rect.x, upload.rect.y, upload.rect.width, upload.rect.height, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, buffer);
      }
    }
  } else if (type == PET_POPUP) {
    // A popup painted before the view has no texture to go into.
    const CefRect part = viewWidth_ > 0 && viewHeight_ > 0
                             ? PopupUploadRect(popupRect_, width, height, viewWidth_, viewHeight_)
                             : CefRect();
    if (part.width > 0 && part.height > 0) {
      glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
      glTexSubImage2D(GL_TEXTURE_2D, 0, part.x, part.y, part.width, part.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      buffer);
    }
  }
  glDisable(GL_TEXTURE_2D);
  if (settings_.transparent) glDisable(GL_BLEND);
}

void OsrRenderer::Render() {
  if (viewWidth_ == 0 || viewHeight_ == 0) return;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, viewWidth_, viewHeight_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();

  // The background gradient, red at the bottom to blue at the top.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glBegin(GL_QUADS);
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  glVertex2f(-1.0f, -1.0f);
  glVertex2f(1.0f, -1.0f);
  glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
  glVertex2f(1.0f, 1.0f);
  glVertex2f(-1.0f, 1.0f);
  glEnd();
  glPopAttrib();

  if (spinX_ != 0) glRotatef(-spinX_, 1.0f, 0.0f, 0.0f);
  if (spinY_ != 0) glRotatef(-spinY_, 0.0f, 1.0f, 0.0f);
  if (settings_.transparent) {
    // The texture holds premultiplied alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, textureId_);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  static const float kVertices[] = {0, 1, -1, -1, 0, 1, 1, 1, -1, 0, 1, 0, 1, 1, 0, 0, 0, -1, 1, 0};
  glInterleavedArrays(GL_T2F_V3F, 0, kVertices);
  glDrawArrays(GL_QUADS, 0, 4);
  glDisable(GL_TEXTURE_2D);
  if (settings_.transparent) glDisable(GL_BLEND);

  if (settings_.show_update_rect && updateRect_.width > 0 && updateRect_.height > 0) {
    const int left = updateRect_.x, right = updateRect_.x + updateRect_.width;
    const int top = updateRect_.y, bottom = updateRect_.y + updateRect_.height;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewWidth_, viewHeight_, 0, 0, 1);
    glLineWidth(1);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2i(left + 1, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom - 1);
    glVertex2i(left + 1, bottom - 1);
    glVertex2i(left + 1, top);
    glEnd();
    glPopMatrix();
    glPopAttrib();
  }
}

void OsrRenderer::OnPopupShow(bool show) {
  if (!show) ClearPopupRects();
}

void OsrRenderer::OnPopupSize(const CefRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  originalPopupRect_ = rect;
  popupRect_ = FitIntoView(rect, viewWidth_, viewHeight_);
}

void OsrRenderer::ClearPopupRects() {
  popupRect_ = CefRect();
  originalPopupRect_ = CefRect();
}

void OsrRenderer::SetSpin(float x, float y) {
  spinX_ = x;
  spinY_ = y;
}

void OsrRenderer::IncrementSpin(float dx, float dy) {
  spinX_ -= dx;
  spinY_ -= dy;
}

}  // namespace client
