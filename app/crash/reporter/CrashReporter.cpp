// CrashReporter <dump path>: started by the client's crash filter. Keeps a copy of the dump in the
// program folder's log/crash/ and notes it in the daily log.
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"

namespace {

bool CopyDump(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << in.rdbuf();
  out.close();
  return !in.bad() && out.good();
}

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !argv[1][0]) return 2;
  const std::string dump = argv[1];
  const std::string folder = NarrowString(GetExeDirectory());
  std::string name = dump.substr(dump.find_last_of('/') + 1);
  std::string crashFolder = folder + "log/crash/";
  std::string copy = crashFolder + name;

  bool ok = MakeFolder(folder + "log") && MakeFolder(crashFolder) && CopyDump(dump, copy);
  std::wstring line = ok ? L"CrashReporter: dump " + WidenString(dump) + L" saved as " + WidenString(copy)
                         : L"CrashReporter: dump " + WidenString(dump) + L" could not be saved";
  WriteLog(line.c_str(), 1);
  return ok ? 0 : 1;
}
