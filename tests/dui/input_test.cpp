/*
 * Feeds window messages to a CPaintManagerUI and checks three results: the state of the controls,
 * the hover and focus the manager holds, and the notifications a log has collected. A typical test
 * looks a control up by name, aims messages at points taken from its rectangle, then reads the
 * control or the log. The log adds up over a test, so a count is either a running total or follows
 * a Clear. Points come from GetPos, so a layout has to run before the first mouse message.
 */
#include <gtest/gtest.h>

#include "DuiTestSupport.h"

using namespace duitest;

namespace {

TEST(Input, ClickSendsClickOnlyWhenReleasedInside) {
  TestWindow w;
  auto* ok = w.Find<CButtonUI>(L"btnOK");
  ClickCenter(w.pm, ok);
  EXPECT_TRUE(w.log.Has(L"click", L"btnOK"));
  // The first click is already in the log; without this the zero counts below would fail.
  w.log.Clear();
  // Pressed inside, released outside: no click.
  const RECT& rc = ok->GetPos();
  Send(w.pm, WM_LBUTTONDOWN, MK_LBUTTON, At(rc.left + 5, rc.top + 5));
  EXPECT_TRUE(ok->GetButtonState() & UISTATE_PUSHED);
  Send(w.pm, WM_MOUSEMOVE, MK_LBUTTON, At(rc.left - 30, rc.top + 5));
  // The pushed look follows the pointer while the button is held, so it goes before the release
  // arrives.
  EXPECT_FALSE(ok->GetButtonState() & UISTATE_PUSHED);
  Send(w.pm, WM_LBUTTONUP, 0, At(rc.left - 30, rc.top + 5));
  EXPECT_EQ(w.log.Count(L"click"), 0);
  // A disabled button never clicks.
  ClickCenter(w.pm, w.Find(L"btnOff"));
  EXPECT_EQ(w.log.Count(L"click"), 0);
}

TEST(Input, HoverEntersAndLeaves) {
  TestWindow w;
  auto* ok = w.Find<CButtonUI>(L"btnOK");
  const RECT& rc = ok->GetPos();
  MoveTo(w.pm, rc.right - 3, rc.bottom - 3);
  EXPECT_EQ(w.pm.GetHoverControl(), ok);
  EXPECT_TRUE(ok->GetButtonState() & UISTATE_HOT);
  // The point (2, 100) lies off the button, so a plain move ends the hot state here; the second
  // half reaches the same end through WM_MOUSELEAVE.
  MoveTo(w.pm, 2, 100);
  EXPECT_FALSE(ok->GetButtonState() & UISTATE_HOT);
  MoveTo(w.pm, rc.right - 3, rc.bottom - 3);
  // This message carries no position, so the manager has to drop its hover control without a hit
  // test.
  Send(w.pm, WM_MOUSELEAVE);
  EXPECT_EQ(w.pm.GetHoverControl(), nullptr);
  EXPECT_FALSE(ok->GetButtonState() & UISTATE_HOT);
}

TEST(Input, FocusMovesWithClicksAndTab) {
  TestWindow w;
  ClickCenter(w.pm, w.Find(L"edName"));
  EXPECT_EQ(w.pm.GetFocus(), w.Find(L"edName"));
  EXPECT_TRUE(w.log.Has(L"setfocus", L"edName"));
  ClickCenter(w.pm, w.Find(L"edPass"));
  EXPECT_TRUE(w.log.Has(L"killfocus", L"edName"));
  EXPECT_TRUE(w.log.Has(L"setfocus", L"edPass"));
  // Tab goes to the next keyboard control in tree order.
  w.pm.SetFocus(w.Find(L"edName"));
  // True steps forward and false steps back; edName and edPass are neighbours in that order, so
  // one step each way returns to the start.
  EXPECT_TRUE(w.pm.SetNextTabControl(true));
  EXPECT_EQ(w.pm.GetFocus(), w.Find(L"edPass"));
  EXPECT_TRUE(w.pm.SetNextTabControl(false));
  EXPECT_EQ(w.pm.GetFocus(), w.Find(L"edName"));
  // A control hidden or disabled cannot keep the focus.
  w.Find(L"edName")->SetVisible(false);
  // No layout runs in between: hiding the control drops the focus at once.
  EXPECT_EQ(w.pm.GetFocus(), nullptr);
  // The focus is already null here, so the check shows that a disabled control is refused, not
  // that an earlier focus is kept.
  w.pm.SetFocus(w.Find(L"btnOff"));
  EXPECT_EQ(w.pm.GetFocus(), nullptr);
}

// Builds its own small tree because it needs one edit outside the tab layout and two edits that
// are themselves the pages.
TEST(Input, SwitchingTabsDropsOnlyTheFocusOfTheHiddenPage) {
  CPaintManagerUI pm;
  NotifyLog log;
  pm.AddNotifier(&log);
  CDialogBuilder builder;
  pm.AttachDialog(builder.Create(
      L"<VerticalLayout><Edit name='outside' height='20'/><TabLayout name='tabs'><Edit name='e0'/><Edit name='e1'/>"
      L"</TabLayout></VerticalLayout>",
      nullptr, nullptr, &pm));
  pm.SetClientSize(100, 100);
  pm.UpdateLayout();
  auto* tabs = static_cast<CTabLayoutUI*>(pm.FindControl(L"tabs"));
  pm.SetFocus(pm.FindControl(L"e0"));
  // Page e0 holds the focus and becomes hidden by this switch, so the focus ends as null and does
  // not pass to e1.
  EXPECT_TRUE(tabs->SelectItem(1));
  EXPECT_EQ(pm.GetFocus(), nullptr);
  EXPECT_TRUE(log.Has(L"tabselect", L"tabs"));
  pm.SetFocus(pm.FindControl(L"outside"));
  tabs->SelectItem(0);
  EXPECT_EQ(pm.GetFocus(), pm.FindControl(L"outside"));
  // There are two pages, so index 5 is refused and the page selected before, 0, stays current.
  EXPECT_FALSE(tabs->SelectItem(5));
  EXPECT_EQ(tabs->GetCurSel(), 0);
}

TEST(Input, OptionsOfAGroupExcludeEachOther) {
  TestWindow w;
  auto* a = w.Find<COptionUI>(L"optA");
  auto* b = w.Find<COptionUI>(L"optB");
  ClickCenter(w.pm, b);
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(a->IsSelected());
  // One click gives two notifications: one from the option that loses the selection and one from
  // the option that gains it.
  EXPECT_TRUE(w.log.Has(L"selectchanged", L"optA"));
  EXPECT_TRUE(w.log.Has(L"selectchanged", L"optB"));
  w.log.Clear();
  ClickCenter(w.pm, b);
  EXPECT_TRUE(b->IsSelected()) << "a grouped option stays selected";
  EXPECT_EQ(w.log.Count(L"selectchanged"), 0);
  // The check box, unlike the grouped options, toggles: a second click clears it.
  auto* chk = w.Find<CCheckBoxUI>(L"chk");
  ClickCenter(w.pm, chk);
  EXPECT_TRUE(chk->GetCheck());
  ClickCenter(w.pm, chk);
  EXPECT_FALSE(chk->GetCheck());
}

TEST(Input, EditTypesWithinItsLimitAndReportsReturn) {
  TestWindow w;
  auto* ed = w.Find<CEditUI>(L"edName");
  ClickCenter(w.pm, ed);
  Type(w.pm, L"张三abcdefgh");
  // Ten characters are typed and eight fit: the two Chinese ones count as one each, which leaves
  // room for a to f.
  EXPECT_EQ(ed->GetText(), L"张三abcdef") << "maxchar 8";
  // The refused g and h send no textchanged, so the count equals the characters accepted, not
  // those typed.
  EXPECT_EQ(w.log.Count(L"textchanged"), 8);
  Send(w.pm, WM_CHAR, L'\b');
  EXPECT_EQ(ed->GetText(), L"张三abcde");
  Key(w.pm, VK_HOME);
  Key(w.pm, VK_DELETE);
  // Home puts the caret before the first character, so Delete takes that one, whereas the
  // backspace above took the last.
  EXPECT_EQ(ed->GetText(), L"三abcde");
  Key(w.pm, VK_RETURN);
  EXPECT_TRUE(w.log.Has(L"return", L"edName"));
  // Read-only: no change.
  auto* ro = w.Find<CEditUI>(L"edRead");
  ClickCenter(w.pm, ro);
  Type(w.pm, L"x");
  Send(w.pm, WM_CHAR, L'\b');
  EXPECT_EQ(ro->GetText(), L"只读 read only");
  // SetText is cut to the limit too.
  ed->SetText(L"0123456789");
  EXPECT_EQ(ed->GetText(), L"01234567");
}

TEST(Input, SliderDragAndWheelReportValues) {
  TestWindow w;
  auto* slider = w.Find<CSliderUI>(L"slider");
  const RECT& rc = slider->GetPos();
  Send(w.pm, WM_LBUTTONDOWN, MK_LBUTTON, At(rc.left + 6, rc.top + 5));
  Send(w.pm, WM_MOUSEMOVE, MK_LBUTTON, At(rc.right - 6, rc.top + 5));
  Send(w.pm, WM_LBUTTONUP, 0, At(rc.right - 6, rc.top + 5));
  // The press starts 6 pixels inside the left edge and the drag ends 6 pixels inside the right
  // one, which is enough to reach the top value, 100.
  EXPECT_EQ(slider->GetValue(), 100);
  // Press, move and release together report once. This is an ASSERT because calling back() on an
  // empty log would be undefined.
  ASSERT_EQ(w.log.Count(L"valuechanged"), 1);
  EXPECT_EQ(w.log.messages.back().wParam, 100u);
  // Wheel down lowers by the step; wheel messages carry screen coordinates (no window: client ones).
  MoveTo(w.pm, rc.left + 20, rc.top + 5);
  // The wheel delta travels in the high word as a signed 16-bit number: -120 is cast to the WORD
  // 65416 and reads back as -120. Without the cast the sign would not fit the unsigned parameter
  // cleanly.
  Send(w.pm, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), At(rc.left + 20, rc.top + 5));
  // One notch takes one step of 5 off the 100 left by the drag.
  EXPECT_EQ(slider->GetValue(), 95);
  EXPECT_EQ(w.log.Count(L"valuechanged"), 2);
}

TEST(Input, ListRowsReportClickAndSelection) {
  TestWindow w;
  auto* list = w.Find<CListUI>(L"list");
  ClickCenter(w.pm, w.Find(L"row0"));
  EXPECT_TRUE(w.log.Has(L"itemclick", L"row0"));
  // The two notifications have different senders: the row reports the click, the list reports the
  // selection.
  EXPECT_TRUE(w.log.Has(L"itemselect", L"list"));
  EXPECT_EQ(list->GetCurSel(), 0);
  // A label inside a container row selects the row.
  CControlUI* label = static_cast<CContainerUI*>(w.Find(L"row2"))->GetItemAt(1);
  ClickCenter(w.pm, label);
  EXPECT_EQ(list->GetCurSel(), 2);
  // Keys move the selection.
  Key(w.pm, VK_DOWN);
  // Down goes from row 2 to row 3, so the test window's list needs at least four rows.
  EXPECT_EQ(list->GetCurSel(), 3);
  Key(w.pm, VK_HOME);
  EXPECT_EQ(list->GetCurSel(), 0);
}

// Nothing is clicked or focused first: the position inside the message picks the list that
// scrolls.
TEST(Input, WheelScrollsTheListUnderThePointer) {
  TestWindow w;
  auto* list = w.Find<CListUI>(L"list");
  // With nothing to scroll the position would stay 0 and the test would prove nothing, so it stops
  // here.
  ASSERT_GT(list->GetScrollRange().cy, 0);
  const RECT& rc = w.Find(L"row0")->GetPos();
  Send(w.pm, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), At(rc.left + 5, rc.top + 5));
  EXPECT_GT(list->GetScrollPos().cy, 0);
  Send(w.pm, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(rc.left + 5, rc.top + 5));
  EXPECT_EQ(list->GetScrollPos().cy, 0);
}

TEST(Input, DraggingTheScrollBarThumbScrollsTheList) {
  TestWindow w;
  auto* list = w.Find<CListUI>(L"list");
  CScrollBarUI* bar = list->GetList()->GetVerticalScrollBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsVisible());
  // Taken as a copy, because the thumb moves during the drag while x and y must keep to where it
  // was grabbed.
  const RECT thumb = bar->GetThumbRect();
  const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
  Send(w.pm, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  // The 200 pixels are meant to carry the thumb to the end of its track; the position then equals
  // the full range.
  Send(w.pm, WM_MOUSEMOVE, MK_LBUTTON, At(x, y + 200));
  Send(w.pm, WM_LBUTTONUP, 0, At(x, y + 200));
  EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy) << "dragged to the end";
  // A press on the track above the thumb pages back.
  const RECT after = bar->GetThumbRect();
  Send(w.pm, WM_LBUTTONDOWN, MK_LBUTTON, At(x, bar->GetPos().top + 1));
  Send(w.pm, WM_LBUTTONUP, 0, At(x, bar->GetPos().top + 1));
  EXPECT_LT(list->GetScrollPos().cy, list->GetScrollRange().cy);
  EXPECT_LT(bar->GetThumbRect().top, after.top);
}

TEST(Input, HoverMessageReachesTheControlUnderThePointer) {
  TestWindow w;
  auto* ok = w.Find<CButtonUI>(L"btnOK");
  int hovers = 0;
  ok->OnEvent += [&](void* p) {
    // The comparison adds 1 for a hover event and 0 for another type, so moves do not disturb the
    // count.
    hovers += static_cast<TEventUI*>(p)->Type == UIEVENT_MOUSEHOVER;
    return true;
  };
  const RECT& rc = ok->GetPos();
  // The move makes the button the hover control first; the hover message is then sent by hand, so
  // the test does not wait for a system timer.
  MoveTo(w.pm, rc.right - 3, rc.bottom - 3);
  Send(w.pm, WM_MOUSEHOVER, 0, At(rc.right - 3, rc.bottom - 3));
  EXPECT_EQ(hovers, 1);
}

// Claims the button press and lets other messages pass. bHandled is written on each call, so a
// value left from an earlier message cannot leak into the next.
struct SwallowButtonDown : IMessageFilterUI {
  LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override {
    bHandled = uMsg == WM_LBUTTONDOWN;
    return 0;
  }
};

TEST(Input, MessageFilterSeesMessagesBeforeTheControls) {
  TestWindow w;
  SwallowButtonDown filter;
  EXPECT_TRUE(w.pm.AddMessageFilter(&filter));
  EXPECT_FALSE(w.pm.AddMessageFilter(&filter)) << "once only";
  ClickCenter(w.pm, w.Find(L"btnOK"));
  // Only the press was swallowed. The release still arrived, but a release without a press makes
  // no click.
  EXPECT_EQ(w.log.Count(L"click"), 0);
  EXPECT_TRUE(w.pm.RemoveMessageFilter(&filter));
  ClickCenter(w.pm, w.Find(L"btnOK"));
  EXPECT_EQ(w.log.Count(L"click"), 1);
}

// Follows the order in which Windows reports a double click: down, up, double click, up.
// WM_LBUTTONDBLCLK stands in place of the second down.
TEST(Input, DoubleClickActivatesListItems) {
  TestWindow w;
  CControlUI* row = w.Find(L"row0");
  const RECT& rc = row->GetPos();
  Send(w.pm, WM_LBUTTONDOWN, MK_LBUTTON, At(rc.left + 5, rc.top + 5));
  Send(w.pm, WM_LBUTTONUP, 0, At(rc.left + 5, rc.top + 5));
  Send(w.pm, WM_LBUTTONDBLCLK, MK_LBUTTON, At(rc.left + 5, rc.top + 5));
  Send(w.pm, WM_LBUTTONUP, 0, At(rc.left + 5, rc.top + 5));
  EXPECT_TRUE(w.log.Has(L"itemactivate", L"row0"));
}

// A handler may remove the very control whose click it handles.
struct RemovingNotifier : INotifyUI {
  CPaintManagerUI* pm = nullptr;
  int clicks = 0;
  void Notify(TNotifyUI& msg) override {
    if (msg.sType != L"click") return;
    ++clicks;
    // The parent is read before the removal, and nothing touches msg.pSender after it, since the
    // sender may no longer exist by then.
    auto* parent = static_cast<CContainerUI*>(msg.pSender->GetParent());
    parent->Remove(msg.pSender);
  }
};

TEST(Input, ClickHandlerMayRemoveTheSender) {
  TestWindow w;
  RemovingNotifier remover;
  remover.pm = &w.pm;
  w.pm.AddNotifier(&remover);
  ClickCenter(w.pm, w.Find(L"btnOK"));
  EXPECT_EQ(remover.clicks, 1);
  EXPECT_EQ(w.Find(L"btnOK"), nullptr);
  // The click could have left the focus on the button, so a pointer to the removed control must
  // not remain here.
  EXPECT_EQ(w.pm.GetFocus(), nullptr);
  MoveTo(w.pm, 5, 5);  // the manager holds nothing of the removed button
  // The remover is declared after w and so is destroyed before it; it has to be unregistered while
  // both are alive.
  w.pm.RemoveNotifier(&remover);
}

// A delegate on OnEvent returns true to let the control handle the event and false to stop it.
// With the release stopped, neither the log nor OnNotify gets a click.
TEST(Input, EventDelegatesSeeEventsFirstAndCanStopThem) {
  TestWindow w;
  auto* ok = w.Find<CButtonUI>(L"btnOK");
  int seen = 0;
  ok->OnEvent += [&](void* p) {
    auto* e = static_cast<TEventUI*>(p);
    if (e->Type == UIEVENT_BUTTONDOWN) ++seen;
    return e->Type != UIEVENT_BUTTONUP;  // swallow the release: no click
  };
  int notified = 0;
  ok->OnNotify += [&](void* p) {
    notified += static_cast<TNotifyUI*>(p)->sType == L"click";
    return true;
  };
  ClickCenter(w.pm, ok);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(w.log.Count(L"click"), 0);
  EXPECT_EQ(notified, 0);
  // Clears OnEvent alone; the OnNotify delegate stays attached and counts the second click.
  ok->OnEvent.Clear();
  ClickCenter(w.pm, ok);
  EXPECT_EQ(notified, 1);
}

TEST(Input, WindowInitIsSentOnceAfterTheFirstLayout) {
  TestWindow w;  // the first layout ran in the constructor, before the log was attached
  CPaintManagerUI pm;
  NotifyLog log;
  // The log is added before the first layout, as a later one would miss the message.
  pm.AddNotifier(&log);
  CDialogBuilder builder;
  pm.AttachDialog(builder.Create(L"<VerticalLayout name='r'/>", nullptr, nullptr, &pm));
  pm.SetClientSize(10, 10);
  pm.UpdateLayout();
  // The second layout is the point of the test: the count must still be 1 after it.
  pm.UpdateLayout();
  EXPECT_EQ(log.Count(L"windowinit"), 1);
  EXPECT_TRUE(log.Has(L"windowinit", L"r"));
}

}  // namespace
