/*
 * Checks that the dialog builder turns skin markup into the right controls and window settings,
 * and that faulty markup leaves defaults or gives no control at all. Some tests build the shared
 * test skin through TestWindow and look controls up by name; others hand markup or a file name
 * straight to a CDialogBuilder. The resource path and the archive are static in CPaintManagerUI,
 * so a test that reads skin files sets them first, itself or through TestWindow. A root is either
 * attached to its manager or held in a unique_ptr by the test.
 */
#include <gtest/gtest.h>

#include "DuiTestSupport.h"

using namespace duitest;

namespace {

// The parameter chooses the source of the skin: false reads the folder, true the archive. Both
// must give the same result.
class BuilderTest : public ::testing::TestWithParam<bool> {};

TEST_P(BuilderTest, BuildsTheTestSkinFromFolderAndArchive) {
  TestWindow w(L"test_window.xml", GetParam());
  ASSERT_NE(w.root, nullptr);
  // Window attributes
  EXPECT_EQ(w.pm.GetInitSize().cx, 480);
  EXPECT_EQ(w.pm.GetInitSize().cy, 360);
  EXPECT_EQ(w.pm.GetCaptionRect().bottom, 30);
  EXPECT_EQ(w.pm.GetSizeBox().left, 4);
  EXPECT_EQ(w.pm.GetRoundCorner().cx, 8);
  EXPECT_EQ(w.pm.GetMinInfo().cx, 320);
  EXPECT_EQ(w.pm.GetMaxInfo().cy, 720);
  EXPECT_EQ(w.pm.GetWindowBkColor(), 0xFFF4F6F8u);
  EXPECT_EQ(w.pm.GetFontInfo(1)->size, 14);
  EXPECT_TRUE(w.pm.GetFontInfo(1)->bold);
  EXPECT_EQ(w.pm.GetFontInfo(99)->size, 12) << "an unknown font id falls back to the default font";

  // Controls by name, with their classes
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"title", L"LabelUI"},       {L"closebtn", L"ButtonUI"},  {L"edName", L"EditUI"},
      {L"optA", L"OptionUI"},       {L"chk", L"CheckBoxUI"},     {L"prog", L"ProgressUI"},
      {L"slider", L"SliderUI"},     {L"combo", L"ComboUI"},      {L"tabs", L"TabLayoutUI"},
      {L"txt", L"TextUI"},          {L"list", L"ListUI"},        {L"row2", L"ListContainerElementUI"},
      {L"tiles", L"TileLayoutUI"},  {L"spinner", L"GifAnimUI"},  {L"included", L"ControlUI"},
      {L"custom", L"ControlUI"},
  };
  // The typed lookups further down cast without a check and use the result at once, so the names
  // in this table are first tested for presence and class. "custom" reports ControlUI because the
  // callback made it as a plain CControlUI.
  for (const auto& [name, cls] : expected) {
    CControlUI* c = w.Find(name);
    ASSERT_NE(c, nullptr) << CDuiString(name).ToUtf8();
    EXPECT_STREQ(c->GetClass(), cls) << CDuiString(name).ToUtf8();
  }
  // Attributes reached the controls
  EXPECT_EQ(w.Find<CButtonUI>(L"closebtn")->GetNormalImage(), L"btn_normal.png") << "Default attributes apply";
  EXPECT_EQ(w.Find(L"closebtn")->GetToolTip(), L"关闭");
  EXPECT_EQ(w.Find(L"btnOK")->GetTag(), 7u);
  EXPECT_FALSE(w.Find(L"btnOff")->IsEnabled());
  EXPECT_FALSE(w.Find(L"hiddenCtl")->IsVisible());
  EXPECT_FALSE(w.Find(L"title")->IsMouseEnabled());
  EXPECT_FALSE(w.Find(L"sizedCtl")->IsKeyboardEnabled());
  EXPECT_TRUE(w.Find<COptionUI>(L"optA")->IsSelected());
  EXPECT_EQ(w.Find<CEditUI>(L"edName")->GetMaxChar(), 8u);
  EXPECT_TRUE(w.Find<CEditUI>(L"edPass")->IsPasswordMode());
  EXPECT_TRUE(w.Find<CEditUI>(L"edRead")->IsReadOnly());
  EXPECT_EQ(w.Find<CProgressUI>(L"prog")->GetValue(), 40);
  EXPECT_EQ(w.Find<CComboUI>(L"combo")->GetCurSel(), 0);
  // The combo shows the text of its selected item, so this also depends on the selection of item 0
  // checked just above.
  EXPECT_EQ(w.Find<CComboUI>(L"combo")->GetText(), L"默认设备");
  EXPECT_EQ(w.Find<CTabLayoutUI>(L"tabs")->GetCurSel(), 1);
  EXPECT_EQ(w.Find<CListUI>(L"list")->GetCount(), 5);
  EXPECT_EQ(w.Find<CListUI>(L"list")->GetCurSel(), 1);
  EXPECT_TRUE(w.Find(L"floater")->IsFloat());
}

INSTANTIATE_TEST_SUITE_P(FolderAndZip, BuilderTest, ::testing::Values(false, true));

TEST(Builder, UnknownNamesGoToTheCallbackAndUnwantedOnesAreSkipped) {
  TestWindow w;
  ASSERT_NE(w.root, nullptr);
  // Only names the toolkit does not know reach the callback, in the order of the markup. "Custom"
  // gets a control; "Mystery" gets nullptr and is left out.
  EXPECT_EQ(w.callback.asked, (std::vector<std::wstring>{L"Custom", L"Mystery"}));
  EXPECT_EQ(w.Find(L"skipped"), nullptr);
  EXPECT_EQ(w.Find(L"insideSkipped"), nullptr) << "the children of a skipped node are skipped too";
}

TEST(Builder, IncludeAddsTheIncludedFileCountTimes) {
  TestWindow w;
  auto* right = w.Find<CContainerUI>(L"rightcol");
  ASSERT_NE(right, nullptr);
  int included = 0;
  // Counts among the direct children, because a lookup by name returns a single control and could
  // not show that there are two.
  for (int i = 0; i < right->GetCount(); ++i) included += right->GetItemAt(i)->GetName() == L"included";
  EXPECT_EQ(included, 2);
}

TEST(Builder, BadAttributeValuesAreIgnored) {
  CPaintManagerUI pm;
  CDialogBuilder builder;
  // The values fail in different ways: no number, too few numbers, a bad hex digit, a negative
  // size, an unknown word. Each must act as if the attribute were absent, while a good one beside
  // it, such as width='12', still counts.
  CControlUI* root = builder.Create(
      L"<Window size='abc' roundcorner='1'><VerticalLayout name='v' childpadding='x' inset='1,2'>"
      L"<Control name='c' width='12' height='-3' bkcolor='#GG0000' padding='1,2,3' float='maybe' visible='yes'/>"
      L"<Progress name='p' min='10' max='5' value='zz'/><Edit name='e' maxchar='-4'/>"
      L"<Control name='d' width='2x' pos='1,2,3'/></VerticalLayout></Window>",
      nullptr, nullptr, &pm);
  ASSERT_NE(root, nullptr);
  // Names are looked up in the attached tree, so this has to come before the FindControl calls.
  pm.AttachDialog(root);
  EXPECT_EQ(pm.GetInitSize().cx, 0);
  EXPECT_EQ(pm.GetRoundCorner().cx, 0);
  auto* v = static_cast<CContainerUI*>(pm.FindControl(L"v"));
  EXPECT_EQ(v->GetChildPadding(), 0);
  EXPECT_EQ(v->GetInset().left, 0);
  CControlUI* c = pm.FindControl(L"c");
  EXPECT_EQ(c->GetFixedWidth(), 12);
  EXPECT_EQ(c->GetFixedHeight(), 0) << "a negative size is refused";
  EXPECT_EQ(c->GetBkColor(), 0u);
  EXPECT_EQ(c->GetPadding().left, 0);
  EXPECT_FALSE(c->IsFloat());
  EXPECT_TRUE(c->IsVisible());
  auto* p = static_cast<CProgressUI*>(pm.FindControl(L"p"));
  // With min='10' above max='5' only the order of the limits is required, not which of the two
  // values gives way.
  EXPECT_LE(p->GetMinValue(), p->GetMaxValue());
  // The negative limit is refused, which leaves the default of 255.
  EXPECT_EQ(static_cast<CEditUI*>(pm.FindControl(L"e"))->GetMaxChar(), 255u);
  // '2x' is refused as a whole and not read as 2.
  EXPECT_EQ(pm.FindControl(L"d")->GetFixedWidth(), 0);
  pm.SetClientSize(100, 100);
  pm.UpdateLayout();  // lays out without trouble
}

TEST(Builder, MalformedOrMissingSkinGivesNoControl) {
  CPaintManagerUI pm;
  CDialogBuilder builder;
  // Create takes markup and file names through the same argument, so both kinds of failure are
  // tried: an unclosed element, a file that does not exist and an empty name.
  EXPECT_EQ(builder.Create(L"<Window><VerticalLayout></Window>", nullptr, nullptr, &pm), nullptr);
  EXPECT_EQ(builder.Create(L"no_such_file.xml", nullptr, nullptr, &pm), nullptr);
  EXPECT_EQ(builder.Create(L"", nullptr, nullptr, &pm), nullptr);
}

TEST(Builder, RecreatesFromCachedMarkup) {
  CPaintManagerUI::SetResourcePath(CDuiString::FromUtf8(DUI_TEST_SKIN_DIR));
  CPaintManagerUI pm;
  CDialogBuilder builder;
  EXPECT_FALSE(builder.IsLoaded());
  // Held in unique_ptr because these roots are never attached to the manager, so the test has to
  // delete them.
  std::unique_ptr<CControlUI> first(builder.Create(L"test_row.xml", nullptr, nullptr, &pm));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(builder.IsLoaded());
  // This call names no source: it builds from the markup the first call left in the builder. The
  // result must be a new tree of its own, so that one markup can serve for many rows.
  std::unique_ptr<CControlUI> second(builder.Create(nullptr, &pm));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_STREQ(second->GetClass(), L"ListContainerElementUI");
  EXPECT_EQ(second->GetFixedHeight(), 48);
}

TEST(Builder, ArchiveEntriesAndAbsolutePathsInsideTheSkinLoad) {
  // The folder leads nowhere, so whatever loads next can only come from the archive.
  CPaintManagerUI::SetResourcePath(L"/nonexistent/");
  ASSERT_TRUE(CPaintManagerUI::SetResourceZip(CDuiString::FromUtf8(DUI_TEST_SKIN_ZIP)));
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(CPaintManagerUI::LoadResourceData(L"logo.png", bytes));
  EXPECT_TRUE(CPaintManagerUI::LoadResourceData(L".\\logo.png", bytes)) << "backslashes are path separators";
  EXPECT_FALSE(CPaintManagerUI::LoadResourceData(L"nothing.png", bytes));
  CPaintManagerUI::CloseResourceZip();
  // The file exists, but the archive is closed and the resource path still points elsewhere, so
  // the absolute name must fail. Once the path is set to the skin folder the very same name loads.
  EXPECT_FALSE(CPaintManagerUI::LoadResourceData(CDuiString::FromUtf8(DUI_TEST_SKIN_DIR "logo.png"), bytes))
      << "an absolute name outside the skin folder";
  CPaintManagerUI::SetResourcePath(CDuiString::FromUtf8(DUI_TEST_SKIN_DIR));
  EXPECT_TRUE(CPaintManagerUI::LoadResourceData(CDuiString::FromUtf8(DUI_TEST_SKIN_DIR "logo.png"), bytes));
  EXPECT_FALSE(CPaintManagerUI::SetResourceZip(L"/nonexistent/skin.zip"));
}

TEST(Builder, ZipResourceIdNamesAnArchiveInTheProgramFolder) {
  const CDuiString name = CPaintManagerUI::GetZipResourceFileName(101);
  EXPECT_EQ(name, CPaintManagerUI::GetInstancePath() + L"ZIPRES-101.zip");
  // The file name is appended without a separator, so the instance path has to end in a slash.
  EXPECT_EQ(CPaintManagerUI::GetInstancePath().Right(1), L"/");
}

}  // namespace
