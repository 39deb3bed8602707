// The chat rich-edit functions with the real chat image component: markup, size bands, picture
// insertion and its failures, the picture under a point, saving a picture, and the component's
// OLE callback (copy, paste, drop).
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fstream>

#include "ChatTestSupport.h"
#include "dialogs/ChatRichEdit.h"
#include "platform/ole/ComPtr.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/GdiplusEncoders.h"

using namespace chattest;

namespace {

// Drives the chat rich-edit functions on windowless edits that hold real picture objects, and
// checks the text, markup, selection or files that result. Tests that need pictures draw them into
// a scratch folder, append or insert them through the edit's text services and host, and may then
// look them up by point or through the OLE interface. Markup reads a whole edit back as the string
// form. For copy and drop, InstallCallback ties an edit to a MarkupWindow, which receives the
// markup as a notification while the edit's own text stays as it was.
std::wstring Markup(ITextServices* services) {
  std::wstring m;
  RichEditToMarkup(services, m);
  return m;
}

// Builds each edit step by step and reads it back as one string. A slash in typed text comes out
// doubled, so typed text that looks like a picture tag cannot be mistaken for one: "/c[" becomes
// "//c[".
TEST(ChatRichEdit, MarkupOfTextPicturesAndFaces) {
  TempFolder dir;
  const std::wstring x = DrawPng(dir, "x.png", 20, 20);
  struct Step {
    const wchar_t* text;  // appended as text when set
    int face;             // else a picture with this face index
  };
  struct Case {
    std::vector<Step> steps;
    std::wstring expected;
  };
  // A picture with face index -1 is written with its full path; one with an index of 0 or more is
  // written as a face with three digits, so 7 gives "007".
  const std::wstring pic = L"/c[\"" + x + L"\"]";
  const Case cases[] = {
      {{{L"a/b", 0}, {nullptr, -1}, {L"c", 0}}, L"a//b" + pic + L"c"},
      {{{nullptr, 7}}, L"/f[\"007\"]"},
      {{{nullptr, -1}, {nullptr, -1}}, pic + pic},
      {{{nullptr, -1}, {L"tail", 0}}, pic + L"tail"},
      {{{L"typed /c[\"x\"] stays text", 0}}, L"typed //c[\"x\"] stays text"},
      {{}, L""},
  };
  for (const Case& c : cases) {
    ChatEdit e;
    for (const Step& s : c.steps) {
      if (s.text) RichEditAppendText(e.Services(), s.text, FALSE);
      else ASSERT_EQ(RichEditAppendImage(e.Services(), e.Host(), x.c_str(), -1, s.face, 0xFFFFFF), 1);
    }
    EXPECT_EQ(Markup(e.Services()), c.expected);
  }
}

// The band follows height against width, and pictures lower than 300 stay at 40 whatever their
// width. 258 x 300 already counts as tall for display (140) while 259 x 300 does not. The input
// box has its own, smaller values: 600 x 1000 gives 140 for display and 100 for input.
TEST(ChatRichEdit, SizeBands) {
  struct Case {
    int w, h, display, input;
  };
  const Case cases[] = {
      {400, 300, 40, 40}, {600, 1000, 140, 100}, {10, 900, 258, 205}, {5000, 299, 40, 40},
      {259, 300, 40, 40}, {258, 300, 140, 40},   {100, 300, 225, 150}, {33, 900, 225, 150},
      {20, 900, 255, 200}, {15, 900, 258, 205},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChatImageSizeBand(c.w, c.h, false), c.display) << c.w << "x" << c.h;
    EXPECT_EQ(ChatImageSizeBand(c.w, c.h, true), c.input) << c.w << "x" << c.h;
  }
}

TEST(ChatRichEdit, StyledAppendFormatsOnlyItsRunAndKeepsTheSelection) {
  ChatEdit e;
  RichEditAppendText(e.Services(), L"head ", FALSE);
  RichEditSetSel(e.Services(), 1, 2);
  // The selection is set to 1..2 beforehand because the append has to select its own run to format
  // it, and must then put the user's selection back.
  RichEditAppendStyledText(e.Services(), L"[老师]", L"宋体", 9, 0x60BE65, TRUE, FALSE, FALSE, FALSE, 300, FALSE);
  LONG a = 0, b = 0;
  RichEditGetSel(e.Services(), a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  CHARFORMAT2W f;
  // "head " takes positions 0 to 4, so the four characters of the styled run are 5 to 9.
  RichEditSetSel(e.Services(), 5, 9);
  RichEditGetSelCharFormat(e.Services(), f);
  EXPECT_EQ(f.crTextColor, 0x60BE65u);
  EXPECT_TRUE(f.dwEffects & CFE_BOLD);
  // Character heights are in twips, 20 to the point: 9 points give 180.
  EXPECT_EQ(f.yHeight, 180);
  EXPECT_STREQ(f.szFaceName, L"宋体");
  RichEditSetSel(e.Services(), 0, 4);
  RichEditGetSelCharFormat(e.Services(), f);
  EXPECT_FALSE(f.dwEffects & CFE_BOLD);
  EXPECT_EQ(e.edit->Model().ParaFormat(0).startIndent, 300);
}

TEST(ChatRichEdit, PicturesThatCannotBeShownLeaveTheEditUnchanged) {
  TempFolder dir;
  const std::wstring good = DrawPng(dir, "good.png", 10, 10);
  const std::wstring fake = dir.File("fake.png");
  // This file exists and has a picture's extension, so only decoding its content can reveal that
  // it is no picture.
  std::ofstream(std::filesystem::path(Utf8::FromWide(fake))) << "not a picture";
  ChatEdit e;
  RichEditAppendText(e.Services(), L"abc", FALSE);
  RichEditSetSel(e.Services(), 1, 2);
  // The upper-case scheme checks that an address is recognised whatever its case. Append and
  // insert are both tried on each path, since either could leave a stray character or move the
  // selection.
  for (const std::wstring& path : {dir.File("missing.png"), fake, std::wstring(L"HTTP://example.com/p.png"),
                                   std::wstring(L"ftp://x"), std::wstring()}) {
    EXPECT_EQ(RichEditAppendImage(e.Services(), e.Host(), path.c_str(), -1, -1, 0xFFFFFF), 0) << Utf8::FromWide(path);
    EXPECT_EQ(RichEditInsertImage(e.Services(), e.Host(), path.c_str(), -1, -1, 0xFFFFFF), 0);
  }
  EXPECT_EQ(e.edit->GetText(), L"abc");
  LONG a = 0, b = 0;
  RichEditGetSel(e.Services(), a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // The good picture is used here so that the null argument is the only possible reason for the 0.
  EXPECT_EQ(RichEditAppendImage(nullptr, e.Host(), good.c_str(), -1, -1, 0), 0);
  EXPECT_EQ(RichEditAppendImage(e.Services(), nullptr, good.c_str(), -1, -1, 0), 0);
}

// A 100 x 400 picture inserted at the end brings a paragraph break with it, and the insertion
// point stays between the two. The second picture therefore lands before the same break, and being
// 100 x 100 it adds none of its own.
TEST(ChatRichEdit, TallPictureInTheInputBoxStandsBeforeItsBreak) {
  TempFolder dir;
  const std::wstring tall = DrawPng(dir, "tall.png", 100, 400);
  const std::wstring small = DrawPng(dir, "small.png", 100, 100);
  ChatEdit e;
  RichEditAppendText(e.Services(), L"hi", FALSE);
  RichEditSetSel(e.Services(), -1, -1);
  ASSERT_EQ(RichEditInsertImage(e.Services(), e.Host(), tall.c_str(), -1, -1, 0xFFFFFF), 1);
  EXPECT_EQ(e.edit->GetText(), std::wstring(L"hi\uFFFC\r"));
  ASSERT_EQ(RichEditInsertImage(e.Services(), e.Host(), small.c_str(), -1, -1, 0xFFFFFF), 1);
  EXPECT_EQ(e.edit->GetText(), std::wstring(L"hi\uFFFC\uFFFC\r"));
}

TEST(ChatRichEdit, PictureUnderAPointAndItsPathAndFormat) {
  TempFolder dir;
  const std::wstring path = DrawPng(dir, "p.png", 60, 40);
  ChatEdit e;
  RichEditAppendText(e.Services(), L"look: ", FALSE);
  ASSERT_EQ(RichEditAppendImage(e.Services(), e.Host(), path.c_str(), -1, -1, 0xFFFFFF), 1);
  // Character positions depend on the layout, so the edit is painted once before PosFromChar is
  // asked.
  e.Paint();
  // "look: " has six characters, which makes the picture character 6. It is 60 x 40, so adding 30
  // and 20 to its corner hits the middle, while 5 to the left of it is still text.
  const POINT at = e.edit->PosFromChar(6);
  ComPtr<IChatImageObject> image;
  ASSERT_EQ(RichEditImageAtPoint(e.Services(), at.x + 30, at.y + 20, image.Put()), 1);
  BSTR got = nullptr;
  image->GetFilePath(&got);
  EXPECT_EQ(std::wstring(got), path);
  // The path arrives as a BSTR that belongs to the caller, so it is freed here after the
  // comparison.
  SysFreeString(got);
  GUID format{};
  image->GetImageFormat(&format);
  EXPECT_EQ(format, Gdiplus::ImageFormatPNG);
  ComPtr<IChatImageObject> none;
  EXPECT_EQ(RichEditImageAtPoint(e.Services(), at.x - 5, at.y + 20, none.Put()), 0);
  EXPECT_FALSE(none);
}

TEST(ChatRichEdit, SavedPicturesDecodeAndFailuresLeaveNoFile) {
  TempFolder dir;
  const std::wstring path = DrawPng(dir, "s.png", 32, 24, 0xFF0000);
  ChatEdit e;
  ASSERT_EQ(RichEditAppendImage(e.Services(), e.Host(), path.c_str(), -1, -1, 0xFFFFFF), 1);
  e.Paint();
  ComPtr<IRichEditOle> ole = ComPtr<IRichEditOle>::Adopt(RichEditGetOle(e.Services()));
  REOBJECT object;
  ASSERT_EQ(ole->GetObject(0, &object, REO_GETOBJ_POLEOBJ), S_OK);
  // GetObject hands out the object with a reference that the caller has to release, hence the
  // ComPtr around it.
  ComPtr<IOleObject> held = ComPtr<IOleObject>::Adopt(object.poleobj);
  ComPtr<IChatImageObject> image;
  ASSERT_EQ(held->QueryInterface(IID_IChatImageObject, reinterpret_cast<void**>(image.Put())), S_OK);
  for (const char* name : {"out.png", "out.jpg", "out.bmp"}) {
    const std::wstring target = dir.File(name);
    BSTR b = SysAllocString(target.c_str());
    EXPECT_EQ(image->SaveAs(b), S_OK) << name;
    SysFreeString(b);
    GdkPixbuf* back = gdk_pixbuf_new_from_file(Utf8::FromWide(target).c_str(), nullptr);
    ASSERT_NE(back, nullptr) << name;
    EXPECT_EQ(gdk_pixbuf_get_width(back), 32);
    // The first byte of a pixbuf is the red channel. The limit of 200 instead of 255 leaves room
    // for JPEG loss, yet a swap of red and blue would still fail.
    EXPECT_GT(gdk_pixbuf_get_pixels(back)[0], 200);  // red survives
    g_object_unref(back);
  }
  // One name has a format that cannot be saved, the other a folder that does not exist. Neither
  // may leave a partly written file.
  for (const char* name : {"out.gif", "nodir/out.png"}) {
    const std::wstring target = dir.File(name);
    BSTR b = SysAllocString(target.c_str());
    EXPECT_LT(image->SaveAs(b), 0) << name;
    SysFreeString(b);
    EXPECT_FALSE(std::filesystem::exists(Utf8::FromWide(target)));
  }
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) files += entry.is_regular_file();
  EXPECT_EQ(files, 4u);  // the picture and three copies; no leftovers
}

// A window that records the chat markup of EN_OLEMARKUP.
struct MarkupWindow {
  // The window procedure is a lambda without captures, so what it records must be static. All
  // windows of this type share these values.
  static inline std::wstring received;
  static inline UINT_PTR from = 0;
  HWND hwnd = nullptr;
  MarkupWindow() {
    WNDCLASSEXW wc{};
    wc.lpszClassName = L"ChatMarkupTestWindow";
    wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
      if (msg == WM_NOTIFY) {
        auto* n = reinterpret_cast<NMOLEMARKUP*>(l);
        if (n->nmhdr.code == EN_OLEMARKUP) {
          // The markup is copied into a string of its own, so the test can read it after the
          // notification has returned.
          received = n->markup;
          from = n->nmhdr.idFrom;
        }
        return 0;
      }
      return DefWindowProcW(h, msg, w, l);
    };
    RegisterClassExW(&wc);
    hwnd = CreateWindowExW(0, L"ChatMarkupTestWindow", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // The static string outlives the window, so the text of an earlier test is dropped here.
    received.clear();
  }
  ~MarkupWindow() { DestroyWindow(hwnd); }
};

// Creates the component's callback, gives it the window and the text services, and only then hands
// it to the edit, so that it is complete before the edit can call it. The edit takes its own
// reference, which lets a caller ignore the returned pointer. EXPECT is used because ASSERT cannot
// return from a function with a result.
ComPtr<IChatOleCallback> InstallCallback(ChatEdit& e, HWND window) {
  ComPtr<IChatOleCallback> callback;
  EXPECT_EQ(CoCreateInstance(CLSID_ChatImageObject, nullptr, CLSCTX_INPROC_SERVER, IID_IChatOleCallback,
                             reinterpret_cast<void**>(callback.Put())),
            S_OK);
  callback->SetNotifyWindow(window);
  callback->SetTextServices(e.Services());
  LRESULT r = 0;
  e.Services()->TxSendMessage(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback.Get()), &r);
  return callback;
}

TEST(ChatRichEdit, CopiesOfPicturesPasteAsMarkupAndPlainPasteKeepsText) {
  TempFolder dir;
  const std::wstring path = DrawPng(dir, "c.png", 16, 16);
  // Declared before the edits and so destroyed after them: the callbacks keep a valid window for
  // as long as the edits live.
  MarkupWindow window;
  ChatEdit from, to;
  InstallCallback(from, window.hwnd);
  ComPtr<IChatOleCallback> toCallback = InstallCallback(to, window.hwnd);
  RichEditAppendText(from.Services(), L"a/", FALSE);
  ASSERT_EQ(RichEditAppendImage(from.Services(), from.Host(), path.c_str(), -1, -1, 0xFFFFFF), 1);
  from.edit->SetSel(0, -1);
  from.edit->Copy();
  to.edit->Paste();
  // "a/" becomes "a//", and the picture's tag adds the third slash.
  EXPECT_EQ(MarkupWindow::received, L"a///c[\"" + path + L"\"]");
  // Both edits notify the same window; the sender's id shows that the pasting edit sent it, not
  // the copying one.
  EXPECT_EQ(MarkupWindow::from, reinterpret_cast<UINT_PTR>(to.Services()));
  EXPECT_EQ(to.edit->GetText(), L"");  // the window inserts the markup, not the edit
  to.edit->PasteSpecial(CF_TEXT);
  EXPECT_EQ(to.edit->GetText(), L"a/");
  // A copy of exactly one picture also carries its pixels.
  from.edit->SetSel(2, 3);
  // The picture is character 2, right after "a/", so the range 2 to 3 holds it alone.
  from.edit->Copy();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST(ChatRichEdit, DroppedPictureFilesBecomeMarkupOthersAreRefused) {
  TempFolder dir;
  const std::wstring a = DrawPng(dir, "a.png", 8, 8);
  // This name contains the two characters that close a picture tag, so its path could not be read
  // back from markup. The file is left out although it is a real picture.
  const std::wstring quoted = DrawPng(dir, "q\"].png", 8, 8);
  const std::wstring text = dir.File("t.txt");
  std::ofstream(std::filesystem::path(Utf8::FromWide(text))) << "hello";
  MarkupWindow window;
  ChatEdit e;
  InstallCallback(e, window.hwnd);
  DWORD effect = 0;
  e.edit->GetTxDropTarget()->Drop({a, quoted, text}, POINT{}, &effect);
  // One usable file is enough for the drop to count as a copy; with none, as in the second drop,
  // the effect is none.
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(MarkupWindow::received, L"/c[\"" + a + L"\"]");
  // Cleared so that the empty string checked below can only mean that no markup was sent.
  MarkupWindow::received.clear();
  e.edit->GetTxDropTarget()->Drop({text}, POINT{}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(MarkupWindow::received, L"");
  EXPECT_EQ(e.edit->GetText(), L"");
}

}  // namespace
