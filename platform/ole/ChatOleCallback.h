// The OLE callback of a chat edit (IChatOleCallback): pastes of chat copies and drops of picture
// files become chat markup for the classroom window; copies carry their markup along.
#pragma once

#include "platform/ole/IChatImageObject.h"

class ChatOleCallback final : public IChatOleCallback {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return ++m_count; }
  ULONG Release() override;

  HRESULT QueryAcceptData(RichEditData* data, DWORD reco, BOOL really) override;
  HRESULT GetClipboardData(const CHARRANGE* range, DWORD reco, RichEditData* data) override;
  HRESULT SetNotifyWindow(HWND window) override;
  HRESULT SetTextServices(ITextServices* services) override;

 private:
  ~ChatOleCallback() = default;

  ULONG m_count = 1;
  HWND m_window = nullptr;
  ITextServices* m_services = nullptr;  // borrowed: the edit owns this callback's only reference
};
