// The classroom popup frame on screen: Esc and the system close request, the blocking pattern,
// the raise of the classroom window, and real typing into an edit.
#include "tests/display/DisplayTestSupport.h"

#include "dialogs/ClassConfirmationWnd.h"
#include "dialogs/ClassPopupWnd.h"

using namespace displaytest;

namespace {

// The base of the popups here. The two classes below differ from it only in the message body they
// use.
class PlainPopup : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"TEST_PLAIN_POPUP"; }
  CDuiString GetSkinFile() override { return L"TipDlg.xml"; }
};

class NoClosePopup : public PlainPopup {
 public:
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseHandleMessage(uMsg, wParam, lParam);
  }
};

class NoCloseRaisePopup : public PlainPopup {
 public:
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
  }
};

// A skinned window of the toolkit's defaults (Esc closes it), with one edit.
class EditWindow : public WindowImplBase {
 public:
  // The cast is unchecked: it relies on the skin below giving the name "ed" to an Edit.
  CEditUI* Edit() { return static_cast<CEditUI*>(m_PaintManager.FindControl(L"ed")); }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"TEST_EDIT_WINDOW"; }
  CDuiString GetSkinFolder() override { return CPaintManagerUI::GetInstancePath(); }
  // Returns the XML itself in place of a file name. The insets leave the edit x 10 to 290 and y 20
  // to 60 of the 300 by 80 window, and the tests' clicks depend on that.
  CDuiString GetSkinFile() override {
    return L"<Window size=\"300,80\"><Font id=\"0\" name=\"WenQuanYi Micro Hei\" size=\"14\" default=\"true\"/>"
           L"<VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,20,10,20\">"
           L"<Edit name=\"ed\" bordersize=\"1\" bordercolor=\"#FF808080\"/></VerticalLayout></Window>";
  }
};

// A skinned window with a caption strip and a size box, as the classroom window has.
class FramedWindow : public WindowImplBase {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"TEST_FRAMED_WINDOW"; }
  CDuiString GetSkinFolder() override { return CPaintManagerUI::GetInstancePath(); }
  // The top 30 pixels are the caption and a 4 pixel border is the size box. The drag test picks
  // its points by these numbers.
  CDuiString GetSkinFile() override {
    return L"<Window size=\"400,300\" caption=\"0,0,0,30\" sizebox=\"4,4,4,4\" mininfo=\"200,150\">"
           L"<VerticalLayout bkcolor=\"#FFFFFFFF\"><Control height=\"30\" bkcolor=\"#FF2D6CDF\"/><Control/>"
           L"</VerticalLayout></Window>";
  }
};

class ConfirmationPopup : public ClassConfirmationWnd {
 public:
  // Compares only whether each control was found, one flag for each pointer.
  bool Found(bool ok, bool cancel, bool close, bool tip) const {
    return (m_pBtnOK != nullptr) == ok && (m_pBtnCancle != nullptr) == cancel && (m_pBtnClose != nullptr) == close &&
           (m_pBtnTipText != nullptr) == tip;
  }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"TEST_CONFIRMATION_POPUP"; }
  CDuiString GetSkinFile() override {
    return L"<Window size=\"200,100\"><VerticalLayout><Label name=\"btnTipText\" text=\"?\"/>"
           L"<Button name=\"btnOK\"/><Button name=\"btnCancle\"/></VerticalLayout></Window>";
  }
};

// Moves the window without changing its size, then shows it and waits until it holds the X focus
// as well, since simulated keys go to the focused window. A failed ASSERT here leaves only this
// helper, not the test that called it.
void ShowActive(CWindowWnd& window, int x, int y) {
  ::SetWindowPos(window.GetHWND(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  window.ShowWindow(true, true);
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(window.GetHWND()) && FocusedXWindow() == XWindowOf(window.GetHWND()); }));
  Settle();
}

class PopupTest : public DisplayTest {};

}  // namespace

TEST_F(PopupTest, EscLeavesAPopupOpenWhereTheToolkitDefaultClosesTheWindow) {
  PlainPopup popup;
  ASSERT_TRUE(popup.CreatePopup(nullptr));
  ShowActive(popup, 200, 200);
  Tap(XK_Escape);
  Tap(XK_Return);
  // That nothing closes cannot be waited for as a condition, so the loop gets a fixed time in
  // which a close would have arrived.
  Settle(200);
  EXPECT_TRUE(IsWindow(popup.GetHWND()));
  EXPECT_TRUE(IsWindowVisible(popup.GetHWND()));

  EditWindow plain;  // the same key on a window without the popup frame closes it
  ASSERT_TRUE(plain.Create(nullptr, L"", WS_POPUP, 0));
  ShowActive(plain, 600, 200);
  // Taken before the key press, so the check does not depend on what GetHWND gives once the window
  // is gone.
  const HWND hwnd = plain.GetHWND();
  Tap(XK_Escape);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
}

TEST_F(PopupTest, AltF4LeavesANoClosePopupOpen) {
  NoClosePopup noClose;
  ASSERT_TRUE(noClose.CreatePopup(nullptr));
  ShowActive(noClose, 200, 200);
  Tap(XK_F4, {XK_Alt_L});
  Settle(200);
  EXPECT_TRUE(IsWindow(noClose.GetHWND()));
  EXPECT_TRUE(IsOnScreen(noClose.GetHWND()));
  // The window manager's close request is WM_CLOSE as well.
  gtk_window_close(GTK_WINDOW(Backend()->TopLevelWidget(noClose.GetHWND())));
  Settle(200);
  EXPECT_TRUE(IsWindow(noClose.GetHWND()));

  // The control case: it shows that Alt+F4 does reach a popup, so the first half did not pass
  // merely because the keys were lost.
  PlainPopup plain;  // without the no-close body the same keys close the popup
  ASSERT_TRUE(plain.CreatePopup(nullptr));
  ShowActive(plain, 600, 200);
  const HWND hwnd = plain.GetHWND();
  Tap(XK_F4, {XK_Alt_L});
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
}

TEST_F(PopupTest, BlockingPopupKeepsClicksFromTheDisabledOwner) {
  RecordingWindow owner;
  ASSERT_TRUE(owner.Create(WS_POPUP | WS_VISIBLE, RECT{50, 50, 650, 450}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(owner.hwnd); }));
  PlainPopup popup;
  ASSERT_TRUE(popup.CreatePopup(owner.hwnd));
  ::SetWindowPos(popup.GetHWND(), nullptr, 190, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The call returns with the popup up instead of running a loop of its own, so the test goes on
  // pumping. The owner is disabled from here until Dismiss.
  popup.ShowBlocking();
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(popup.GetHWND()); }));
  EXPECT_FALSE(IsWindowEnabled(owner.hwnd));
  EXPECT_EQ(popup.GetHWND(), GetActiveWindow());

  // Cleared so that the counts below cover only input sent while the popup blocks.
  owner.messages.clear();
  // Inside the owner (50 to 650 by 50 to 450) but left of the popup, which starts at x 190.
  Click(100, 400);
  Tap(XK_a);
  EXPECT_EQ(0, owner.Count(WM_LBUTTONDOWN));
  EXPECT_EQ(0, owner.Count(WM_KEYDOWN));
  EXPECT_EQ(popup.GetHWND(), GetActiveWindow()) << "the click brings the popup forward";
  EXPECT_GT(StackIndex(popup.GetHWND()), StackIndex(owner.hwnd));

  popup.Dismiss();
  Settle();
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
  EXPECT_FALSE(IsWindowVisible(popup.GetHWND()));
  EXPECT_TRUE(IsWindow(popup.GetHWND())) << "hidden, kept for the next use";
  // The same point as before. That the click arrives now shows the earlier zero came from the
  // blocking and not from a badly chosen point.
  Click(100, 400);
  EXPECT_EQ(1, owner.Count(WM_LBUTTONDOWN));
}

TEST_F(PopupTest, ClickOnANoCloseRaisePopupRaisesTheOwnerBehindIt) {
  // The two windows overlap between x 300 and 500, and neither reaches below y 450, where the
  // popup is placed.
  RecordingWindow owner, other;
  ASSERT_TRUE(owner.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400}));
  ASSERT_TRUE(other.Create(WS_POPUP | WS_VISIBLE, RECT{300, 150, 700, 450}));
  NoCloseRaisePopup popup;
  ASSERT_TRUE(popup.CreatePopup(owner.hwnd));
  ::SetWindowPos(popup.GetHWND(), nullptr, 120, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  popup.ShowWindow(true, false);
  // Puts other above owner, so that the click has an order to change; the ASSERT_GT below makes
  // sure of it.
  SetWindowPos(other.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(popup.GetHWND()) && IsOnScreen(other.hwnd); }));
  Settle();
  ASSERT_GT(StackIndex(other.hwnd), StackIndex(owner.hwnd));
  RECT before{};
  GetWindowRect(popup.GetHWND(), &before);

  // This hits the popup alone, 80 right and 40 down from its corner. From bottom to top the order
  // must then be other, owner, popup.
  Click(200, 540);
  EXPECT_GT(StackIndex(owner.hwnd), StackIndex(other.hwnd));
  EXPECT_GT(StackIndex(popup.GetHWND()), StackIndex(owner.hwnd));
  RECT after{};
  GetWindowRect(popup.GetHWND(), &after);
  // Raising the owner must not move the popup.
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.top, after.top);
  // The owner comes forward in the normal order and is not left topmost.
  EXPECT_FALSE(GetWindowLongPtrW(owner.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(PopupTest, RealKeyPressesReachTheEditAsText) {
  EditWindow window;
  ASSERT_TRUE(window.Create(nullptr, L"", WS_POPUP, 0));
  ShowActive(window, 300, 300);
  // Client (100,40) of the window at (300,300), the middle of the edit's height.
  Click(400, 340);  // into the edit
  // An ASSERT, because without the focus in the edit all the typing below would go elsewhere.
  ASSERT_EQ(window.GetPaintManager().GetFocus(), window.Edit());
  Tap(XK_h);
  // Shift gives "I" and "!"; the "x" is typed only for BackSpace to remove it.
  Tap(XK_i, {XK_Shift_L});
  Tap(XK_1, {XK_Shift_L});
  Tap(XK_x);
  Tap(XK_BackSpace);
  EXPECT_EQ(CDuiString(L"hI!"), window.Edit()->GetText());
  // Through the input method: the built-in one composes U+4E2D from its hex code.
  Tap(XK_u, {XK_Control_L, XK_Shift_L});
  // The hex digits only build up the code; the space after them commits the character.
  for (unsigned long sym : {XK_4, XK_e, XK_2, XK_d}) Tap(sym);
  Tap(XK_space);
  EXPECT_EQ(CDuiString(L"hI!\u4E2D"), window.Edit()->GetText());
}

TEST_F(PopupTest, SelectionAndClipboardWithRealKeysAndPointer) {
  EditWindow window;
  ASSERT_TRUE(window.Create(nullptr, L"", WS_POPUP, 0));
  ShowActive(window, 300, 300);
  Click(400, 340);
  for (unsigned long sym : {XK_a, XK_b, XK_space, XK_c, XK_d}) Tap(sym);
  // The caret is at the end after typing, so Shift+Home selects the whole text.
  Tap(XK_Home, {XK_Shift_L});
  Tap(XK_c, {XK_Control_L});  // copy "ab cd"
  // End drops the selection; without it the paste would replace the text and leave a single "ab
  // cd".
  Tap(XK_End);
  Tap(XK_v, {XK_Control_L});  // through the desktop's clipboard
  EXPECT_EQ(CDuiString(L"ab cdab cd"), window.Edit()->GetText());
  Tap(XK_a, {XK_Control_L});
  Tap(XK_x, {XK_Control_L});
  EXPECT_EQ(CDuiString(L""), window.Edit()->GetText());
  // The cut put all ten characters on the clipboard, so this paste brings back the doubled text.
  Tap(XK_v, {XK_Control_L});
  EXPECT_EQ(CDuiString(L"ab cdab cd"), window.Edit()->GetText());
  // A pointer drag over the text selects; typing replaces the selection.
  RECT rc = window.Edit()->GetPos();
  POINT origin{0, 0};
  ClientToScreen(window.GetHWND(), &origin);
  MovePointer(origin.x + rc.left + 4, origin.y + (rc.top + rc.bottom) / 2);
  Button(1, true);
  MovePointer(origin.x + rc.right - 4, origin.y + (rc.top + rc.bottom) / 2);
  Button(1, false);
  Settle();
  Tap(XK_z);
  EXPECT_EQ(CDuiString(L"z"), window.Edit()->GetText());
}

TEST_F(PopupTest, CaptionDragMovesAndSizeBoxDragResizes) {
  FramedWindow window;
  ASSERT_TRUE(window.Create(nullptr, L"", WS_POPUP | WS_THICKFRAME, 0));
  ShowActive(window, 300, 200);
  MovePointer(400, 215);  // in the caption
  Button(1, true);
  // Six steps of (10,8) add up to (60,48), which takes the window from (300,200) to (360,248).
  for (int step = 1; step <= 6; ++step) MovePointer(400 + 10 * step, 215 + 8 * step);
  Button(1, false);
  Settle();
  RECT rc{};
  // Each round reads the rectangle again, and the last reading in rc is the starting point of the
  // resize below.
  EXPECT_TRUE(PumpUntil([&] {
    ::GetWindowRect(window.GetHWND(), &rc);
    return rc.left == 360 && rc.top == 248;
  })) << rc.left << "," << rc.top;
  EXPECT_EQ(400, rc.right - rc.left);

  // Two pixels inside the corner, so within the 4 pixel size box.
  MovePointer(rc.right - 2, rc.bottom - 2);  // the bottom-right corner of the size box
  Button(1, true);
  // Five steps of (10,6) add (50,30): 400 by 300 becomes 450 by 330, with the left edge where it
  // was.
  for (int step = 1; step <= 5; ++step) MovePointer(rc.right - 2 + 10 * step, rc.bottom - 2 + 6 * step);
  Button(1, false);
  Settle();
  RECT sized{};
  EXPECT_TRUE(PumpUntil([&] {
    ::GetWindowRect(window.GetHWND(), &sized);
    return sized.right - sized.left == 450 && sized.bottom - sized.top == 330;
  })) << sized.right - sized.left << "x" << sized.bottom - sized.top;
  EXPECT_EQ(rc.left, sized.left);
  SIZE client = window.GetPaintManager().GetClientSize();
  EXPECT_EQ(450, client.cx) << "the skin follows the new size";

  // A double click on the caption maximises a window that has the maximise box, and restores it.
  ::SetWindowLongPtrW(window.GetHWND(), GWL_STYLE, ::GetWindowLongPtrW(window.GetHWND(), GWL_STYLE) | WS_MAXIMIZEBOX);
  auto doubleClick = [](int x, int y) {
    MovePointer(x, y);
    for (int i = 0; i < 2; ++i) {
      Button(1, true);
      Button(1, false);
    }
    Settle();
  };
  // 100 in and 10 down from the window's corner, inside the caption strip.
  doubleClick(sized.left + 100, sized.top + 10);
  EXPECT_TRUE(PumpUntil([&] { return ::IsZoomed(window.GetHWND()) != FALSE; }));
  Pump(600);  // apart from the first double click
  // The maximised window is expected to start at the screen's corner, so its caption is now at the
  // top of the screen.
  doubleClick(100, 10);
  EXPECT_TRUE(PumpUntil([&] { return !::IsZoomed(window.GetHWND()); }));
  ::GetWindowRect(window.GetHWND(), &rc);
  // Restoring must bring back the position and width from before maximising, not those of the
  // first creation.
  EXPECT_EQ(sized.left, rc.left);
  EXPECT_EQ(450, rc.right - rc.left);
}

TEST_F(PopupTest, ConfirmationControlsAreFoundByName) {
  ConfirmationPopup popup;
  ASSERT_TRUE(popup.CreatePopup(nullptr));
  // The skin has no button for m_pBtnClose, so the third flag is false; the other three names are
  // in it.
  EXPECT_TRUE(popup.Found(true, true, false, true)) << "a control the skin lacks stays null";
}
