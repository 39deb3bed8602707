// Drawing with cairo and pango: colours, gradients, borders, the image syntax, text.
#pragma once

#include <vector>

#include "platform/dui/TImageInfo.h"
#include "platform/dui/UIDefine.h"

class CPaintManagerUI;

class CRenderEngine {
 public:
  // Decodes PNG/JPEG/GIF/BMP bytes; mask is a colour made transparent (0 = none). Caller frees with FreeImage.
  static TImageInfo* LoadImage(const std::vector<unsigned char>& bytes, DWORD mask = 0);
  static void FreeImage(TImageInfo* image);

  static void DrawColor(cairo_t* cr, const RECT& rc, DWORD color);
  static void DrawGradient(cairo_t* cr, const RECT& rc, DWORD color1, DWORD color2, bool vertical);
  static void DrawRect(cairo_t* cr, const RECT& rc, int size, DWORD color);
  static void DrawRoundRect(cairo_t* cr, const RECT& rc, int size, int width, int height, DWORD color);
  static void ClipRoundRect(cairo_t* cr, const RECT& rc, int width, int height);
  static void DrawLine(cairo_t* cr, const RECT& rc, int size, DWORD color);

  // The image syntax: "name.png" or "file='a.png' source='l,t,r,b' dest='l,t,r,b' corner='l,t,r,b'
  // mask='#FFFF00FF' fade='200' hole='false'". dest is relative to rcItem.
  static bool DrawImageString(cairo_t* cr, CPaintManagerUI* pm, const RECT& rcItem, const RECT& rcPaint,
                              LPCTSTR image, LPCTSTR modify = nullptr);
  static void DrawImage(cairo_t* cr, const TImageInfo& image, const RECT& rcDest, const RECT& rcSource,
                        const RECT& rcCorner, BYTE fade, bool hole);

  // Text with DT_* style (alignment, single line or word break, end ellipsis); html turns on <b>, <i>,
  // <u> and <c #AARRGGBB> markup. DT_CALCRECT measures into rc instead of drawing.
  static void DrawText(cairo_t* cr, CPaintManagerUI* pm, RECT& rc, LPCTSTR text, DWORD color, int font, UINT style,
                       bool html = false);
  static SIZE GetTextSize(CPaintManagerUI* pm, LPCTSTR text, int font, UINT style, int maxWidth = -1,
                          bool html = false);

  static void SetSourceColor(cairo_t* cr, DWORD argb);
  // The colour through the paint manager's HSL adjustment (unchanged while it is off).
  static DWORD AdjustColor(DWORD argb);
  static DWORD AdjustColor(DWORD argb, short H, short S, short L);
};
