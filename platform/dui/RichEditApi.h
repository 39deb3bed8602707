// What callers see of the rich edit beside the control itself: the messages and records of the
// text services (ITextServices::TxSendMessage), the text host, the OLE interface of the embedded
// objects and the OLE callback. Message numbers and flag values are the Windows ones.
//
// Positions are character positions: a paragraph ends with one '\r' and an embedded object takes
// one character, U+FFFC. Record sizes (cbStruct) are this build's sizeof.
#pragma once

#include <string>
#include <vector>

#include "platform/ole/OleTypes.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/winuser.h"

// ---- Messages --------------------------------------------------------------------------------
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = WM_USER + 37;
constexpr UINT EM_CANPASTE = WM_USER + 50;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETOLEINTERFACE = WM_USER + 60;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_GETSELTEXT = WM_USER + 62;
constexpr UINT EM_PASTESPECIAL = WM_USER + 64;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETOLECALLBACK = WM_USER + 70;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
constexpr UINT EM_AUTOURLDETECT = WM_USER + 91;
constexpr UINT EM_GETAUTOURLDETECT = WM_USER + 92;

// EM_PASTESPECIAL and EM_CANPASTE take the clipboard formats of Clipboard.h (0 = what the edit takes).

struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};

struct TEXTRANGEW {
  CHARRANGE chrg;
  LPWSTR lpstrText = nullptr;  // room for cpMax - cpMin characters and a terminating zero
};

// ---- Character format ------------------------------------------------------------------------
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_LINK = 0x00000020;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr DWORD CFE_LINK = 0x00000020;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
constexpr WPARAM SCF_DEFAULT = 0x0000;  // the format of new text where no neighbour gives one
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_ALL = 0x0004;
constexpr int LF_FACESIZE = 32;

struct CHARFORMAT2W {
  UINT cbSize = sizeof(CHARFORMAT2W);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;  // twips
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  WCHAR szFaceName[LF_FACESIZE] = {};
  WORD wWeight = 0;
  SHORT sSpacing = 0;
  COLORREF crBackColor = 0;
  DWORD lcid = 0;
  DWORD dwReserved = 0;
  SHORT sStyle = 0;
  WORD wKerning = 0;
  BYTE bUnderlineType = 0;
  BYTE bAnimation = 0;
  BYTE bRevAuthor = 0;
  BYTE bReserved1 = 0;
};

// ---- Paragraph format ------------------------------------------------------------------------
constexpr DWORD PFM_STARTINDENT = 0x00000001;
constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
constexpr DWORD PFM_OFFSET = 0x00000004;
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr DWORD PFM_SPACEBEFORE = 0x00000040;
constexpr DWORD PFM_SPACEAFTER = 0x00000080;
constexpr DWORD PFM_LINESPACING = 0x00000100;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;
constexpr int MAX_TAB_STOPS = 32;

struct PARAFORMAT2 {
  UINT cbSize = sizeof(PARAFORMAT2);
  DWORD dwMask = 0;
  WORD wNumbering = 0;
  WORD wEffects = 0;
  LONG dxStartIndent = 0;  // twips
  LONG dxRightIndent = 0;
  LONG dxOffset = 0;
  WORD wAlignment = PFA_LEFT;
  SHORT cTabCount = 0;
  LONG rgxTabs[MAX_TAB_STOPS] = {};
  LONG dySpaceBefore = 0;
  LONG dySpaceAfter = 0;
  // Rules: 0 single, 1 one and a half, 2 double, 3 at least dyLineSpacing twips, 4 exactly
  // dyLineSpacing twips, 5 dyLineSpacing / 20 lines.
  LONG dyLineSpacing = 0;
  SHORT sStyle = 0;
  BYTE bLineSpacingRule = 0;
  BYTE bOutlineLevel = 0;
  WORD wShadingWeight = 0;
  WORD wShadingStyle = 0;
  WORD wNumberingStart = 0;
  WORD wNumberingStyle = 0;
  WORD wNumberingTab = 0;
  WORD wBorderSpace = 0;
  WORD wBorderWidth = 0;
  WORD wBorders = 0;
};

// ---- Embedded objects ------------------------------------------------------------------------
constexpr LONG REO_CP_SELECTION = -1;
constexpr LONG REO_IOB_SELECTION = -1;
constexpr LONG REO_IOB_USE_CP = -2;
constexpr DWORD REO_GETOBJ_NO_INTERFACES = 0;
constexpr DWORD REO_GETOBJ_POLEOBJ = 1;
constexpr DWORD REO_GETOBJ_PSTG = 2;
constexpr DWORD REO_GETOBJ_POLESITE = 4;
constexpr DWORD REO_GETOBJ_ALL_INTERFACES = 7;
constexpr DWORD REO_BELOWBASELINE = 0x00000002;

struct REOBJECT {
  DWORD cbStruct = sizeof(REOBJECT);
  LONG cp = 0;
  CLSID clsid{};
  IOleObject* poleobj = nullptr;
  IStorage* pstg = nullptr;
  IOleClientSite* polesite = nullptr;
  SIZEL sizel;
  DWORD dvaspect = DVASPECT_CONTENT;
  DWORD dwFlags = 0;
  DWORD dwUser = 0;
};

struct IRichEditOle : IUnknown {
  // A new reference to the site that objects of this edit report to.
  virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
  virtual LONG GetObjectCount() = 0;
  // iob: the object's index in text order, REO_IOB_USE_CP (the object at object->cp) or
  // REO_IOB_SELECTION (the object the selection starts at). The interfaces asked for by flags are
  // handed out with a new reference each. E_INVALIDARG when there is no such object.
  virtual HRESULT GetObject(LONG iob, REOBJECT* object, DWORD flags) = 0;
  // Inserts object->poleobj at object->cp (REO_CP_SELECTION: in place of the selection, caret
  // behind it); the edit keeps its own reference until the object's character is deleted.
  virtual HRESULT InsertObject(REOBJECT* object) = 0;

 protected:
  ~IRichEditOle() = default;
};

inline constexpr IID IID_IRichEditOle{0x00020D00, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// ---- OLE callback ----------------------------------------------------------------------------
// What the user pastes or drops, and what a copy puts on the clipboard.
struct RichEditData {
  std::wstring text;                // plain text ('\r' or "\r\n" paragraph ends)
  std::wstring markup;              // the callback's own form of the content, when it has one
  std::vector<std::wstring> files;  // dropped or pasted files, absolute paths
  std::wstring picturePath;         // a copy that is exactly one picture: its file
  // Pasting: where the callback wants its markup to go (EN_OLEMARKUP), null for the edit's window.
  HWND notifyWindow = nullptr;
};

constexpr DWORD RECO_PASTE = 0;
constexpr DWORD RECO_DROP = 1;
constexpr DWORD RECO_COPY = 2;
constexpr DWORD RECO_CUT = 3;

struct IRichEditOleCallback : IUnknown {
  // Before a paste or drop is inserted. S_OK with data->markup set: the edit inserts nothing
  // itself and sends EN_OLEMARKUP with that markup; S_OK without: the edit inserts data->text;
  // S_FALSE: as without a callback (plain text); a failure: nothing is inserted.
  virtual HRESULT QueryAcceptData(RichEditData* data, DWORD reco, BOOL really) = 0;
  // Before a copy or cut of range: the callback may fill data->markup and data->picturePath.
  virtual HRESULT GetClipboardData(const CHARRANGE* range, DWORD reco, RichEditData* data) = 0;

 protected:
  ~IRichEditOleCallback() = default;
};

// WM_NOTIFY from a rich edit whose callback turned a paste or drop into markup. idFrom is the
// edit's ITextServices pointer; the text is valid during the (synchronous) call only.
constexpr UINT EN_OLEMARKUP = 2048;
struct NMOLEMARKUP {
  NMHDR nmhdr;
  const wchar_t* markup = nullptr;
};

// ---- Text services and text host -------------------------------------------------------------
struct ITextServices : IUnknown {
  // Every EM_ and WM_ message above, as the control's window would take it; the message's result
  // goes to *result. S_OK when the message is known, S_FALSE otherwise.
  virtual HRESULT TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
  virtual HRESULT TxGetText(BSTR* text) = 0;
  virtual HRESULT TxSetText(LPCWSTR text) = 0;

 protected:
  ~ITextServices() = default;
};

struct ITextHost : IUnknown {
  // The edit's text area in its window's client coordinates.
  virtual HRESULT TxGetClientRect(LPRECT rect) = 0;
  virtual void TxInvalidateRect(const RECT* rect, BOOL mode) = 0;
  // A one-shot timer for an object of the edit: when it fires the edit paints again.
  virtual BOOL TxSetTimer(UINT id, UINT timeout) = 0;
  virtual void TxKillTimer(UINT id) = 0;
  virtual void TxViewChange(BOOL update) = 0;
  // Sends WM_NOTIFY (nmhdr starting with NMHDR) to the edit's window.
  virtual HRESULT TxNotify(DWORD code, void* nmhdr) = 0;

 protected:
  ~ITextHost() = default;
};

inline constexpr IID IID_ITextServices{0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
inline constexpr IID IID_ITextHost{0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
