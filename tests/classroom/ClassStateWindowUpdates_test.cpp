// The class-state window updates per role, on a fake control tree.
#include "classroom/ClassStateWindowUpdates.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "platform/dui/CDialogBuilder.h"
#include "platform/dui/CPaintManagerUI.h"
#include "tests/classroom/FakeClassroomHost.h"
#include "tests/classroom/LessonFixture.h"
#include "tests/classroom/TempProgramFolder.h"

namespace {

using namespace classroomtest;

// GoogleTest builds a new fixture for each test, so host_ starts with no recorded messages, toasts
// or calls. The two helpers look controls up in host_ only; a test that makes a second host must
// ask that one directly, as the role loop below does.
class WindowUpdatesTest : public ::testing::Test {
 protected:
  // The text is copied into a std::wstring so that EXPECT_EQ compares characters, not pointers.
  // The name has to exist in the control tree, because the found control is used at once.
  std::wstring Label(const wchar_t* name) { return host_.Control<CLabelUI>(name)->GetText().GetData(); }
  CButtonUI* Button(const wchar_t* name) { return host_.Control<CButtonUI>(name); }
  FakeClassroomHost host_;
};

TEST_F(WindowUpdatesTest, ClassInShowsTheRolesLabelAndReplaysTheTeachersState) {
  const struct {
    int role;
    const char* self;
    const wchar_t* classLabel;
    const wchar_t* assistantLabel;
    std::vector<std::string> scripts;
  } cases[] = {
      {3, kStudent, L"正在上课", L"", {}},
      {2, kAssistant, L"", L"正在上课", {"window.setClassStatus(1);"}},
      {1, kTeacher, L"", L"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    // Each role gets its own host because the checks compare whole message lists. With one shared
    // host, the second case would find the first case's WM_CLASS_MIXER_MIC_ON still in the list
    // and see two entries instead of one.
    FakeClassroomHost host;
    EnterTestLesson(c.role, c.self);
    // Both states open and a speaker set is the fullest path: it gives WM_CLASS_ALLOW_RAISE_HAND,
    // the shown remote camera and a WM_CLASS_OPEN_MIC that carries the speaker's id s_400. The run
    // on host_ after the loop takes the opposite of all three.
    host.SetStateTexts("open", "open");
    host.SetSpeaker(true, kOtherStudent);
    EXPECT_EQ(ClassStateWindowUpdates::OnClassInUpdateWindow(host), 0);
    EXPECT_EQ(std::wstring(host.Control<CLabelUI>(L"Class")->GetText().GetData()), c.classLabel);
    EXPECT_EQ(std::wstring(host.Control<CLabelUI>(L"AssClass")->GetText().GetData()), c.assistantLabel);
    EXPECT_EQ(host.mixer.Ids(), std::vector<UINT>{WM_CLASS_MIXER_MIC_ON});
    EXPECT_EQ(host.pageHost.Ids(), std::vector<UINT>{WM_MOVE});
    EXPECT_EQ(host.calls_, (std::vector<std::string>{"relayout", "videoNormalCleared", "videoShown", "remoteCameraShown"}));
    const auto main = host.main.Messages();
    // This is an ASSERT because main[0] and main[1] are read next. The order is part of the check:
    // the raise-hand message comes before the microphone message.
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0].message, WM_CLASS_ALLOW_RAISE_HAND);
    EXPECT_EQ(main[1].message, WM_CLASS_OPEN_MIC);
    EXPECT_EQ(main[1].text, L"s_400");
    EXPECT_EQ(host.video.Ids(), std::vector<UINT>{WM_CLASS_RELAYOUT});
    EXPECT_EQ(host.Scripts(), c.scripts);
  }
  // Closed camera and seats, nobody speaking.
  EnterTestLesson(3, kStudent);
  // No speaker was ever set on host_, so the ban message must be the only one on the main window;
  // an extra WM_CLASS_OPEN_MIC would make the list comparison fail.
  host_.SetStateTexts("close", "close");
  ClassStateWindowUpdates::OnClassInUpdateWindow(host_);
  EXPECT_EQ(host_.calls_.back(), "remoteCameraHidden");
  EXPECT_EQ(host_.main.Ids(), std::vector<UINT>{WM_CLASS_BAN_RAISE_HAND});
}

TEST_F(WindowUpdatesTest, ClassOverTakesTheStudentOffTheMicrophoneOnlyInRaiseHandMode) {
  EnterTestLesson(3, kStudent);
  // The picture name is only a marker. Finding it unchanged after the first call shows that, with
  // raiseHandMode off, the student's button is left alone although the label already changes to
  // the class-over text.
  Button(L"btnF2Speak")->SetNormalImage(L"speaking.png");
  EXPECT_EQ(ClassStateWindowUpdates::OnClassOverorBeforeUpdateWindow(host_), 0);
  EXPECT_EQ(Label(L"Class"), L"已下课");
  EXPECT_EQ(host_.mixer.Ids(), std::vector<UINT>{WM_CLASS_MIXER_MIC_ON});
  EXPECT_EQ(std::wstring(Button(L"btnF2Speak")->GetNormalImage().GetData()), L"speaking.png");
  EXPECT_TRUE(host_.toasts_.empty());

  host_.raiseHandMode = true;
  // The timer is started and the button disabled beforehand so that the later checks prove a
  // change made by the call: the timer has to be gone and the button enabled again. host_ is not
  // cleared between the two calls, so the single video message is the total of both.
  SetTimer(host_.main.Handle(), 10005, 1000, nullptr);
  Button(L"btnAllowRaiseHand")->SetEnabled(false);
  ClassStateWindowUpdates::OnClassOverorBeforeUpdateWindow(host_);
  EXPECT_EQ(host_.video.Ids(), std::vector<UINT>{WM_CLASS_AV_CLOSE_MIC});
  for (const wchar_t* name : {L"btnF2Speak", L"btnAutoSpeak"}) {
    EXPECT_FALSE(Button(name)->IsEnabled());
    EXPECT_EQ(std::wstring(Button(name)->GetNormalImage().GetData()), L"f_03.png");
  }
  CButtonUI* raise = Button(L"btnAllowRaiseHand");
  EXPECT_TRUE(raise->IsEnabled());
  // All three button states must carry the same picture, or hovering over or pressing the button
  // would show a different one from its resting state.
  for (const CDuiString& image : {raise->GetNormalImage(), raise->GetHotImage(), raise->GetPushedImage()}) {
    EXPECT_EQ(std::wstring(image.GetData()), L"f_68.png");
  }
  EXPECT_EQ(host_.toasts_, std::vector<std::wstring>{L"发言结束，已成功下麦"});
  EXPECT_FALSE(host_.main.HasTimer(10005));
  EXPECT_FALSE(host_.raiseHandMode);
}

TEST_F(WindowUpdatesTest, ForTheTeacherClassOverOnlyEndsTheRaiseHandMode) {
  EnterTestLesson(1, kTeacher);
  // The mode is on just as in the student's second call, so the role alone accounts for the
  // difference: no WM_CLASS_AV_CLOSE_MIC, no toast and no label text, while the flag is still
  // switched off.
  host_.raiseHandMode = true;
  ClassStateWindowUpdates::OnClassOverorBeforeUpdateWindow(host_);
  EXPECT_EQ(Label(L"Class"), L"");
  EXPECT_EQ(Label(L"AssClass"), L"");
  EXPECT_TRUE(host_.video.Ids().empty());
  EXPECT_TRUE(host_.toasts_.empty());
  EXPECT_FALSE(host_.raiseHandMode);
}

// The speak buttons as a student sees them after class over, painted with the skin's own pictures
// (kept as classover_buttons.png in the test's program folder with VEKO_KEEP_PROGRAM_FOLDER).
TEST_F(WindowUpdatesTest, TheStudentsSpeakButtonsShowTheSkinsPictures) {
  const std::string skin = CLASSROOM_TEST_SKIN_ART_DIR;
  // Both are static calls, so they change the resource setting of the paint manager class rather
  // than of pm. They come before the dialog is built so that picture names such as raisehand.png
  // are looked up in the skin folder.
  CPaintManagerUI::CloseResourceZip();
  CPaintManagerUI::SetResourcePath(CDuiString::FromUtf8(skin.c_str()));
  CPaintManagerUI pm;
  pm.Init(nullptr);
  CDialogBuilder builder;
  CControlUI* root = builder.Create(
      L"<Window size=\"350,56\"><HorizontalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,14,10,14\" childpadding=\"10\">"
      L"<Button name=\"btnF2Speak\" text=\"按F2发言\" width=\"104\" height=\"28\" textcolor=\"#FFFFFFFF\" "
      L"textpadding=\"28,0,8,0\"/><Button name=\"btnAutoSpeak\" text=\"自由发言\" width=\"104\" height=\"28\" "
      L"textcolor=\"#FFFFFFFF\" textpadding=\"28,0,8,0\"/><Button name=\"btnAllowRaiseHand\" text=\"开启举手\" "
      L"width=\"96\" height=\"28\" textcolor=\"#FF2A3340\" textpadding=\"30,0,8,0\" "
      L"foreimage=\"file='raisehand.png' dest='8,4,28,24'\"/></HorizontalLayout></Window>",
      nullptr, nullptr, &pm);
  ASSERT_TRUE(root);
  pm.AttachDialog(root);
  // From here the code under test finds its buttons in pm's tree instead of the fake one. The
  // lambda holds pm by reference, and host_ outlives pm, so no lookup through host_ may happen
  // after the test body ends.
  host_.findOverride = [&](const wchar_t* name) { return pm.FindControl(name); };
  EnterTestLesson(3, kStudent);
  host_.raiseHandMode = true;
  ClassStateWindowUpdates::OnClassOverorBeforeUpdateWindow(host_);
  // The layout has to run before the picture is saved and before GetPos is read below, since the
  // sample points are offsets from the buttons' laid-out rectangles.
  pm.UpdateLayout();
  const std::string shot = TempProgramFolder() + "classover_buttons.png";
  ASSERT_TRUE(pm.SaveToPng(CDuiString::FromUtf8(shot.c_str())));
  cairo_surface_t* surface = cairo_image_surface_create_from_png(shot.c_str());
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  // Cairo's stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
  // pixels. The mask drops the top byte and leaves 0xRRGGBB, with red in bits 16 to 23 and blue in
  // bits 0 to 7.
  auto pixel = [&](int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
  };
  const RECT speak = pm.FindControl(L"btnF2Speak")->GetPos();
  // By the layout's numbers the raise button starts at x = 10+104+10+104+10 = 238. Its sample at
  // left + 90 lies right of the icon, which ends at 28, and inside the 8-pixel right text padding,
  // which starts at 96-8 = 88, so neither covers the button face.
  const RECT raise = pm.FindControl(L"btnAllowRaiseHand")->GetPos();
  EXPECT_EQ(pixel(speak.left + 90, speak.top + 14), 0xBFC5CEu) << "the grey of f_03.png";
  EXPECT_EQ(pixel(raise.left + 90, raise.top + 4), 0xEAF0FAu) << "the face of f_68.png";
  const std::uint32_t border = pixel(raise.left + 48, raise.top);
  EXPECT_GT(border & 0xFFu, (border >> 16) & 0xFFu) << "its blue border";
  cairo_surface_destroy(surface);
}

}  // namespace
