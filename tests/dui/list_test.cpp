/*
 * Checks lists and combos: their items, the indexes those items carry, and the selection as items
 * come and go. The fixture builds one window with an empty list and an empty combo, and the tests
 * fill them with label items. SetUp runs no layout, so a test that needs rectangles or a scroll
 * range calls UpdateLayout itself. The last test uses a stricter list whose rows come from a skin
 * file.
 */
#include <gtest/gtest.h>

#include "DuiTestSupport.h"

using namespace duitest;

namespace {

// Returns a new item that passes to the list or combo when Add succeeds; after a refusal the
// caller still has to delete it. The fixed height of 20 makes scroll ranges predictable.
CListLabelElementUI* Item(const wchar_t* text) {
  auto* item = new CListLabelElementUI;
  item->SetText(text);
  item->SetName(text);
  item->SetFixedHeight(20);
  return item;
}

struct ListFixture : ::testing::Test {
  CPaintManagerUI pm;
  NotifyLog log;
  CListUI* list = nullptr;
  CComboUI* combo = nullptr;
  void SetUp() override {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(
        L"<VerticalLayout><List name='list' height='100' vscrollbar='true'/><Combo name='combo' height='24'/>"
        L"</VerticalLayout>",
        nullptr, nullptr, &pm);
    pm.AttachDialog(root);
    pm.AddNotifier(&log);
    pm.SetClientSize(200, 200);
    list = static_cast<CListUI*>(pm.FindControl(L"list"));
    combo = static_cast<CComboUI*>(pm.FindControl(L"combo"));
  }
  // Joins the item texts in order, as in "a;b;c;", so one comparison covers both content and
  // order. On the way it checks that each item's stored index matches its place, which has to hold
  // after each insert and removal.
  std::wstring Texts(CContainerUI* owner) {
    std::wstring out;
    for (int i = 0; i < owner->GetCount(); ++i) {
      auto* item = static_cast<IListItemUI*>(owner->GetItemAt(i)->GetInterface(L"ListItem"));
      EXPECT_EQ(item->GetIndex(), i) << "items keep their index up to date";
      out += owner->GetItemAt(i)->GetText().str() + L";";
    }
    return out;
  }
};

TEST_F(ListFixture, ListAddsInsertsRemovesAndKeepsIndexes) {
  EXPECT_TRUE(list->Add(Item(L"a")));
  EXPECT_TRUE(list->Add(Item(L"c")));
  EXPECT_TRUE(list->AddAt(Item(L"b"), 1));
  // Held by a unique_ptr because the refused insert leaves the item with the test, which must free
  // it.
  std::unique_ptr<CControlUI> refused(Item(L"z"));
  EXPECT_FALSE(list->AddAt(refused.get(), 9)) << "out of range: the caller keeps it";
  EXPECT_FALSE(list->Add(nullptr));
  EXPECT_EQ(Texts(list), L"a;b;c;");
  EXPECT_EQ(list->GetItemIndex(list->GetItemAt(2)), 2);
  EXPECT_TRUE(list->RemoveAt(0));
  EXPECT_EQ(Texts(list), L"b;c;");
  EXPECT_TRUE(list->Remove(list->GetItemAt(1)));
  EXPECT_EQ(Texts(list), L"b;");
  EXPECT_FALSE(list->RemoveAt(5));
  list->RemoveAll();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(ListFixture, ListSelectionFollowsInsertAndRemove) {
  for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) list->Add(Item(t));
  EXPECT_TRUE(list->SelectItem(2));
  EXPECT_EQ(log.Count(L"itemselect"), 1);
  EXPECT_EQ(log.messages.back().wParam, 2u);
  // wParam carries the new index, 2; lParam is -1 here, where nothing was selected before.
  EXPECT_EQ(log.messages.back().lParam, -1);
  EXPECT_TRUE(list->SelectItem(2)) << "the current one again: true, no event";
  EXPECT_EQ(log.Count(L"itemselect"), 1);
  // False does not mean nothing happened: selecting -1 clears the selection, as the next check
  // shows.
  EXPECT_FALSE(list->SelectItem(-1));
  EXPECT_EQ(list->GetCurSel(), -1);
  list->SelectItem(2);
  list->AddAt(Item(L"x"), 0);
  // The selection stays with the item, not the number: inserting at 0 turns index 2 into 3, and
  // removing that item turns it back.
  EXPECT_EQ(list->GetCurSel(), 3) << "an item inserted before moves the selection along";
  EXPECT_TRUE(static_cast<IListItemUI*>(list->GetItemAt(3)->GetInterface(L"ListItem"))->IsSelected());
  list->RemoveAt(0);
  EXPECT_EQ(list->GetCurSel(), 2);
  list->RemoveAt(2);
  EXPECT_EQ(list->GetCurSel(), -1) << "removing the selected item clears the selection";
  list->GetItemAt(0)->SetEnabled(false);
  EXPECT_FALSE(list->SelectItem(0)) << "a disabled item is not selectable";
}

TEST_F(ListFixture, SelectingAnItemScrollsItIntoView) {
  // Twenty items of 20 make 400 in a list 100 high, so the last one starts well out of view.
  for (int i = 0; i < 20; ++i) list->Add(Item(std::to_wstring(i).c_str()));
  pm.UpdateLayout();
  ASSERT_GT(list->GetScrollRange().cy, 0);
  list->SelectItem(19);
  // Lays the window out again before the item's rectangle is read.
  pm.UpdateLayout();
  const RECT& item = list->GetItemAt(19)->GetPos();
  EXPECT_LE(item.bottom, list->GetPos().bottom);
  EXPECT_GT(list->GetScrollPos().cy, 0);
}

TEST_F(ListFixture, ComboSelectsShowsAndMovesWithKeys) {
  EXPECT_EQ(combo->GetText(), L"");
  for (const wchar_t* t : {L"(默认) Mic", L"USB", L"Line"}) combo->Add(Item(t));
  EXPECT_EQ(combo->GetCurSel(), -1);
  EXPECT_TRUE(combo->SelectItem(0));
  EXPECT_EQ(combo->GetText(), L"(默认) Mic");
  EXPECT_TRUE(log.Has(L"itemselect", L"combo"));
  pm.UpdateLayout();
  // Keys go to the focused control, so the combo needs the focus before them.
  pm.SetFocus(combo);
  Key(pm, VK_DOWN);
  EXPECT_EQ(combo->GetCurSel(), 1);
  Key(pm, VK_END);
  EXPECT_EQ(combo->GetCurSel(), 2);
  Key(pm, VK_DOWN);
  EXPECT_EQ(combo->GetCurSel(), 2) << "stays on the last";
  const RECT& rc = combo->GetPos();
  Send(pm, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(rc.left + 5, rc.top + 5));
  // Wheel up goes to the previous item, from 2 to 1.
  EXPECT_EQ(combo->GetCurSel(), 1);
  ClickCenter(pm, combo);
  EXPECT_TRUE(log.Has(L"dropdown", L"combo"));
  // Empty it and fill it again, as a device list is refreshed.
  combo->RemoveAll();
  EXPECT_EQ(combo->GetCurSel(), -1);
  EXPECT_EQ(combo->GetText(), L"");
  combo->Add(Item(L"new"));
  EXPECT_TRUE(combo->SelectItem(0));
  EXPECT_EQ(combo->GetText(), L"new");
  EXPECT_FALSE(combo->SelectItem(4));
}

// A list that takes only container rows, as the classroom's lists do.
class RowList : public CListUI {
 public:
  // The null test comes first because GetClass is called on the pointer. CompareNoCase gives 0 for
  // equal names; another class is refused before the base list sees it.
  bool Add(CControlUI* c) override { return c && CDuiString(c->GetClass()).CompareNoCase(L"ListContainerElementUI") == 0 && CListUI::Add(c); }
  bool AddAt(CControlUI* c, int i) override {
    return c && CDuiString(c->GetClass()).CompareNoCase(L"ListContainerElementUI") == 0 && CListUI::AddAt(c, i);
  }
};

TEST(List, RowsBuiltFromASkinFileWithSubControlsFoundByName) {
  // Both calls are static and set state shared by the managers in this process, so it outlasts
  // this test.
  CPaintManagerUI::CloseResourceZip();
  CPaintManagerUI::SetResourcePath(CDuiString::FromUtf8(DUI_TEST_SKIN_DIR));
  CPaintManagerUI pm;
  auto* list = new RowList;
  pm.AttachDialog(list);
  pm.SetClientSize(300, 200);
  CDialogBuilder rowBuilder;
  for (int i = 0; i < 3; ++i) {
    // The first pass loads the file; later passes build another row from the markup the builder
    // already holds.
    CControlUI* row = rowBuilder.IsLoaded() ? rowBuilder.Create(nullptr, &pm) : rowBuilder.Create(L"test_row.xml", nullptr, nullptr, &pm);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(list->Add(row));
    // The search stays below this row, so the same name in each row does not clash.
    auto* nick = static_cast<CLabelUI*>(pm.FindSubControlByName(row, L"nickname"));
    ASSERT_NE(nick, nullptr);
    nick->SetText((L"user" + std::to_wstring(i)).c_str());
    row->SetTag(static_cast<UINT_PTR>(100 + i));
  }
  auto* button = new CButtonUI;
  EXPECT_FALSE(list->Add(button));
  // The list refused the button, so it still belongs to the test.
  delete button;
  pm.UpdateLayout();
  EXPECT_EQ(list->GetCount(), 3);
  CControlUI* second = list->GetItemAt(1);
  EXPECT_EQ(second->GetTag(), 101u);
  EXPECT_EQ(second->GetHeight(), 48);
  EXPECT_EQ(pm.FindSubControlByName(second, L"nickname")->GetText(), L"user1");
  EXPECT_EQ(second->GetY(), list->GetItemAt(0)->GetPos().bottom);
  // A button press on a row's button goes to the button; the row is selected by a delegate that
  // hands the event to the row, as the classroom's rows do.
  CControlUI* mic = pm.FindSubControlByName(second, L"btnMic");
  mic->OnEvent += [second](void* p) {
    auto* e = static_cast<TEventUI*>(p);
    if (e->Type == UIEVENT_BUTTONDOWN) second->DoEvent(*e);
    // Returning true lets the button handle its own press after the row has seen it.
    return true;
  };
  ClickCenter(pm, mic);
  EXPECT_EQ(list->GetCurSel(), 1);
}

}  // namespace
