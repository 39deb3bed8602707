// The three role skins: every control the window looks up, the role-only ones only where they
// belong, the window class and title by role, the side lists made by the builder's callback; each
// skin painted on the start page and in class (pictures kept for people to look at).
#include <algorithm>
#include <string>

#include "classroom/MainWindowControls.h"
#include "tests/classroom/MainWindowFixture.h"

using mainwindowtest::MainWindowTest;

namespace {

struct RoleCase {
  int role;
  const wchar_t* skin;
  const wchar_t* windowClass;
  const wchar_t* title;
  const char* pictureName;
};

const RoleCase kRoles[] = {
    {1, L"vekoteacher.xml", L"DUI_WINDOWTEACHER", L"Vantory-老师端", "teacher"},
    {2, L"vekoassistant.xml", L"DUI_WINDOWTEACHER", L"Vantory-老师端", "assistant"},
    {3, L"vekostudent.xml", L"DUI_WINDOWSTUDENT", L"Vantory-学生端", "student"},
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.pictureName; }

std::wstring ClassNameOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

}  // namespace

class MainWindowSkinTest : public MainWindowTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(MainWindowSkinTest, HasEveryLookedUpControlAndTheRolesOwn) {
  const RoleCase& c = GetParam();
  EXPECT_STREQ(c.skin, CMainWindow::SkinFileFor(c.role));
  EXPECT_STREQ(c.title, CMainWindow::TitleFor(c.role));
  CMainWindow* window = Open(c.role);
  ASSERT_NE(window, nullptr) << "skin " << c.pictureName << " not built";
  EXPECT_EQ(c.windowClass, ClassNameOf(window->GetHWND()));

  CPaintManagerUI& pm = window->GetPaintManager();
  for (const std::wstring& name : MainWindowControls::RequiredNames())
    EXPECT_NE(pm.FindControl(name.c_str()), nullptr) << "missing " << std::string(name.begin(), name.end());
  for (int role : {1, 3}) {
    for (const std::wstring& name : MainWindowControls::RoleOnlyNames(role)) {
      const bool own = (role == 3) == (c.role == 3);
      EXPECT_EQ(own, pm.FindControl(name.c_str()) != nullptr) << std::string(name.begin(), name.end());
    }
  }
  MainWindowControls& ui = window->Ui();
  EXPECT_NE(ui.friends, nullptr);
  EXPECT_NE(ui.members, nullptr);
  EXPECT_NE(ui.searchs, nullptr);
  EXPECT_NE(ui.tabs, nullptr);
  // Set up by the start: the push button hidden, the speak, hand and camera buttons disabled.
  EXPECT_FALSE(ui.btnPushClass->IsVisible());
  EXPECT_FALSE(ui.btnF2Speak->IsEnabled());
  EXPECT_FALSE(ui.btnAllowRaiseHand->IsEnabled());
  EXPECT_FALSE(ui.btnOpenCamera->IsEnabled());
  EXPECT_EQ(32, ui.sendeditlayout->GetFixedHeight());

  const std::string folder = MAIN_WINDOW_TEST_OUTPUT_DIR;
  g_uiState = 1;
  window->SendMessage(WM_MOVE, 0, 0);
  EXPECT_TRUE(pm.SaveToPng(CDuiString::FromUtf8((folder + c.pictureName + "_start_page.png").c_str())));
  g_uiState = 2;
  window->SendMessage(WM_MOVE, 0, 0);
  EXPECT_TRUE(ui.maxLayout->IsVisible());
  EXPECT_FALSE(ui.UpdateWndLayout->IsVisible());
  EXPECT_TRUE(pm.SaveToPng(CDuiString::FromUtf8((folder + c.pictureName + "_in_class.png").c_str())));
  ui.tabs->SelectItem(1);
  ui.QuestionSeats->SetVisible(true);
  EXPECT_TRUE(pm.SaveToPng(CDuiString::FromUtf8((folder + c.pictureName + "_members.png").c_str())));
}

INSTANTIATE_TEST_SUITE_P(Roles, MainWindowSkinTest, ::testing::ValuesIn(kRoles),
                         [](const auto& info) { return std::string(info.param.pictureName); });

TEST_F(MainWindowTest, CreatesTheSideListsByClassNameInAnyCase) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  struct {
    const wchar_t* className;
    bool questions, members, search;
  } cases[] = {
      {L"QuestionList", true, false, false}, {L"questionlist", true, false, false},
      {L"MEMBERLIST", false, true, false},   {L"SearchList", false, true, true},
      {L"List", false, false, false},        {L"Mystery", false, false, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CControlUI> control(window->CreateControl(c.className));
    EXPECT_EQ(c.questions, dynamic_cast<CQuestionsUI*>(control.get()) != nullptr) << std::wstring(c.className).size();
    EXPECT_EQ(c.members, dynamic_cast<CMembersUI*>(control.get()) != nullptr);
    EXPECT_EQ(c.search, dynamic_cast<CUISearch*>(control.get()) != nullptr);
  }
}

// Pictures the window, the class-state updates and the video view put on buttons while running,
// never named in the skin files: each must be in the skin archive, or the button shows nothing.
TEST_F(MainWindowTest, EveryPictureAButtonTakesWhileRunningIsInTheSkin) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  CPaintManagerUI& pm = window->GetPaintManager();
  for (const wchar_t* name : {L"f_33.png", L"1-3.png", L"f_45.png", L"1-4.png", L"f_03.png", L"f_68.png", L"4-3.png",
                              L"4-4.png", L"4-5.png", L"4-6.png", L"Search1.png", L"search2.png", L"fdqp.png",
                              L"sxqp.png"})
    EXPECT_NE(pm.GetImageEx(name), nullptr) << std::string(name, name + std::wcslen(name));
}
