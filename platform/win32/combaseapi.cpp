/*
 * Keeps one process-wide list of component library paths and answers class requests by loading
 * those libraries in turn until one hands out a factory. Registering only edits the list;
 * CoGetClassObject does the loading, and CoCreateInstance goes through it for an IClassFactory,
 * which then makes the object. The list's lock covers access to the list only, not calls into a
 * library.
 */
#include "platform/win32/combaseapi.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/PathUtil.h"
#include "platform/win32/libloaderapi.h"

namespace {

struct Registry {
  std::mutex lock;
  std::vector<std::wstring> libraries;  // in registration order
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

HRESULT CoInitialize(LPVOID) { return S_OK; }
HRESULT CoInitializeEx(LPVOID, DWORD) { return S_OK; }
void CoUninitialize() {}

HRESULT CoRegisterInprocServer(LPCWSTR libraryPath) {
  if (libraryPath == nullptr || *libraryPath == 0) return E_INVALIDARG;
  // The search below compares the converted text exactly. CoUnregisterInprocServer converts the
  // same way, so a path is found again whichever separators it was given with.
  const std::wstring path = PathUtil::ToSlashes(libraryPath);
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (const std::wstring& known : r.libraries)
    if (known == path) return S_FALSE;
  r.libraries.push_back(path);
  return S_OK;
}

HRESULT CoUnregisterInprocServer(LPCWSTR libraryPath) {
  if (libraryPath == nullptr) return E_INVALIDARG;
  const std::wstring path = PathUtil::ToSlashes(libraryPath);
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (auto it = r.libraries.begin(); it != r.libraries.end(); ++it) {
    if (*it == path) {
      r.libraries.erase(it);
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID, REFIID iid, LPVOID* object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if ((context & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
  std::vector<std::wstring> libraries;
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    // The copy lets the lock go before library code runs: a library that registers another one
    // from its own entry would otherwise block on this non-recursive mutex.
    libraries = r.libraries;
  }
  for (const std::wstring& path : libraries) {
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr) continue;
    auto getClassObject = reinterpret_cast<DllGetClassObjectProc>(GetProcAddress(module, "DllGetClassObject"));
    if (getClassObject) {
      void* factory = nullptr;
      const HRESULT hr = getClassObject(clsid, iid, &factory);
      if (SUCCEEDED(hr) && factory) {
        *object = factory;  // the library stays loaded while its objects may live
        return S_OK;
      }
    }
    // Balances LoadLibraryW for a library that lacks the entry or declined the class.
    FreeLibrary(module);
  }
  return REGDB_E_CLASSNOTREG;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  void* factoryObject = nullptr;
  const HRESULT found = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, &factoryObject);
  if (FAILED(found)) return found;
  auto* factory = static_cast<IClassFactory*>(factoryObject);
  const HRESULT hr = factory->CreateInstance(outer, iid, object);
  // The factory was needed for this one call, so its reference goes whether or not CreateInstance
  // succeeded.
  factory->Release();
  return hr;
}
