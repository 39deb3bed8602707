// Drag and drop of files onto a window (RegisterDragDrop, RevokeDragDrop): a window registers a
// drop target; files the user drops from the desktop reach its Drop with their absolute paths and
// the screen point. Only local files travel (the desktop's file:// URIs).
#pragma once

#include <string>
#include <vector>

#include "platform/win32/combaseapi.h"

constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;

struct IDropTarget : IUnknown {
  // *effect: DROPEFFECT_COPY when the target took the files.
  virtual HRESULT Drop(const std::vector<std::wstring>& files, POINT screenPoint, DWORD* effect) = 0;

 protected:
  ~IDropTarget() = default;
};

inline constexpr IID IID_IDropTarget{0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);

// The window keeps a reference to target until RevokeDragDrop.
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);

// For the desktop backend, on the window's thread: hands dropped files to the window's target.
// False when the window has none or the target refused them.
bool DeliverFileDrop(HWND window, const std::vector<std::wstring>& files, POINT screenPoint);
