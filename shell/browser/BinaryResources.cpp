#include "shell/browser/BinaryResources.h"

#include <cstring>
#include <mutex>

#include "platform/win32/Resources.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/winuser.h"

extern const EmbeddedFile kShellResourceFiles[];
extern const unsigned kShellResourceFiles_count;

namespace client {

namespace {

struct TableEntry {
  const char* name;
  int id;
};

constexpr TableEntry kResourceTable[] = {
    {"binding.html", 1000},     {"dialogs.html", 1001},       {"localstorage.html", 1002}, {"logo.png", 1003},
    {"osr_test.html", 1004},    {"other_tests.html", 1005},   {"pdf.html", 1006},          {"pdf.pdf", 1007},
    {"performance.html", 1008}, {"performance2.html", 1009},  {"transparency.html", 1010}, {"urlrequest.html", 1011},
    {"window.html", 1012},      {"xmlhttprequest.html", 1013},
};

void AddProgramFiles() {
  static std::once_flag once;
  std::call_once(once, [] { AddBinaryResourceFiles(kShellResourceFiles, kShellResourceFiles_count); });
}

}  // namespace

void AddBinaryResourceFiles(const EmbeddedFile* files, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    if (!files[i].name) continue;
    if (const int id = FindBinaryResourceId(files[i].name))
      ModuleResources::Add(kBinaryResourceType, static_cast<WORD>(id), files[i].bytes, files[i].size);
  }
}

bool LoadBinaryResourceById(int id, std::size_t& size, const unsigned char*& bytes) {
  AddProgramFiles();
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(kBinaryResourceType));
  if (!resource) return false;
  HGLOBAL data = LoadResource(module, resource);
  if (!data) return false;
  const DWORD length = SizeofResource(module, resource);
  const void* pointer = LockResource(data);
  if (length == 0 || !pointer) return false;
  size = length;
  bytes = static_cast<const unsigned char*>(pointer);
  return true;
}

int FindBinaryResourceId(const std::string& name) {
  for (const TableEntry& entry : kResourceTable)
    if (name == entry.name) return entry.id;
  return 0;
}

bool LoadBinaryResourceText(const std::string& name, std::string& text) {
  const int id = FindBinaryResourceId(name);
  if (id == 0) return false;
  std::size_t size = 0;
  const unsigned char* bytes = nullptr;
  if (!LoadBinaryResourceById(id, size, bytes)) return false;
  text.assign(reinterpret_cast<const char*>(bytes), size);
  return true;
}

CefRefPtr<CefStreamReader> OpenBinaryResourceReader(const std::string& name) {
  const int id = FindBinaryResourceId(name);
  if (id == 0) return nullptr;
  std::size_t size = 0;
  const unsigned char* bytes = nullptr;
  if (!LoadBinaryResourceById(id, size, bytes)) return nullptr;
  return CefStreamReader::CreateForHandler(new CefByteReadHandler(bytes, size, nullptr));
}

}  // namespace client
