// The COM-like faces of a CRichEditUI: its text services (the messages of RichEditApi.h), its text
// host, its IRichEditOle, the client site its objects report to, and its drop target. They live as
// long as the control and are counted but never deleted by Release: whoever keeps one beyond the
// control's life must not call it (the control closes its objects before it goes).
#pragma once

#include <memory>

#include "platform/dui/RichEditApi.h"
#include "platform/win32/DragDrop.h"

class CRichEditUI;

class CRichEditServices {
 public:
  explicit CRichEditServices(CRichEditUI& edit);
  ~CRichEditServices();
  CRichEditServices(const CRichEditServices&) = delete;
  CRichEditServices& operator=(const CRichEditServices&) = delete;

  ITextServices* TextServices();
  ITextHost* TextHost();
  IRichEditOle* RichEditOle();
  IOleClientSite* ClientSite();
  IDropTarget* DropTarget();

  // The message as ITextServices::TxSendMessage takes it; *known false for a message it ignores.
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool* known);

  // The control's own steps the faces need.
  static RECT TextRectOf(const CRichEditUI& edit);
  static void RelayoutOf(CRichEditUI& edit);
  static void Deliver(CRichEditUI& edit, RichEditData& data, DWORD reco);
  static bool InsertObject(CRichEditUI& edit, LONG cp, REOBJECT* object);

 private:
  struct Faces;
  CRichEditUI& m_edit;
  std::unique_ptr<Faces> m_faces;
};
