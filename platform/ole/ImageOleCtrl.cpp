// ImageOleCtrl: the component library of the chat image object and the chat edits' OLE callback.
// Both classes share one class id; the interface asked for at creation picks the object.
#include "platform/ole/ChatImageObject.h"
#include "platform/ole/ChatOleCallback.h"

namespace {

class ClassFactory : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }  // static: never deleted
  ULONG Release() override { return 1; }

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    IUnknown* created = nullptr;
    if (iid == IID_IChatOleCallback) created = static_cast<IChatOleCallback*>(new ChatOleCallback);
    else created = static_cast<IChatImageObject*>(new ChatImageObject);
    const HRESULT hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

  static constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
};

ClassFactory g_factory;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DllRegisterServer() { return S_OK; }
__attribute__((visibility("default"))) HRESULT DllUnregisterServer() { return S_OK; }
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return S_FALSE; }

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(clsid == CLSID_ChatImageObject)) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, object);
}

}  // extern "C"
