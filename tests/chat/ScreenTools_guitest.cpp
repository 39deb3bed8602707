// The screenshot tool and the region picker on a real X display, over a window that shows a known
// pattern: real pointer input through XTest, the saved file and the clipboard read by another
// program. Screenshots of what the user sees are kept in the test output folder.
#include <cairo.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "dialogs/CScreenSpyDlg.h"
#include "dialogs/ScreenShareDlg.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/win32/CairoDC.h"
#include "platform/win32/Utf8.h"
#include "tests/display/DisplayTestSupport.h"

// Runs the screenshot tool and the region picker with pointer and key input over a full-screen
// PatternWindow, whose colour at each point can be computed. The fixture shows the first pattern
// before each test. A tool is created, waited for, and operated by drags and clicks at the button
// places it reports; ClassroomRecorder stands in as the main window and notes the messages sent to
// it. Saved or copied pictures are then sampled against the pattern, which shows both that the
// right area was taken and when it was taken.
extern char** environ;

namespace {

using namespace displaytest;

// Cells of 60 px with colours that differ between the two patterns at every cell.
std::uint32_t PatternColour(int x, int y, bool second) {
  // Integer division finds the cell. (330, 330) is in cell 5, 5: red is 5 * 37 = 185, green 5 * 53
  // = 265, which wraps to 9, and blue is 0xC0. In the second pattern red wraps to 57 and blue is
  // 0x20, so the two cannot be confused.
  const int cx = x / 60, cy = y / 60;
  const std::uint32_t r = static_cast<std::uint32_t>((cx * 37 + (second ? 128 : 0)) % 256);
  const std::uint32_t g = static_cast<std::uint32_t>((cy * 53) % 256);
  const std::uint32_t b = second ? 0x20u : 0xC0u;
  return (r << 16) | (g << 8) | b;
}

class PatternWindow {
 public:
  PatternWindow() {
    // The handler is set before the window is created, so that its first paint already draws the
    // pattern.
    window_.handler = [this](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
      PAINTSTRUCT ps;
      cairo_t* cr = CairoOfDC(BeginPaint(hwnd, &ps));
      if (cr) {
        for (int y = 0; y < 1080; y += 60)
          for (int x = 0; x < 1920; x += 60) {
            const std::uint32_t c = PatternColour(x, y, second_);
            cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
            cairo_rectangle(cr, x, y, 60, 60);
            cairo_fill(cr);
          }
      }
      // Stands outside the test for a cairo context because each BeginPaint needs its EndPaint;
      // without it the window would stay invalid and be painted again and again.
      EndPaint(hwnd, &ps);
      return 0;
    };
    window_.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 1080});
  }
  void Show(bool second) {
    // Set before the repaint is requested, since the handler reads it while painting.
    second_ = second;
    InvalidateRect(window_.hwnd, nullptr, FALSE);
    // Waits for the colour on the screen itself, as a tool that captures the screen would
    // otherwise still get the old picture. The point is the middle of a cell, away from its
    // borders.
    PumpUntil([&] { return ScreenPixel(330, 330) == PatternColour(330, 330, second); });
  }

 private:
  RecordingWindow window_;
  bool second_ = false;
};

// The classroom window as the tools see it: it records what they send.
struct ClassroomRecorder {
  RecordingWindow window;
  std::wstring screenshotPath;
  int screenshots = 0;
  int shares = 0;
  // Starts at a value the tests do not expect, so a share message that never came cannot pass for
  // kind 0.
  WPARAM shareKind = 99;
  bool pickerShownOnShare = false;
  RECT shareRect{};
  // Filled in by the test once the picker has a window; while it is null, the visibility check in
  // the handler gives false.
  HWND picker = nullptr;

  ClassroomRecorder() {
    window.handler = [this](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == WM_CLASS_SCREENSHOT_READY) {
        screenshotPath = reinterpret_cast<const wchar_t*>(wp);  // valid during the call only
        ++screenshots;
        return 0;
      }
      if (msg == WM_CLASS_BEGIN_SCREEN_SHARE) {
        ++shares;
        shareKind = wp;
        // The rectangle travels in a global, not in the message, so it has to be filled before the
        // message is sent. It is copied now, together with the picker's visibility, because both
        // may change once the handler returns.
        shareRect = g_shareRect;
        pickerShownOnShare = picker && IsWindowVisible(picker);
        return 0;
      }
      return DefWindowProcW(hwnd, msg, wp, lp);
    };
    window.Create(WS_POPUP, RECT{0, 0, 10, 10});
    g_messageManager.SetMainWindowHandle(window.hwnd);
  }
  // Runs before the member window is destroyed, so the manager does not keep a handle to a window
  // that is gone.
  ~ClassroomRecorder() { g_messageManager.SetMainWindowHandle(nullptr); }
};

// The flush completes pending drawing before the memory is read. The stride counts bytes, so it is
// applied before the cast to 32-bit pixels; the mask drops the top byte, which is not part of the
// colour.
std::uint32_t SurfacePixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                           y * cairo_image_surface_get_stride(s));
  return row[x] & 0xFFFFFF;
}

// Every 7th pixel of the picture against the pattern at the selection's place.
int Mismatches(cairo_surface_t* picture, RECT from, bool second) {
  // Pixel (0, 0) of the picture belongs to the selection's top-left corner on the screen. A 400 x
  // 300 picture is sampled at 58 x 43 points. The picture must be at least as large as the
  // rectangle, as positions are not checked here.
  int bad = 0;
  for (int y = 0; y < from.bottom - from.top; y += 7)
    for (int x = 0; x < from.right - from.left; x += 7)
      bad += SurfacePixel(picture, x, y) != PatternColour(from.left + x, from.top + y, second);
  return bad;
}

// Plays the drag in steps with a pause after each, so that the tool sees a press, a move on the
// way, a move to the end and a release as separate events.
void DragWithPointer(POINT from, POINT to) {
  MovePointer(from.x, from.y);
  Settle(30);
  Button(1, true);
  Settle(30);
  MovePointer((from.x + to.x) / 2, (from.y + to.y) / 2);
  Settle(30);
  MovePointer(to.x, to.y);
  Settle(30);
  Button(1, false);
  Settle(80);
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The folder and the name are joined without a separator, so the folder has to end in a slash.
std::string Output(const std::string& name) { return std::string(CHAT_TEST_OUTPUT_DIR) + name; }

// Runs another program and keeps our loop turning meanwhile (it asks us for the clipboard).
int RunPumping(std::vector<std::string> args, int limitMs = 15000) {
  // The pointers refer to the strings in args, which is taken by value and so stays alive and
  // writable for the call. The list ends in a null, as posix_spawn requires.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument must be the program's path. It reports
  // an error through its result, and any value but 0 means no child was started.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // Asks without blocking. A plain wait would stop our message loop, and a child that is waiting
  // for our clipboard data would then never finish.
  const bool ended = PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limitMs);
  if (!ended) {
    kill(pid, SIGKILL);
    // After the kill this wait may block: it collects the child so that no zombie remains.
    waitpid(pid, &status, 0);
    return -1;
  }
  // Exit codes run from 0 to 255, so -1 stays free for a failed start, a timeout or an end by a
  // signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScreenToolsTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // The id becomes a folder in the path of saved screenshots, which the confirm test looks for.
    g_userManager.SetLectureId(77);
    pattern_ = std::make_unique<PatternWindow>();
    Settle();
    pattern_->Show(false);
  }
  void TearDown() override {
    // The window is destroyed while the base fixture is still set up, in the reverse order of
    // SetUp.
    pattern_.reset();
    DisplayTest::TearDown();
  }
  std::unique_ptr<PatternWindow> pattern_;
};

TEST_F(ScreenToolsTest, ConfirmSavesThePatternsPixelsAndHandsThePathToTheClassroom) {
  ClassroomRecorder classroom;
  auto tool = std::make_unique<CScreenSpyDlg>();
  ASSERT_TRUE(tool->Create(ScreenToolDlg::kTemplate, nullptr));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(tool->GetSafeHwnd()); }));
  Settle();
  // Before any selection the frozen screen is dimmed everywhere: half of the pattern's colour.
  const std::uint32_t dimmed = ScreenPixel(330, 330), plain = PatternColour(330, 330, false);
  // Compares the lowest byte, blue: 0xC0 is 192, so about 96 is expected, with 3 to spare for
  // rounding.
  EXPECT_NEAR(static_cast<int>(dimmed & 0xFF), static_cast<int>((plain & 0xFF) / 2), 3);
  ASSERT_TRUE(SaveScreen(Output("screenshot_tool_start.png")));

  const RECT selection{300, 200, 700, 500};
  DragWithPointer(POINT{700, 500}, POINT{300, 200});  // from bottom-right to top-left
  ASSERT_TRUE(tool->Selection().Done());
  const RECT got = tool->Selection().Normalised();
  EXPECT_TRUE(got.left == 300 && got.top == 200 && got.right == 700 && got.bottom == 500);
  // Inside the selection the pattern shows plainly, with the red frame on its edge.
  EXPECT_EQ(ScreenPixel(400, 350), PatternColour(400, 350, false));
  // (450, 200) is on the top edge between the left and middle handles, so the frame itself is hit
  // there.
  EXPECT_EQ(ScreenPixel(450, 200), 0xFF0000u);
  ASSERT_EQ(tool->ButtonPlaces().size(), 2u);
  const RECT confirm = tool->ButtonPlaces()[1].hit;
  MovePointer(Centre(confirm).x, Centre(confirm).y);
  // Waiting for the hover state also confirms that entry 1 of the button places is the confirm
  // button.
  ASSERT_TRUE(PumpUntil([&] { return tool->Hover() == CScreenSpyDlg::kHoverConfirm; }));
  Settle();
  ASSERT_TRUE(SaveScreen(Output("screenshot_tool_selection.png")));

  Click(Centre(confirm).x, Centre(confirm).y);
  ASSERT_TRUE(PumpUntil([&] { return classroom.screenshots == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(tool->GetSafeHwnd()); }));
  EXPECT_NE(classroom.screenshotPath.find(L"resQuellanTempImage/77/tempimage"), std::wstring::npos);
  cairo_surface_t* saved = cairo_image_surface_create_from_png(Utf8::FromWide(classroom.screenshotPath).c_str());
  ASSERT_EQ(cairo_surface_status(saved), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(saved), 400);
  EXPECT_EQ(cairo_image_surface_get_height(saved), 300);
  // The samples include the first row and column, where the red frame was on the screen. No
  // mismatch therefore means that neither frame nor dimming got into the file.
  EXPECT_EQ(Mismatches(saved, selection, false), 0);
  cairo_surface_destroy(saved);
  // The tool leaves the file in place after handing over its path, so the test removes it.
  std::filesystem::remove(Utf8::FromWide(classroom.screenshotPath));
}

TEST_F(ScreenToolsTest, ADoubleClickCopiesTheFrozenPixelsNotTheScreensNewOnes) {
  ClassroomRecorder classroom;
  // The order matters: the picture is taken in the constructor, so the tool must exist before the
  // pattern changes, while its window is created afterwards.
  auto tool = std::make_unique<CScreenSpyDlg>();  // freezes the first pattern
  pattern_->Show(true);                             // the screen changes behind it
  ASSERT_TRUE(tool->Create(ScreenToolDlg::kTemplate, nullptr));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(tool->GetSafeHwnd()); }));
  Settle();
  DragWithPointer(POINT{120, 130}, POINT{420, 330});
  ASSERT_TRUE(tool->Selection().Done());
  MovePointer(250, 250);
  Settle(30);
  // The two clicks follow each other without a pause so that they count as a double click, and
  // they are inside the selection.
  Click(250, 250);
  Click(250, 250);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(tool->GetSafeHwnd()); }));
  EXPECT_EQ(classroom.screenshots, 0);  // nothing saved, nothing sent

  // Another program reads the picture from the X clipboard.
  const std::string out = Output("screenshot_tool_clipboard.png");
  // Removes the result of an earlier run, which could otherwise be read in place of a new one.
  std::filesystem::remove(out);
  ASSERT_EQ(RunPumping({CHAT_CLIPBOARD_PROBE, "image", out}), 0);
  cairo_surface_t* copied = cairo_image_surface_create_from_png(out.c_str());
  ASSERT_EQ(cairo_surface_status(copied), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(copied), 300);
  EXPECT_EQ(cairo_image_surface_get_height(copied), 200);
  const RECT selection{120, 130, 420, 330};
  EXPECT_EQ(Mismatches(copied, selection, false), 0);
  // The counter-check: the same samples must differ from the second pattern, so the match above
  // cannot come from a comparison that accepts anything.
  EXPECT_GT(Mismatches(copied, selection, true), 0);
  cairo_surface_destroy(copied);
}

TEST_F(ScreenToolsTest, ThePickerSharesTheRegionWhileStillShownAndHidesAfter) {
  ClassroomRecorder classroom;
  auto picker = std::make_unique<ScreenShareDlg>();
  ASSERT_TRUE(picker->Create(ScreenToolDlg::kTemplate, nullptr));
  // The recorder needs the handle before the share begins, because it checks the picker's
  // visibility inside the message.
  classroom.picker = picker->GetSafeHwnd();
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(picker->GetSafeHwnd()); }));
  Settle();
  DragWithPointer(POINT{600, 300}, POINT{700, 500});  // 100 wide: the region grows to 260 x 188
  ASSERT_EQ(picker->ButtonPlaces().size(), 3u);
  const RECT start = picker->ButtonPlaces()[2].hit;
  MovePointer(Centre(start).x, Centre(start).y);
  ASSERT_TRUE(PumpUntil([&] { return picker->Hover() == ScreenShareDlg::kHoverStart; }));
  Settle();
  ASSERT_TRUE(SaveScreen(Output("region_picker.png")));

  Click(Centre(start).x, Centre(start).y);
  ASSERT_TRUE(PumpUntil([&] { return classroom.shares == 1; }));
  EXPECT_EQ(classroom.shareKind, 0u);
  EXPECT_TRUE(classroom.pickerShownOnShare);
  // The margins give 600 - 3 = 597, 300 - 8 = 292 and 500 + 10 = 510. The width of 106 is below
  // the smallest one, so the right edge is 597 + 260 = 857.
  EXPECT_TRUE(classroom.shareRect.left == 597 && classroom.shareRect.top == 292 && classroom.shareRect.right == 857 &&
              classroom.shareRect.bottom == 510)
      << classroom.shareRect.left << "," << classroom.shareRect.top << "," << classroom.shareRect.right << ","
      << classroom.shareRect.bottom;
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(picker->GetSafeHwnd()); }));

  // A new picker, the full screen: the primary screen whatever is selected.
  picker = std::make_unique<ScreenShareDlg>();
  ASSERT_TRUE(picker->Create(ScreenToolDlg::kTemplate, nullptr));
  // The new picker has another window, so the recorder's handle is replaced as well.
  classroom.picker = picker->GetSafeHwnd();
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(picker->GetSafeHwnd()); }));
  Settle();
  // A selection is still needed for the buttons to have places, but its size must not show in the
  // shared rectangle.
  DragWithPointer(POINT{600, 300}, POINT{1000, 500});
  const RECT full = picker->ButtonPlaces()[1].hit;
  Click(Centre(full).x, Centre(full).y);
  // The recorder counts on from the first share, so the second one brings it to 2.
  ASSERT_TRUE(PumpUntil([&] { return classroom.shares == 2; }));
  EXPECT_EQ(classroom.shareKind, 1u);
  EXPECT_TRUE(classroom.shareRect.left == 0 && classroom.shareRect.top == 0 && classroom.shareRect.right == 1920 &&
              classroom.shareRect.bottom == 1080);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(picker->GetSafeHwnd()); }));
}

// Uses a new tool for each way of closing, with no selection drawn. EXPECT at the end lets the
// right button be tried even if Escape failed.
TEST_F(ScreenToolsTest, EscapeAndTheRightButtonCloseTheTool) {
  for (bool escape : {true, false}) {
    auto tool = std::make_unique<CScreenSpyDlg>();
    ASSERT_TRUE(tool->Create(ScreenToolDlg::kTemplate, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(tool->GetSafeHwnd()); }));
    Settle();
    if (escape) {
      Tap(XK_Escape);
    } else {
      MovePointer(500, 500);
      // In X the right button is number 3.
      Click(500, 500, 3);
    }
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tool->GetSafeHwnd()); })) << (escape ? "Esc" : "right button");
  }
}

}  // namespace
