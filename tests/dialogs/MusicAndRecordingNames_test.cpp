// Where the music players are taken from, where the music menu opens and how recordings are named.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/MusicPlayerCatalogue.h"
#include "platform/win32/Utf8.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed with everything in it when the object goes out of
// scope, also after a failed ASSERT.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/veko_music_XXXXXX";
    // mkdtemp writes the chosen name into the pattern, so the pattern must be a writable array and
    // not a literal.
    path_ = ::mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name, bool executable) const {
    const std::string file = path_ + "/" + name;
    // The unnamed stream is closed at the end of the statement, so the content is on file before
    // the mode is set. That mode is all that tells a program from a document here.
    std::ofstream(file) << "#!/bin/sh\n";
    ::chmod(file.c_str(), executable ? 0755 : 0644);
    return file;
  }

 private:
  std::string path_;
};

TEST(MusicPlayerCatalogueTest, APlayerCountsOnlyAsAnExistingProgramOfAtMost127Characters) {
  TempFolder folder;
  const std::string program = folder.File("cloudmusic", true);
  const std::string document = folder.File("readme.txt", false);
  // The folder path has 22 characters and the slash is one more, which leaves 104 for the name: 22
  // + 1 + 104 = 127. The extra "q" below makes the shortest path that is refused.
  std::string longName(127 - folder.Path().size() - 1, 'p');
  const std::string fits = folder.File(longName, true);
  const std::string tooLong = folder.File(longName + "q", true);
  ASSERT_EQ(fits.size(), 127u);
  const std::string ini = folder.Path() + "/config.ini";
  std::ofstream(ini) << "[MusicPlayers]\n"
                     << "网易云音乐=" << program << "\n"
                     << "QQMusic=" << document << "\n"
                     << "KwMusic7=" << program << ",0\n"
                     << "酷狗音乐=" << fits << "\n"
                     << "多米音乐=" << tooLong << "\n";
  const std::wstring iniPath = Utf8::ToWide(ini);
  EXPECT_EQ(MusicPlayerCatalogue::ReadPath(iniPath, 0), Utf8::ToWide(program));
  EXPECT_EQ(MusicPlayerCatalogue::ReadPath(iniPath, 1), L"");  // not a program
  EXPECT_EQ(MusicPlayerCatalogue::ReadPath(iniPath, 2), L"");  // an icon index after the path
  EXPECT_EQ(MusicPlayerCatalogue::ReadPath(iniPath, 3), Utf8::ToWide(fits));
  EXPECT_EQ(MusicPlayerCatalogue::ReadPath(iniPath, 4), L"");  // 128 characters
  // No line of the file answers index 5, and the next read names a file that does not exist. Both
  // give empty text, not an error.
  EXPECT_EQ(MusicPlayerCatalogue::ReadPath(iniPath, 5), L"");
  EXPECT_EQ(MusicPlayerCatalogue::ReadPath(Utf8::ToWide(folder.Path() + "/none.ini"), 0), L"");
}

TEST(MusicPlayerCatalogueTest, TheMenuListsDuoMiKuGouKuWoWangYiThenQQ) {
  std::vector<std::wstring> items;
  // MenuOrder gives indices into Players, so the menu can be arranged without renumbering the
  // table that ReadPath uses.
  for (int index : MusicPlayerCatalogue::MenuOrder()) items.push_back(MusicPlayerCatalogue::Players()[index].menuItem);
  EXPECT_EQ(items, (std::vector<std::wstring>{L"Menu_DuoMi", L"Menu_KuGou", L"Menu_KuWo", L"Menu_WYCloud", L"Menu_QQ"}));
}

TEST(MusicMenuTest, OpensTenPixelsAboveItsRows) {
  const RECT button{300, 640, 396, 668};
  // The offset is 35 pixels plus 25 for each row: five rows give 35 + 125 = 160, so the menu opens
  // at 480. The left edge is that of the button.
  EXPECT_EQ(CMainWindow::MusicMenuPoint(button, 0).y, 640 - 35);
  EXPECT_EQ(CMainWindow::MusicMenuPoint(button, 0).x, 300);
  EXPECT_EQ(CMainWindow::MusicMenuPoint(button, 5).y, 640 - 160);
}

TEST(RecordingPathTest, NamesTheFileByTheTimeAndNeverTakesAnExistingOne) {
  TempFolder folder;
  SYSTEMTIME now{};
  now.wYear = 2024;
  now.wMonth = 3;
  now.wDay = 7;
  now.wHour = 9;
  now.wMinute = 5;
  now.wSecond = 4;
  const std::wstring desktop = Utf8::ToWide(folder.Path());
  const std::wstring first = CMainWindow::RecordingPath(desktop, now);
  EXPECT_EQ(first, desktop + L"/Record_20240307090502" L"04.tmp");
  // The test creates the file itself, because the next call avoids only names that exist on disk.
  // The numbering starts at _2, and with that file present too it goes on to _3.
  std::ofstream(Utf8::FromWide(first)) << "x";
  const std::wstring second = CMainWindow::RecordingPath(desktop, now);
  EXPECT_EQ(second, desktop + L"/Record_2024030709050204_2.tmp");
  std::ofstream(Utf8::FromWide(second)) << "x";
  EXPECT_EQ(CMainWindow::RecordingPath(desktop, now), desktop + L"/Record_2024030709050204_3.tmp");
}

}  // namespace
