// A rich edit ("RichEdit" in skins): formatted text runs, paragraph formats and embedded OLE
// objects (pictures), selection, read-only mode, a character limit, undo, clipboard, dropped files
// and the text-services interface (GetTextServices/GetTextHost) the chat code drives it through.
// Keys and characters arrive as WM_KEYDOWN/WM_CHAR through the paint manager, the input method's
// text with them, as CEditUI gets them. Owned by the paint manager's tree like any control.
#pragma once

#include <deque>
#include <memory>

#include "platform/dui/CContainerUI.h"
#include "platform/dui/CRichEditLayout.h"
#include "platform/dui/CRichEditModel.h"
#include "platform/dui/RichEditApi.h"
#include "platform/win32/DragDrop.h"

class CRichEditServices;

class CRichEditUI : public CContainerUI {
 public:
  CRichEditUI();
  ~CRichEditUI() override;

  LPCTSTR GetClass() const override { return L"RichEditUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  // The interfaces of this edit; they live as long as the control (no reference is handed out).
  ITextServices* GetTextServices() const;
  ITextHost* GetTextHost() const;
  IRichEditOle* GetRichEditOle() const;
  IDropTarget* GetTxDropTarget() const;
  // The OLE callback that handles pastes, drops and copies of embedded objects (a reference is kept).
  bool SetOleCallback(IRichEditOleCallback* callback);
  LRESULT TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, HRESULT* result = nullptr);

  // Look and behaviour
  bool IsMultiLine() const { return m_bMultiLine; }
  void SetMultiLine(bool bMultiLine) { m_bMultiLine = bMultiLine; }
  bool IsWantReturn() const { return m_bWantReturn; }
  void SetWantReturn(bool bWantReturn) { m_bWantReturn = bWantReturn; }
  bool IsWantCtrlReturn() const { return m_bWantCtrlReturn; }
  void SetWantCtrlReturn(bool b) { m_bWantCtrlReturn = b; }
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetReadOnly(bool bReadOnly);
  bool GetWordWrap() const { return m_look.wrap; }
  void SetWordWrap(bool bWordWrap);
  bool GetAutoURLDetect() const { return m_look.autoUrl; }
  void SetAutoURLDetect(bool bAutoDetect);
  int GetFont() const { return m_iFont; }
  void SetFont(int index);
  void SetFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
  DWORD GetTextColor() const { return m_dwTextColor; }
  void SetTextColor(DWORD dwTextColor);
  RECT GetTextPadding() const { return m_rcTextPadding; }
  void SetTextPadding(RECT rc);
  // Typing and pasting stop at this many characters; the program's own inserts are not cut.
  int GetLimitText() const { return m_nLimitText; }
  void SetLimitText(int iChars);
  DWORD GetEventMask() const { return m_dwEventMask; }
  DWORD SetEventMask(DWORD dwEventMask);
  bool SetDropAcceptFile(bool bAccept);
  bool IsDropAcceptFile() const { return m_bAcceptDrops; }

  // Text
  long GetTextLength() const { return m_model.Length(); }
  CDuiString GetText() const override;
  void SetText(LPCTSTR pstrText) override;
  CDuiString GetTextRange(long nStartChar, long nEndChar) const;
  bool IsModify() const { return m_bModified; }
  void SetModify(bool bModified = true) { m_bModified = bModified; }
  // Replaces the selection; the caret goes behind the new text.
  void ReplaceSel(LPCTSTR lpszNewText, bool bCanUndo);
  long InsertText(long nInsertAfterChar, LPCTSTR lpstrText, bool bCanUndo = false);
  long AppendText(LPCTSTR lpstrText, bool bCanUndo = false);
  void Clear();

  // Selection: (0, -1) selects everything, a start of -1 (or an end of -1 with start -1) puts the
  // caret at the end. Returns the selection's end.
  void GetSel(CHARRANGE& cr) const;
  void GetSel(long& nStartChar, long& nEndChar) const;
  int SetSel(CHARRANGE& cr);
  int SetSel(long nStartChar, long nEndChar);
  CDuiString GetSelText() const;
  int SetSelAll() { return SetSel(0, -1); }
  int SetSelNone();

  // Formats
  DWORD GetDefaultCharFormat(CHARFORMAT2W& cf) const;
  bool SetDefaultCharFormat(const CHARFORMAT2W& cf);
  DWORD GetSelectionCharFormat(CHARFORMAT2W& cf) const;
  bool SetSelectionCharFormat(const CHARFORMAT2W& cf);
  DWORD GetParaFormat(PARAFORMAT2& pf) const;
  bool SetParaFormat(const PARAFORMAT2& pf);

  // Editing commands
  bool CanUndo() const { return !m_undo.empty(); }
  bool Undo();
  void EmptyUndoBuffer() { m_undo.clear(); }
  void Copy();
  void Cut();
  // As the user's paste: through the OLE callback (pictures), else plain text.
  void Paste();
  // format CF_UNICODETEXT or CF_TEXT: plain text only; 0 as Paste.
  void PasteSpecial(UINT uClipFormat);
  bool CanPaste(UINT nFormat = 0) const;

  // Lines and scrolling
  int GetLineCount() const;
  long LineFromChar(long nIndex) const;
  POINT PosFromChar(UINT nChar) const;  // window client coordinates
  int CharFromPos(POINT pt) const;      // window client coordinates
  void ScrollCaret();
  void LineUp() override;
  void LineDown() override;
  void PageUp() override;
  void PageDown() override;
  void HomeUp() override;
  void EndDown() override;
  void SetScrollPos(SIZE szPos) override;

  // The content (for the text services and the helpers of the chat).
  const CRichEditModel& Model() const { return m_model; }

  void DoInit() override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void DoPaint(cairo_t* cr, const RECT& rcPaint) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

 private:
  friend class CRichEditServices;

  RECT TextRect() const;
  // Marks the layout stale; EnsureLayout lays out (and sets the scroll bar) when a query needs it.
  void Relayout(bool objectsChanged = false);
  void EnsureLayout() const;
  void Changed(bool byUser);
  void SaveUndo(bool typing);
  // Inserts as the user does: read-only and limit obeyed. False when nothing could be inserted.
  bool UserInsert(const std::wstring& text);
  void UserDelete(bool forward);
  bool InsertObjectAt(LONG cp, REOBJECT* object);
  void DeliverData(RichEditData& data, DWORD reco);
  void MoveCaret(int position, bool extend);
  int LineEdge(int position, bool end) const;
  int VerticalNeighbour(int position, int lines) const;
  void SelectWordAt(int position);
  void OnKeyDown(TEventUI& event);
  void ResolveDefaultFont();
  void ReportCaret(const RECT& caret);
  void CloseObjects();

  CRichEditModel m_model;
  CRichEditLayout m_layout;
  RichEditLook m_look;
  std::unique_ptr<CRichEditServices> m_services;
  ComPtr<IRichEditOleCallback> m_callback;

  bool m_bMultiLine = true;
  bool m_bWantReturn = true;
  bool m_bWantCtrlReturn = true;
  bool m_bReadOnly = false;
  bool m_bModified = false;
  bool m_bAcceptDrops = false;
  bool m_bSelecting = false;
  bool m_bTyping = false;  // the last undo step is a run of typing that may grow
  mutable bool m_bLayoutDirty = true;
  int m_iFont = -1;
  bool m_bFontResolved = false;
  DWORD m_dwTextColor = 0xFF000000;
  RECT m_rcTextPadding{2, 2, 2, 2};
  int m_nLimitText = 32767;
  DWORD m_dwEventMask = 0;
  int m_pendingFormat = -1;  // the format set on an empty selection, for the next text typed there
  RECT m_rcReportedCaret{};
  std::deque<CRichEditModel::Snapshot> m_undo;
};
