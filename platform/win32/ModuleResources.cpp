#include "platform/win32/ModuleResources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/win32/errhandlingapi.h"

namespace {

struct Resource {
  const void* bytes;
  std::size_t size;
};

std::mutex g_lock;
// Entries are never removed, so a handle (a pointer to one) stays valid.
std::map<std::pair<WORD, WORD>, std::unique_ptr<Resource>>& Resources() {
  static auto* resources = new std::map<std::pair<WORD, WORD>, std::unique_ptr<Resource>>();
  return *resources;
}

bool IsIntegerResource(LPCWSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
WORD IdOf(LPCWSTR name) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)); }

}  // namespace

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
  if (!IsIntegerResource(name) || !IsIntegerResource(type)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = Resources().find({IdOf(type), IdOf(name)});
  if (it == Resources().end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(it->second.get());
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(reinterpret_cast<Resource*>(resource)->size) : 0;
}

LPVOID LockResource(HGLOBAL data) {
  return data ? const_cast<void*>(static_cast<Resource*>(data)->bytes) : nullptr;
}

namespace ModuleResources {

bool Add(WORD type, WORD id, const void* bytes, std::size_t size) {
  if (id == 0) return false;
  std::lock_guard<std::mutex> guard(g_lock);
  return Resources().emplace(std::make_pair(type, id), std::make_unique<Resource>(Resource{bytes, size})).second;
}

}  // namespace ModuleResources
