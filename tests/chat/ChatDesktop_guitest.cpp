// What the chat needs of the desktop, on a real X display: the system clipboard with other
// programs (Unicode text both ways), the Save As dialog, files dropped from other programs, and the
// picture viewer beside the client.
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/imageview/ImageViewWindow.h"
#include "dialogs/CSaveFileDialog.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/DesktopBackend.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/gtk/GtkFileDrops.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/synchapi.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/display/DisplayTestSupport.h"

// Handed to posix_spawn so that child programs find the same X display through their environment.
extern char** environ;

namespace {

using namespace displaytest;

// The file chooser keeps its settings; without a session bus they stay in memory.
const bool kMemorySettings = setenv("GSETTINGS_BACKEND", "memory", 1) == 0;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// args is taken by value because argv needs writable pointers into strings that live until the
// call returns. argv[0] is used as the path itself, with no search of PATH. Gives -1 when the
// program cannot be started.
pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The loop keeps turning while the child runs: a child that asks for clipboard text owned by this
// process is answered from that loop, and a blocking wait would leave both waiting. A child over
// the limit is killed and reaped. Both that and an end by signal give -1, so 0 means a normal exit
// with success.
int WaitPumping(pid_t pid, int limitMs = 15000) {
  int status = 0;
  if (!PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limitMs)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using ChatDesktopTest = DisplayTest;

TEST_F(ChatDesktopTest, UnicodeTextComesFromOtherProgramsAndGoesToThem) {
  chattest::TempFolder dir;
  const std::string ready = (dir.path / "ready").string();
  const pid_t owner = Spawn({CHAT_CLIPBOARD_PROBE, "own", "学生的文字 from outside", ready});
  ASSERT_GT(owner, 0);
  // The file is the probe's sign that it has taken the clipboard; reading earlier could find the
  // old contents.
  ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(ready); }, 10000));
  std::wstring theirs;
  ASSERT_TRUE(GetClipboardUnicodeText(nullptr, theirs));
  EXPECT_EQ(theirs, L"学生的文字 from outside");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

  // Our copy takes the clipboard over (the other program ends when it loses it) and is read there.
  const std::wstring ours = L"老师好 😀 copy/paste ✓";
  ASSERT_TRUE(SetClipboardUnicodeText(nullptr, ours.c_str()));
  EXPECT_EQ(WaitPumping(owner), 0);
  const std::string out = (dir.path / "text.txt").string();
  ASSERT_EQ(WaitPumping(Spawn({CHAT_CLIPBOARD_PROBE, "text", out})), 0);
  EXPECT_EQ(ReadFile(out), Utf8::FromWide(ours));
}

// Answers the file chooser that appears: in folder with name, or cancelled. The chooser loads its
// folder in the background and ignores an answer given meanwhile, so the answer is repeated until
// the dialog goes.
struct ChooserAnswer {
  std::string folder, name;
  bool accept = true;
  bool answered = false;
  // Counts the ticks that found a mapped chooser. The first prepares the dialog, later ones answer
  // it.
  int polls = 0;
  std::string title;
  // Runs as a GLib timeout inside the loop of DoModal, which blocks the test until the dialog
  // ends. It keeps itself installed, even after answering, and leaves removal to the test.
  static gboolean Poll(gpointer data) {
    auto* self = static_cast<ChooserAnswer*>(data);
    GList* tops = gtk_window_list_toplevels();
    GtkWidget* chooser = nullptr;
    for (GList* l = tops; l; l = l->next)
      if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) chooser = GTK_WIDGET(l->data);
    g_list_free(tops);
    if (!chooser) return G_SOURCE_CONTINUE;
    if (self->polls++ == 0) {
      self->title = gtk_window_get_title(GTK_WINDOW(chooser));
      SaveScreen(std::string(CHAT_TEST_OUTPUT_DIR) + "save_dialog.png");
      if (self->accept) {
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), self->folder.c_str());
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), self->name.c_str());
      }
      return G_SOURCE_CONTINUE;
    }
    if (self->accept) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), self->name.c_str());
    gtk_dialog_response(GTK_DIALOG(chooser), self->accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
    self->answered = true;
    return G_SOURCE_CONTINUE;
  }
};

TEST_F(ChatDesktopTest, TheSaveDialogGivesTheChosenPathWithTheDefaultExtension) {
  chattest::TempFolder dir;
  for (bool accept : {true, false}) {
    ChooserAnswer answer;
    answer.folder = dir.path.string();
    answer.name = "课堂截图";
    answer.accept = accept;
    // The source holds a pointer to answer on this stack frame, so it has to be removed before the
    // loop body ends.
    const guint poll = g_timeout_add(200, ChooserAnswer::Poll, &answer);
    CSaveFileDialog dialog;
    dialog.SetDefExt(L".png");
    dialog.SetFileName(L"未命名");
    dialog.SetFlags(0x40E);
    // Label and pattern are separated by a null, and the list ends with two: the one written here
    // and the terminator of the literal.
    dialog.SetFilter(L"图像文件(*.png)\0*.png\0");
    const wchar_t* title = L"保存图片";
    dialog.SetTitle(title);
    const INT_PTR chosen = dialog.DoModal();
    g_source_remove(poll);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.title, "保存图片");
    if (accept) {
      EXPECT_NE(chosen, 0);
      // The name was given without an extension, so 课堂截图 with the default .png becomes 课堂截图.png.
      EXPECT_EQ(dialog.GetPathName(), Utf8::ToWide((dir.path / "课堂截图.png").string()));
    } else {
      EXPECT_EQ(chosen, 0);
      EXPECT_EQ(dialog.GetPathName(), L"未命名");
    }
  }
}

TEST(FileDropTest, OnlyLocalFilesOfThisHostArrive) {
  const std::string host = std::string("file://") + g_get_host_name() + "/tmp/b.png";
  // Three of the six entries count as local: those with an empty host, localhost and the name of
  // this machine. They come back in the order given, with %20 decoded to a space. The null ends
  // the array.
  const char* uris[] = {"file:///tmp/a%20b.png", "file://localhost/tmp/c.png", host.c_str(),
                        "file://elsewhere/tmp/d.png", "http://example.invalid/e.png", "not a uri", nullptr};
  const std::vector<std::wstring> files = GtkFileDrops::LocalFiles(uris);
  EXPECT_EQ(files, (std::vector<std::wstring>{L"/tmp/a b.png", L"/tmp/c.png", L"/tmp/b.png"}));
  EXPECT_TRUE(GtkFileDrops::LocalFiles(nullptr).empty());
}

TEST_F(ChatDesktopTest, AWindowThatTakesDropsIsADropTargetForFileLists) {
  RecordingWindow window;
  window.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
  Settle();
  GtkWidget* surface = Backend()->ClientWidget(window.hwnd);
  ASSERT_NE(surface, nullptr);
  DesktopBackend* desktop = GetDesktopBackend();
  ASSERT_NE(desktop, nullptr);
  // Accepting sets up the client widget as a GTK drag destination; refusing takes the destination
  // away, and its target list with it.
  ASSERT_TRUE(desktop->AcceptFileDrops(window.hwnd, true));
  GtkTargetList* targets = gtk_drag_dest_get_target_list(surface);
  ASSERT_NE(targets, nullptr);
  EXPECT_TRUE(gtk_target_list_find(targets, gdk_atom_intern_static_string("text/uri-list"), nullptr));
  EXPECT_TRUE(desktop->AcceptFileDrops(window.hwnd, false));
  EXPECT_EQ(gtk_drag_dest_get_target_list(surface), nullptr);
}

TEST(ImageViewTest, APictureIsShownAtItsSizeOrSmallerWithItsProportions) {
  // The expected sizes follow the smaller of the two ratios, and small pictures are not enlarged.
  // 3200x900 in 1600x900 gives ratios 0.5 and 1, hence 1600x450; 1000x2000 gives 1.6 and 0.45,
  // hence 450x900. An empty picture still gets 1x1.
  struct Case {
    int w, h, maxW, maxH, outW, outH;
  } cases[] = {{400, 300, 1600, 900, 400, 300}, {3200, 900, 1600, 900, 1600, 450}, {1000, 2000, 1600, 900, 450, 900},
               {0, 0, 1600, 900, 1, 1}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ImageViewWindow::FitSize(c.w, c.h, c.maxW, c.maxH, w, h);
    EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
  }
}

TEST_F(ChatDesktopTest, TheViewerBesideTheClientShowsAPictureWhosePathHasSpaces) {
  chattest::TempFolder dir;
  std::filesystem::create_directories(dir.path / "a folder");
  const std::wstring picture = chattest::DrawPng(dir, "a folder/my picture.png", 320, 200, 0x22AA44);
  const std::wstring viewer = Utf8::ToWide(VEKO_TEST_PROGRAM_DIR) + L"VekoImageView";
  // Both parts are quoted, or the path would be split at its spaces. The string is not const
  // because CreateProcessW takes a writable command line.
  std::wstring command = L"\"" + viewer + L"\" \"" + picture + L"\"";
  STARTUPINFOW startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(viewer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  // Its window is titled with the picture's name and shows the picture.
  bool shown = false;
  for (int i = 0; i < 100 && !shown; ++i) {
    // xdotool exits with 0 once a window matches; the anchors demand the whole title.
    shown = std::system("xdotool search --name '^my picture.png$' >/dev/null 2>&1") == 0;
    if (!shown) Pump(50);
  }
  EXPECT_TRUE(shown);
  Settle(300);
  SaveScreen(std::string(CHAT_TEST_OUTPUT_DIR) + "image_viewer.png");
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
  // Showing the window is not enough: the viewer must still be running after the settling time.
  EXPECT_EQ(code, STILL_ACTIVE);
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);
}

}  // namespace
