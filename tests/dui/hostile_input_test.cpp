// Inputs that once crashed, leaked or exhausted memory in the skin, picture and text parsers, each
// with the bound behaviour it must give now. The files lie in hostile/ beside this test.
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DuiTestSupport.h"
#include "platform/dui/CSkinArchive.h"
#include "platform/win32/CString.h"

using namespace duitest;
namespace fs = std::filesystem;

namespace {

// Joined as plain text, so DUI_TEST_SOURCE_DIR has to end in a slash.
const std::string kHostile = std::string(DUI_TEST_SOURCE_DIR) + "hostile/";

// A file that cannot be opened gives an empty string and no error. FormatOf then throws
// out_of_range from substr(1), so a missing format file fails the test instead of passing as an
// empty format.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A scratch skin folder of its own, set as the resource path.
struct SkinFolder {
  fs::path dir = fs::path(DUI_TEST_OUTPUT_DIR) / "hostile_skin";
  SkinFolder() {
    // Cleared at the start of each use, so files of an earlier case or run cannot answer for a
    // missing one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    CPaintManagerUI::CloseResourceZip();
    CPaintManagerUI::SetResourcePath(CDuiString::FromUtf8(dir.string().c_str()));
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // builder reads it.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
  void Copy(const std::string& from, const std::string& name) const {
    fs::copy_file(kHostile + from, dir / name, fs::copy_options::overwrite_existing);
  }
};

// Counts the controls the builder asks for, so work that should not happen shows.
struct CountingCallback : IDialogBuilderCallback {
  int built = 0;
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    if (CDuiString(pstrClass).CompareNoCase(L"Custom") != 0) return nullptr;
    // Counts at creation, so a control that is built and then thrown away is still seen.
    ++built;
    return new CControlUI;
  }
};

// Builds a layout into a window model and paints it; the root, or nullptr.
struct PaintedLayout {
  CPaintManagerUI pm;
  CControlUI* root = nullptr;
  explicit PaintedLayout(const wchar_t* file) {
    pm.Init(nullptr);
    CDialogBuilder builder;
    root = builder.Create(file, nullptr, nullptr, &pm);
    if (root) pm.AttachDialog(root);
    pm.UpdateLayout();
    // Painting into an off-screen image runs the drawing code without a window. It happens even
    // when the build failed and there is no root.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200);
    cairo_t* cr = cairo_create(surface);
    pm.PaintTo(cr, RECT{0, 0, 300, 200});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

// The format files hold one selector byte, then the format text.
std::string FormatOf(const std::string& file) { return ReadBytes(kHostile + file).substr(1); }

// Runs one format through three string classes. Each starts with "old", so an empty result shows
// that a refusal clears the former text and does not just leave it.
void ExpectFormatRefused(const std::string& narrow) {
  const CString wide(narrow.c_str());
  CString s(L"old");
  s.Format(wide, 7, L"text");
  EXPECT_TRUE(s.IsEmpty()) << narrow;
  CStringA a("old");
  a.Format(narrow.c_str(), 7, "text");
  EXPECT_TRUE(a.IsEmpty()) << narrow;
  CDuiString d(L"old");
  EXPECT_EQ(d.Format(wide, 7, L"text"), -1) << narrow;
  EXPECT_TRUE(d.IsEmpty()) << narrow;
}

// The name describes the expected behaviour and appears in the failure message; the check runs
// only when the test calls it.
struct HostileCase {
  const char* name;
  std::function<void()> check;
};

const HostileCase kCases[] = {
    {"a skin archive claiming a 1.8 GB entry is refused whole, nothing allocated",
     [] {
       CSkinArchive archive;
       EXPECT_FALSE(archive.Open(kHostile + "claimed_size.zip"));
       std::vector<unsigned char> out;
       // After a refused Open the archive must be without entries, so reading fails too.
       EXPECT_FALSE(archive.Read("main.xml", out));
     }},
    {"an entry that inflates beyond the bound reads as missing; its neighbours still read",
     [] {
       const std::string path = std::string(DUI_TEST_OUTPUT_DIR) + "inflating.zip";
       fs::remove(path);
       int error = 0;
       zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
       ASSERT_NE(z, nullptr);
       // Static because zip_source_buffer does not copy: the bytes must stay valid until zip_close
       // has written them. One byte over the bound is enough, and zeros keep the file on disk
       // small.
       static std::string zeros(CSkinArchive::kMaxEntryBytes + 1, '\0');
       static const std::string small = "<Control/>";
       zip_file_add(z, "big.bin", zip_source_buffer(z, zeros.data(), zeros.size(), 0), 0);
       zip_file_add(z, "small.xml", zip_source_buffer(z, small.data(), small.size(), 0), 0);
       ASSERT_EQ(zip_close(z), 0);
       CSkinArchive archive;
       // Here the archive as a whole still opens; only the oversized entry is withheld, and the
       // small one proves that its neighbour is unharmed.
       ASSERT_TRUE(archive.Open(path));
       std::vector<unsigned char> out;
       EXPECT_FALSE(archive.Read("big.bin", out));
       EXPECT_TRUE(out.empty());
       ASSERT_TRUE(archive.Read("small.xml", out));
       EXPECT_EQ(std::string(out.begin(), out.end()), small);
     }},
    {"a picture wider than a surface can be is refused; the window still paints",
     [] {
       SkinFolder skin;
       skin.Copy("wide_picture.xml", "wide_picture.xml");
       // A cairo image surface can be at most 32767 pixels wide. With a height of 1 the picture
       // passes that limit without needing much memory.
       GdkPixbuf* wide = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 40000, 1);
       gdk_pixbuf_fill(wide, 0xFF0000FF);
       ASSERT_TRUE(gdk_pixbuf_save(wide, (skin.dir / "wide.png").c_str(), "png", nullptr, nullptr));
       g_object_unref(wide);
       PaintedLayout layout(L"wide_picture.xml");
       ASSERT_NE(layout.root, nullptr);
       // A refused picture looks like a missing one to the caller.
       EXPECT_EQ(layout.pm.GetImage(L"wide.png"), nullptr);
     }},
    {"a font size of millions and a text width of millions are bounded",
     [] {
       SkinFolder skin;
       skin.Copy("huge_font.xml", "huge_font.xml");
       PaintedLayout layout(L"huge_font.xml");
       ASSERT_NE(layout.root, nullptr);
       const SIZE size = CRenderEngine::GetTextSize(&layout.pm, L"x", 0, DT_SINGLELINE, -1, false);
       // The lower bound shows that the huge size was capped and not dropped for the default font;
       // the upper bound shows that the cap holds.
       EXPECT_GT(size.cy, 100);
       EXPECT_LT(size.cy, 2000);
     }},
    {"a layout with two roots and no parent builds only the first",
     [] {
       SkinFolder skin;
       skin.Copy("two_roots.xml", "two_roots.xml");
       CPaintManagerUI pm;
       CDialogBuilder builder;
       // The root is not attached to the manager, so the test owns it.
       std::unique_ptr<CControlUI> root(builder.Create(L"two_roots.xml", nullptr, nullptr, &pm));
       ASSERT_NE(root, nullptr);
       EXPECT_EQ(root->GetName(), L"a");
       CountingCallback callback;
       std::unique_ptr<CControlUI> custom(
           builder.Create(L"<Window><Custom name=\"a\"/><Custom name=\"b\"/><Custom/></Window>", nullptr, &callback, &pm));
       // Three roots are offered and only one control may be created. Building the others and
       // dropping them would give the same root but a higher count.
       EXPECT_EQ(callback.built, 1);
     }},
    {"Includes of Includes with counts stay within the bound",
     [] {
       SkinFolder skin;
       // The file includes itself ten times, so without a bound each level would hold ten times
       // the controls of the one before: 10, 100, 1000 and on without end.
       skin.Write("self.xml", "<VerticalLayout><Custom/><Include source=\"self.xml\" count=\"10\"/></VerticalLayout>");
       CPaintManagerUI pm;
       CountingCallback callback;
       CDialogBuilder builder;
       const auto start = std::chrono::steady_clock::now();
       std::unique_ptr<CControlUI> root(builder.Create(
           L"<Window><VerticalLayout><Include source=\"self.xml\" count=\"10\"/></VerticalLayout></Window>", nullptr,
           &callback, &pm));
       ASSERT_NE(root, nullptr);
       // At least one control must come out: the includes are cut off at the bound, not refused
       // altogether.
       EXPECT_GT(callback.built, 0);
       EXPECT_LE(callback.built, 1000);
       EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
     }},
    {"resource names resolve inside the skin folder only",
     [] {
       SkinFolder skin;
       skin.Write("inside.txt", "in");
       fs::create_directories(skin.dir / "sub");
       // This file really exists, so a failed load is due to where it lies and not to its absence.
       fs::path outside = skin.dir.parent_path() / "outside.txt";
       std::ofstream(outside) << "out";
       std::vector<unsigned char> bytes;
       const std::string dir = skin.dir.string();
       // Names are judged by where they lead, not by how they look: "sub/../inside.txt" passes
       // through ".." and stays inside, while the skin folder's own path followed by
       // "/../outside.txt" starts inside and leaves. Backslashes count as separators in both
       // directions.
       const std::pair<std::string, bool> names[] = {
           {"inside.txt", true},
           {"sub/../inside.txt", true},
           {"./sub/..\\inside.txt", true},
           {dir + "/inside.txt", true},
           {"../outside.txt", false},
           {"sub/../../outside.txt", false},
           {"..\\outside.txt", false},
           {outside.string(), false},
           {dir + "/../outside.txt", false},
           {"/etc/passwd", false},
       };
       for (const auto& [name, found] : names)
         EXPECT_EQ(CPaintManagerUI::LoadResourceData(CDuiString::FromUtf8(name.c_str()), bytes), found) << name;
     }},
    {"an 11-digit width is a refused format", [] { ExpectFormatRefused(FormatOf("format_width.bin")); }},
    {"a 19-digit precision is a refused format", [] { ExpectFormatRefused(FormatOf("format_precision.bin")); }},
    {"a 9-digit width is refused without allocating gigabytes",
     [] {
       // 999999999 still fits into an int, so a check for overflow alone would let it through; the
       // width itself has to be bounded.
       ExpectFormatRefused("%999999999s");
       CString s;
       s.Format(L"%*d", 999999999, 1);
       EXPECT_TRUE(s.IsEmpty()) << "a width from the arguments is bounded too";
       // Shows that the bound does not touch normal use: 42 is padded to 12 places with ten
       // spaces, and "abcdef" is cut to "abc" and filled up to 6 on the right.
       s.Format(L"%12d|%-6.3s|%s", 42, L"abcdef", L"wide");
       EXPECT_EQ(s, L"          42|abc   |wide") << "ordinary fields still format";
     }},
};

TEST(HostileInput, EachRegressionCaseIsBounded) {
  for (const HostileCase& c : kCases) {
    // Adds the case's name to its failures. A failed ASSERT leaves only that case's lambda, so the
    // remaining cases still run.
    SCOPED_TRACE(c.name);
    c.check();
  }
  // The archive is shared by the whole process, so none is left open for the tests that follow.
  CPaintManagerUI::CloseResourceZip();
}

}  // namespace
