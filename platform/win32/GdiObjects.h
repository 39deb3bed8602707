// Fonts and brushes: CreateFontW describes a font the controls draw their text with (a pango
// font); CreateSolidBrush a colour. DeleteObject frees them.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD FF_DONTCARE = 0;

// height < 0: the character height in pixels; > 0: the cell height; 0: the default size.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName);
HBRUSH CreateSolidBrush(COLORREF color);

namespace GdiObjects {

struct FontInfo {
  std::wstring face;
  int pixelHeight = 0;  // of the characters; 0: the default
  int weight = FW_NORMAL;
  bool italic = false;
};

// False for a handle that is not a live font.
bool FontOf(HFONT font, FontInfo& info);
bool BrushColorOf(HBRUSH brush, COLORREF& color);
// Inside the layer: DeleteObject for fonts and brushes; false for anything else.
bool DeleteFontOrBrush(HGDIOBJ object);

}  // namespace GdiObjects
