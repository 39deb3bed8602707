// What the chat screenshot tool and the screen-region picker share: a borderless overlay over the
// whole virtual screen (the X root) with the pointer and keyboard grabbed, showing a picture of the
// screen frozen when the object was built; a selection dragged out, resized and moved with its
// handles, dimmed around, framed, labelled with its size and given a toolbar of picture buttons.
// Closing posts the cancel command; the window only hides, the object stays until its owner
// deletes it. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "dialogs/CPngImage2.h"
#include "dialogs/ScreenSelection.h"
#include "dialogs/ScreenToolLayout.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/DialogEx.h"

class ScreenToolDlg : public CDialogEx {
 public:
  static constexpr UINT kTemplate = 102;
  static constexpr int kShadePicture = 137;
  static constexpr int kHandlePicture = 136;
  static constexpr int kCursor = 129;

  ~ScreenToolDlg() override;

  // Opens the tool modeless; FALSE (logged) when the screen could not be captured.
  BOOL Create(UINT templateId, HWND parent);

  // A copy of rect (screen pixels, clamped to the virtual screen): from the screen itself, or with
  // toClipboard from the frozen picture, put on the clipboard as CF_BITMAP (null returned then,
  // the clipboard owns it). Null for an empty rectangle or when nothing could be copied.
  HBITMAP CaptureRegion(const RECT& rect, bool toClipboard);

  const ScreenSelection& Selection() const { return m_selection; }
  int Hover() const { return m_hover; }
  SIZE VirtualScreen() const { return m_screen; }
  HBITMAP FrozenBackground() const { return m_background; }
  const std::vector<PlacedButton>& ButtonPlaces() const { return m_buttons; }

 protected:
  // toolbarPicture: the strip of button pictures; buttons: in the order OnToolButton numbers them.
  ScreenToolDlg(int toolbarPicture, std::vector<ToolButtonSpec> buttons, bool logDisplays);
  // A press on button index (of the constructor's list) with a selection.
  virtual void OnToolButton(size_t index) = 0;
  // Ends the tool: WM_CLOSE, which becomes the posted cancel command.
  void CloseTool();

  BOOL OnInitDialog() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  ScreenSelection m_selection;

 private:
  void MeasureScreen(bool logDisplays);
  void Paint();
  void Compose(HDC dc);
  void Shade(HDC dc, const RECT& area);
  void DrawLabel(HDC dc, const RECT& selection);
  void DrawButtons(HDC dc, const RECT& selection);
  int MonitorBottomOf(const RECT& selection) const;
  int HoverAt(POINT pt) const;
  void Redraw();

  void OnLeftDown(POINT pt);
  void OnMouseMove(POINT pt);
  void OnLeftUp(POINT pt);
  void OnDoubleClick(POINT pt);

  int m_toolbarPicture;
  std::vector<ToolButtonSpec> m_buttonSpecs;
  CPngImage2 m_shade;
  CPngImage2 m_handle;
  CPngImage2 m_toolbar;
  SIZE m_screen{0, 0};
  HBITMAP m_background = nullptr;
  HBITMAP m_canvas = nullptr;  // the composition, copied to the window in one piece
  std::vector<PlacedButton> m_buttons;
  int m_hover = 0;
  std::array<HCURSOR, 10> m_handleCursors{};  // by hit area, 1-9
  HCURSOR m_cursor = nullptr;
  CPaintManagerUI m_fonts;  // the label's font
};
