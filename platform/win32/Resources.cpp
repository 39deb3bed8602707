/*
 * Serves resources in three steps: finding yields a handle to a description, loading turns that
 * into a second handle that owns or points at the bytes, and locking gives the pointer. Both kinds
 * of handle are object addresses kept in one registry under one lock, and a handle is looked up
 * there before it is used. Named types lead to files that are opened on demand, numbered types to
 * memory registered beforehand. File reading happens outside the lock.
 */
#include "platform/win32/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/ProgramPath.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/winuser.h"

namespace {

// A file of res/ (path) or bytes the program added (ModuleResources::Add; not copied).
struct Found {
  // Empty for added bytes. A file lookup never has an empty path, so it cannot match such an
  // entry.
  std::string path;
  const void* bytes = nullptr;
  std::size_t size = 0;
};

struct Loaded {
  // Holds a file's content, and stays empty when added points at bytes the program supplied.
  std::vector<char> bytes;
  const void* added = nullptr;
};

// Handles are the objects' addresses; the sets say which are live.
struct Registry {
  std::mutex lock;
  std::map<HRSRC, std::unique_ptr<Found>> found;
  std::map<HGLOBAL, std::unique_ptr<Loaded>> loaded;
  // Added resources by (type, id); never removed, so their handles stay valid.
  std::map<std::pair<WORD, WORD>, HRSRC> added;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool OwnModule(HMODULE module) { return !module || module == GetModuleHandleW(nullptr); }

}  // namespace

std::string ResourceFilePath(LPCWSTR type, unsigned id) {
  // A numeric type is an integer packed into the pointer, so it must be ruled out before the
  // string is read.
  if (!type || IS_INTRESOURCE(type)) return {};
  const std::wstring kind = type;
  const std::string folder = ProgramPath::ProgramFolder() + "res/";
  // The comparison is exact, so L"png" finds nothing. Type L"PNG" with id 7 gives res/png_7.png
  // under the program folder.
  if (kind == L"PNG") return folder + "png_" + std::to_string(id) + ".png";
  if (kind == L"CURSOR") return folder + "cursor_" + std::to_string(id) + ".cur";
  return {};
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (!OwnModule(module) || !name || !IS_INTRESOURCE(name)) return nullptr;
  // A numbered type is looked up only among added resources and never falls through to the files.
  if (type && IS_INTRESOURCE(type)) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.added.find({static_cast<WORD>(reinterpret_cast<std::uintptr_t>(type)),
                            static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name))});
    return it == r.added.end() ? nullptr : it->second;
  }
  const std::string path = ResourceFilePath(type, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name)));
  // Opening the file is the existence test; the stream is closed again at once, and its content is
  // read by LoadResource.
  if (path.empty() || !std::ifstream(path, std::ios::binary)) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  // A resource found once keeps its handle, as a module's resources do.
  for (auto& [handle, found] : r.found)
    if (found->path == path) return handle;
  auto found = std::make_unique<Found>(Found{path});
  // The address must be taken before the move, which leaves the local pointer null. Moving the
  // unique_ptr into the map does not move the object, so the handle stays right.
  HRSRC handle = reinterpret_cast<HRSRC>(found.get());
  r.found[handle] = std::move(found);
  return handle;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  if (!OwnModule(module)) return nullptr;
  std::string path;
  {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.found.find(resource);
    if (it == r.found.end()) return nullptr;
    if (it->second->bytes) {
      auto loaded = std::make_unique<Loaded>();
      // Only the pointer is kept, so loading added bytes copies nothing.
      loaded->added = it->second->bytes;
      HGLOBAL handle = reinterpret_cast<HGLOBAL>(loaded.get());
      r.loaded[handle] = std::move(loaded);
      return handle;
    }
    // The path is copied out so that the lock can be released before the slow file read.
    path = it->second->path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto loaded = std::make_unique<Loaded>();
  loaded->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  HGLOBAL handle = reinterpret_cast<HGLOBAL>(loaded.get());
  r.loaded[handle] = std::move(loaded);
  return handle;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  if (!OwnModule(module)) return 0;
  std::string path;
  {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.found.find(resource);
    if (it == r.found.end()) return 0;
    if (it->second->bytes) return static_cast<DWORD>(it->second->size);
    path = it->second->path;
  }
  // Opened at its end, so the position is the file's size. It is measured on each call, whether or
  // not the resource is loaded.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<DWORD>(in.tellg()) : 0;
}

LPVOID LockResource(HGLOBAL data) {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  auto it = r.loaded.find(data);
  if (it == r.loaded.end()) return nullptr;
  if (it->second->added) return const_cast<void*>(it->second->added);
  // An empty file loads successfully but has no bytes to point at, so locking it gives null.
  if (it->second->bytes.empty()) return nullptr;
  return it->second->bytes.data();
}

BOOL FreeResource(HGLOBAL data) {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  // Ends the life of pointers LockResource gave for a file. For added bytes only the record goes.
  // A second call with the same handle returns FALSE.
  return r.loaded.erase(data) ? TRUE : FALSE;
}

namespace ModuleResources {

bool Add(WORD type, WORD id, const void* bytes, std::size_t size) {
  if (id == 0 || !bytes || size == 0) return false;
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  // Tested before anything is created, so a refused call leaves the registry unchanged.
  if (r.added.count({type, id})) return false;
  auto found = std::make_unique<Found>(Found{std::string(), bytes, size});
  HRSRC handle = reinterpret_cast<HRSRC>(found.get());
  r.found[handle] = std::move(found);
  r.added[{type, id}] = handle;
  return true;
}

}  // namespace ModuleResources
