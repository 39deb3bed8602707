/*
 * Checks where layouts put their children and how points and names lead back to controls. A table
 * of small XML windows covers one placement rule per row, run through a single parameterized test.
 * The separate tests after it cover what needs several steps: text that grows, scrolling, changes
 * made after a layout, and lookups. A changed size or visibility shows in the rectangles after
 * UpdateLayout, so the tests call it before they read positions again.
 */
#include <gtest/gtest.h>

#include "DuiTestSupport.h"

using namespace duitest;

namespace {

// One row of the table. The expected rectangle is in window coordinates, not relative to the
// control's parent.
struct LayoutCase {
  const char* rule;
  const wchar_t* xml;  // the root of a 100 x 200 window
  const wchar_t* name;
  RECT expected;
};

// GoogleTest prints a parameter through this operator, so a failure shows the rule in words and
// not the bytes of the struct. It has to stay in the namespace of LayoutCase to be found.
std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.rule; }

class LayoutRules : public ::testing::TestWithParam<LayoutCase> {};

// Builds the window from the row's XML, lays it out once at 100 x 200 and compares the named
// control. Both null checks are ASSERTs because the pointers are used right after them.
TEST_P(LayoutRules, PlacesTheControl) {
  const LayoutCase& c = GetParam();
  CPaintManagerUI pm;
  CDialogBuilder builder;
  CControlUI* root = builder.Create(c.xml, nullptr, nullptr, &pm);
  ASSERT_NE(root, nullptr);
  pm.AttachDialog(root);
  pm.SetClientSize(100, 200);
  pm.UpdateLayout();
  CControlUI* control = pm.FindControl(c.name);
  ASSERT_NE(control, nullptr);
  const RECT& rc = control->GetPos();
  // The edges are compared one by one: RECT has no equality operator, and a failure then tells
  // which edge is off.
  EXPECT_EQ(rc.left, c.expected.left);
  EXPECT_EQ(rc.top, c.expected.top);
  EXPECT_EQ(rc.right, c.expected.right);
  EXPECT_EQ(rc.bottom, c.expected.bottom);
}

// The numbers follow from the 100 x 200 window. Inset and child padding: 10 + 30 + 5 gives top 45,
// and 200 - 10 gives bottom 190. Rounding: 200 / 3 is 66, so the third control starts at 132 and
// takes 68. Horizontal padding: 5 + 30 + 5 + 4 gives left 44. Float: its parent starts at (5, 35),
// so pos 10,20,30,50 becomes 15,55,35,85. Tiles: two columns are 50 wide and the rows are as high;
// items 30 wide fit three to a row, so the fourth wraps.
const LayoutCase kCases[] = {
    {"fixed height above a stretching one", L"<VerticalLayout><Control name='a' height='30'/><Control name='b'/><Control height='20'/></VerticalLayout>", L"a", {0, 0, 100, 30}},
    {"stretch takes what fixed ones leave", L"<VerticalLayout><Control height='30'/><Control name='b'/><Control height='20'/></VerticalLayout>", L"b", {0, 30, 100, 180}},
    {"fixed height below a stretch", L"<VerticalLayout><Control height='30'/><Control/><Control name='c' height='20'/></VerticalLayout>", L"c", {0, 180, 100, 200}},
    {"inset and child padding", L"<VerticalLayout inset='10,10,10,10' childpadding='5'><Control height='30'/><Control name='b'/></VerticalLayout>", L"b", {10, 45, 90, 190}},
    {"the last stretch takes the rounding", L"<VerticalLayout><Control name='a'/><Control name='b'/><Control name='c'/></VerticalLayout>", L"c", {0, 132, 100, 200}},
    {"max height caps a stretch", L"<VerticalLayout><Control name='a' maxheight='40'/><Control name='b'/></VerticalLayout>", L"b", {0, 40, 100, 200}},
    {"min height raises a fixed height", L"<VerticalLayout><Control name='a' height='10' minheight='25'/></VerticalLayout>", L"a", {0, 0, 100, 25}},
    {"fixed width keeps to the left", L"<VerticalLayout><Control name='a' width='50' height='20'/></VerticalLayout>", L"a", {0, 0, 50, 20}},
    {"padding around a child", L"<HorizontalLayout><Control name='a' width='30' padding='5,6,7,8'/><Control/></HorizontalLayout>", L"a", {5, 6, 35, 192}},
    {"horizontal stretch after padding", L"<HorizontalLayout childpadding='4'><Control width='30' padding='5,0,5,0'/><Control name='b'/></HorizontalLayout>", L"b", {44, 0, 100, 200}},
    {"fixed height in a horizontal layout", L"<HorizontalLayout><Control name='a' width='20' height='20'/></HorizontalLayout>", L"a", {0, 0, 20, 20}},
    {"max width caps a horizontal stretch", L"<HorizontalLayout><Control name='a' maxwidth='30'/><Control name='b'/></HorizontalLayout>", L"b", {30, 0, 100, 200}},
    {"hidden children take no room", L"<VerticalLayout><Control height='30' visible='false'/><Control name='b' height='20'/></VerticalLayout>", L"b", {0, 0, 100, 20}},
    {"float is placed by pos, relative to the parent", L"<VerticalLayout inset='5,5,5,5'><Control height='30'/><VerticalLayout><Control name='f' float='true' pos='10,20,30,50'/></VerticalLayout></VerticalLayout>", L"f", {15, 55, 35, 85}},
    {"float takes no room from the others", L"<VerticalLayout><Control float='true' pos='0,0,10,10'/><Control name='b' height='20'/></VerticalLayout>", L"b", {0, 0, 100, 20}},
    {"tile columns share the width", L"<TileLayout columns='2'><Control/><Control/><Control name='c'/></TileLayout>", L"c", {0, 50, 50, 100}},
    {"tile item size sets the columns", L"<TileLayout itemsize='30,20'><Control/><Control/><Control/><Control name='d'/></TileLayout>", L"d", {0, 20, 30, 40}},
    {"selected tab page fills the tab", L"<TabLayout selectedid='1' inset='1,1,1,1'><Control/><Control name='p'/></TabLayout>", L"p", {1, 1, 99, 199}},
    {"container children fill it", L"<Container inset='2,3,4,5'><Control name='a'/></Container>", L"a", {2, 3, 96, 195}},
    {"nested layouts", L"<VerticalLayout><HorizontalLayout height='50' inset='0,10,0,0'><Control width='40'/><Control name='x'/></HorizontalLayout></VerticalLayout>", L"x", {40, 10, 100, 50}},
};

// Makes one test per row, numbered by position, so inserting a row in the middle renumbers the
// tests after it.
INSTANTIATE_TEST_SUITE_P(Table, LayoutRules, ::testing::ValuesIn(kCases));

TEST(Layout, AutoWidthLabelSizesToItsText) {
  CPaintManagerUI pm;
  CDialogBuilder builder;
  CControlUI* root = builder.Create(
      L"<HorizontalLayout><Label name='l' text='abc' autocalcwidth='true' textpadding='2,0,3,0'/>"
      L"<Label name='w' text='abcabc' autocalcwidth='true'/><Control name='rest'/></HorizontalLayout>",
      nullptr, nullptr, &pm);
  pm.AttachDialog(root);
  pm.SetClientSize(300, 40);
  pm.UpdateLayout();
  CControlUI* l = pm.FindControl(L"l");
  CControlUI* w = pm.FindControl(L"w");
  // The text padding alone is 2 + 3 = 5, so a width above 5 shows that the text was measured. The
  // checks give bounds, not exact widths, because those depend on the font.
  EXPECT_GT(l->GetWidth(), 5);
  EXPECT_LT(l->GetWidth(), 60);
  // The second label has no padding but twice the text, so it must still come out wider.
  EXPECT_GT(w->GetWidth(), l->GetWidth());
  EXPECT_EQ(w->GetX(), l->GetPos().right);
  EXPECT_EQ(pm.FindControl(L"rest")->GetX(), w->GetPos().right);
  // A longer text widens it on the next layout.
  const int before = l->GetWidth();
  static_cast<CLabelUI*>(l)->SetText(L"abcdefghijkl");
  pm.UpdateLayout();
  EXPECT_GT(l->GetWidth(), before);
}

TEST(Layout, ScrollingMovesTheChildrenWithinRange) {
  CPaintManagerUI pm;
  CDialogBuilder builder;
  CControlUI* root = builder.Create(
      L"<VerticalLayout name='v' vscrollbar='true'><Control name='a' height='80'/><Control height='80'/>"
      L"<Control height='80'/></VerticalLayout>",
      nullptr, nullptr, &pm);
  pm.AttachDialog(root);
  pm.SetClientSize(100, 100);
  pm.UpdateLayout();
  auto* v = static_cast<CVerticalLayoutUI*>(root);
  // Three children of 80 make 240; less the 100 visible, 140 remain to scroll.
  EXPECT_EQ(v->GetScrollRange().cy, 140);
  ASSERT_NE(v->GetVerticalScrollBar(), nullptr);
  EXPECT_TRUE(v->GetVerticalScrollBar()->IsVisible());
  // The visible bar takes its width from the children; once it is hidden below, the right edge
  // returns to 100.
  EXPECT_EQ(pm.FindControl(L"a")->GetPos().right, 100 - v->GetVerticalScrollBar()->GetFixedWidth());
  v->SetScrollPos(SIZE{0, 50});
  // Scrolling moves the children at once, with no layout call: position 50 puts the first child at
  // -50.
  EXPECT_EQ(pm.FindControl(L"a")->GetY(), -50);
  v->SetScrollPos(SIZE{0, 1000});
  EXPECT_EQ(v->GetScrollPos().cy, 140) << "clamped to the range";
  v->SetScrollPos(SIZE{0, -5});
  EXPECT_EQ(v->GetScrollPos().cy, 0);
  // Room enough again: the bar goes and the position resets.
  pm.SetClientSize(100, 400);
  // At 400 high the 240 of content fits, so there is no range left and the old position has
  // nothing to refer to.
  pm.UpdateLayout();
  EXPECT_FALSE(v->GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(pm.FindControl(L"a")->GetPos().right, 100);
}

TEST(Layout, ChangesBelowReachTheNextLayout) {
  TestWindow w;
  CControlUI* status = w.Find(L"status");
  // A copy, so the old width survives the layout that follows.
  const RECT before = status->GetPos();
  w.Find(L"btnOK")->SetVisible(false);
  w.pm.UpdateLayout();
  // Subtracting 1 turns the strict comparison into "at least as wide as before".
  EXPECT_GT(status->GetWidth(), before.right - before.left - 1);
  // Just one gap of 8 remains between the neighbours; the hidden button's own gap goes with it.
  EXPECT_EQ(w.Find(L"btnOff")->GetX(), w.Find(L"spinner")->GetPos().right + 8) << "the hidden button left its place";
  w.Find(L"caption")->SetFixedHeight(40);
  w.pm.UpdateLayout();
  // The caption's new height moves the control below it, so the change in one child reaches its
  // siblings.
  EXPECT_EQ(w.Find(L"middle")->GetY(), 40);
}

// FindControl takes either a point or a name. The center of each rectangle is used, which keeps
// the points away from edges shared with a neighbour.
TEST(Layout, HitTestFindsTheTopmostVisibleMouseControl) {
  TestWindow w;
  auto center = [](CControlUI* c) {
    const RECT& rc = c->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  };
  EXPECT_EQ(w.pm.FindControl(center(w.Find(L"btnOK"))), w.Find(L"btnOK"));
  EXPECT_EQ(w.pm.FindControl(center(w.Find(L"floater"))), w.Find(L"floater")) << "a float lies above the others";
  // The title does not take the mouse: its parent is hit.
  EXPECT_EQ(w.pm.FindControl(center(w.Find(L"title"))), w.Find(L"caption"));
  // A point outside the window gives null, not the root.
  EXPECT_EQ(w.pm.FindControl(POINT{-5, -5}), nullptr);
  EXPECT_EQ(w.pm.FindSubControlByPoint(w.Find(L"bottom"), center(w.Find(L"btnOK"))), w.Find(L"btnOK"));
  EXPECT_EQ(w.pm.FindSubControlByName(w.Find(L"leftcol"), L"btnOK"), nullptr) << "only below the parent";
  EXPECT_EQ(w.pm.FindSubControlByName(w.Find(L"leftcol"), L"chk"), w.Find(L"chk"));
  // The index counts matches from 0, so 1 asks for the second EditUI below leftcol.
  EXPECT_EQ(w.pm.FindSubControlByClass(w.Find(L"leftcol"), L"EditUI", 1), w.Find(L"edPass"));
}

}  // namespace
