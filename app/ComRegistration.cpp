#include "app/ComRegistration.h"

#include "platform/win32/combaseapi.h"
#include "platform/win32/libloaderapi.h"

int RegisterComDll(LPCWSTR libraryPath, int unregister) {
  if (libraryPath == nullptr || *libraryPath == 0) return 0;
  HMODULE module = LoadLibraryW(libraryPath);
  if (module == nullptr) return 0;
  const char* entryName = unregister == 1 ? "DllUnregisterServer" : "DllRegisterServer";
  auto entry = reinterpret_cast<DllRegisterServerProc>(GetProcAddress(module, entryName));
  if (entry == nullptr) {
    FreeLibrary(module);
    return 0;
  }
  const HRESULT result = entry();
  FreeLibrary(module);
  // A failing registration is a failure, not a success.
  if (FAILED(result)) return 0;
  if (unregister == 1)
    CoUnregisterInprocServer(libraryPath);
  else
    CoRegisterInprocServer(libraryPath);
  return 1;
}
