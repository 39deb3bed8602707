// The base of every control: position, fixed sizes, states, colours, images, text, events.
#pragma once

#include <map>

#include "platform/dui/CDuiRect.h"
#include "platform/dui/CDuiString.h"
#include "platform/dui/CEventSource.h"
#include "platform/dui/UIDefine.h"

class CPaintManagerUI;

using FINDCONTROLPROC = CControlUI* (*)(CControlUI*, void*);

// Base class the toolkit's controls derive from. Most members are virtual, and a derived class
// handles its own cases and passes the rest up, as CEditUI does through CLabelUI. The setters that
// are only declared here do more than store a value, while the inline ones just store it.
class CControlUI {
 public:
  CControlUI();
  // Virtual because controls are deleted through a CControlUI pointer, for example when
  // CDialogBuilder drops one that its parent refused.
  virtual ~CControlUI();

  // Returns a copy. A raw pointer taken from the temporary result is valid only until the end of
  // that full expression, so keep the CDuiString itself when the text is needed for longer.
  virtual CDuiString GetName() const { return m_sName; }
  virtual void SetName(LPCTSTR pstrName) { m_sName = pstrName; }
  virtual LPCTSTR GetClass() const { return L"ControlUI"; }
  // Lookup by name that stands in for a cast: the builder asks for "IContainer" and treats null as
  // "cannot hold children". The result is a void pointer, so the caller must cast it to exactly
  // the type that the name stands for.
  virtual void* GetInterface(LPCTSTR pstrName);
  // Bit set of UIFLAG_ values. The base claims none, so a control that wants the tab stop or its
  // own cursor has to override this.
  virtual UINT GetControlFlags() const { return 0; }
  virtual bool Activate();

  virtual CPaintManagerUI* GetManager() const { return m_pManager; }
  virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
  virtual CControlUI* GetParent() const { return m_pParent; }

  // Text
  virtual CDuiString GetText() const { return m_sText; }
  // An override may change what is stored: CEditUI cuts the text to its character limit and moves
  // the caret to the end.
  virtual void SetText(LPCTSTR pstrText);
  virtual CDuiString GetToolTip() const { return m_sToolTip; }
  virtual void SetToolTip(LPCTSTR pstrText) { m_sToolTip = pstrText; }
  UINT_PTR GetTag() const { return m_pTag; }
  void SetTag(UINT_PTR pTag) { m_pTag = pTag; }
  CDuiString GetUserData() const { return m_sUserData; }
  void SetUserData(LPCTSTR pstrText) { m_sUserData = pstrText; }

  // Look
  DWORD GetBkColor() const { return m_dwBackColor; }
  void SetBkColor(DWORD dwColor);
  DWORD GetBkColor2() const { return m_dwBackColor2; }
  void SetBkColor2(DWORD dwColor);
  DWORD GetBorderColor() const { return m_dwBorderColor; }
  void SetBorderColor(DWORD dwColor);
  int GetBorderSize() const { return m_nBorderSize; }
  void SetBorderSize(int nSize);
  SIZE GetBorderRound() const { return m_cxyBorderRound; }
  void SetBorderRound(SIZE cxyRound);
  CDuiString GetBkImage() const { return m_sBkImage; }
  void SetBkImage(LPCTSTR pStrImage);
  bool DrawImage(cairo_t* cr, LPCTSTR pStrImage, LPCTSTR pStrModify = nullptr);

  // Position
  virtual const RECT& GetPos() const { return m_rcItem; }
  virtual void SetPos(RECT rc, bool bNeedInvalidate = true);
  // Derived from the item rectangle rather than stored: left 10 and right 110 give a width of 100.
  // The fixed, minimum and maximum sizes are separate values and don't show up here.
  virtual int GetWidth() const { return m_rcItem.right - m_rcItem.left; }
  virtual int GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }
  virtual int GetX() const { return m_rcItem.left; }
  virtual int GetY() const { return m_rcItem.top; }
  virtual RECT GetPadding() const { return m_rcPadding; }
  virtual void SetPadding(RECT rcPadding);
  virtual SIZE GetFixedXY() const { return m_cXY; }
  virtual void SetFixedXY(SIZE szXY);
  virtual int GetFixedWidth() const { return m_cxyFixed.cx; }
  virtual void SetFixedWidth(int cx);
  virtual int GetFixedHeight() const { return m_cxyFixed.cy; }
  virtual void SetFixedHeight(int cy);
  virtual int GetMinWidth() const { return m_cxyMin.cx; }
  virtual void SetMinWidth(int cx);
  virtual int GetMaxWidth() const { return m_cxyMax.cx; }
  virtual void SetMaxWidth(int cx);
  virtual int GetMinHeight() const { return m_cxyMin.cy; }
  virtual void SetMinHeight(int cy);
  virtual int GetMaxHeight() const { return m_cxyMax.cy; }
  virtual void SetMaxHeight(int cy);
  virtual SIZE EstimateSize(SIZE szAvailable);

  // State
  virtual bool IsVisible() const { return m_bVisible && m_bInternVisible; }
  virtual void SetVisible(bool bVisible = true);
  // A second visibility flag beside the one of SetVisible. IsVisible needs both, so clearing this
  // one hides the control without losing the visibility that was set on the control itself.
  virtual void SetInternVisible(bool bVisible = true);
  virtual bool IsEnabled() const { return m_bEnabled; }
  virtual void SetEnabled(bool bEnable = true);
  virtual bool IsMouseEnabled() const { return m_bMouseEnabled; }
  virtual void SetMouseEnabled(bool bEnable = true) { m_bMouseEnabled = bEnable; }
  virtual bool IsKeyboardEnabled() const { return m_bKeyboardEnabled; }
  virtual void SetKeyboardEnabled(bool bEnable = true) { m_bKeyboardEnabled = bEnable; }
  virtual bool IsFocused() const { return m_bFocused; }
  virtual void SetFocus();
  virtual bool IsFloat() const { return m_bFloat; }
  virtual void SetFloat(bool bFloat = true);

  virtual CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags);

  void Invalidate();
  bool IsUpdateNeeded() const { return m_bUpdateNeeded; }
  void NeedUpdate();
  void NeedParentUpdate();

  virtual void Init();
  virtual void DoInit() {}
  virtual void Event(TEventUI& event);
  // Overrides switch on event.Type and hand what they don't treat to their base class; an event
  // that is not handed on never reaches the base behaviour.
  virtual void DoEvent(TEventUI& event);

  // Names and values arrive as text from the markup. An override compares the names it knows and
  // forwards the others, so a name matched in a derived class hides the same name further down.
  virtual void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
  // The builder applies a class's default list through this before the element's own attributes,
  // so the latter have the last word.
  CControlUI* ApplyAttributeList(LPCTSTR pstrList);

  virtual void DoPaint(cairo_t* cr, const RECT& rcPaint);
  virtual void PaintBkColor(cairo_t* cr);
  virtual void PaintBkImage(cairo_t* cr);
  virtual void PaintStatusImage(cairo_t* cr);
  virtual void PaintText(cairo_t* cr);
  virtual void PaintBorder(cairo_t* cr);

  CEventSource OnInit;
  CEventSource OnDestroy;
  CEventSource OnSize;
  CEventSource OnEvent;
  CEventSource OnNotify;

 protected:
  // Null until a manager is set, so code that notifies or looks up the paint window has to test it
  // first, as CEditUI does.
  CPaintManagerUI* m_pManager = nullptr;
  CControlUI* m_pParent = nullptr;
  CDuiString m_sName;
  // Starts true, so a new control reports that it still needs a layout pass.
  bool m_bUpdateNeeded = true;
  bool m_bVisible = true;
  bool m_bInternVisible = true;
  bool m_bEnabled = true;
  bool m_bMouseEnabled = true;
  bool m_bKeyboardEnabled = true;
  bool m_bFocused = false;
  bool m_bFloat = false;
  bool m_bSetPos = false;  // guards against SetPos re-entry from a size handler
  CDuiRect m_rcItem;
  RECT m_rcPadding{};
  SIZE m_cXY{};
  SIZE m_cxyFixed{};
  SIZE m_cxyMin{};
  // With the minimum at 0, these defaults leave the size practically unbounded until a skin
  // narrows it.
  SIZE m_cxyMax{9999, 9999};

  CDuiString m_sText;
  CDuiString m_sToolTip;
  CDuiString m_sUserData;
  UINT_PTR m_pTag = 0;

  DWORD m_dwBackColor = 0;
  DWORD m_dwBackColor2 = 0;
  DWORD m_dwBorderColor = 0;
  int m_nBorderSize = 0;
  SIZE m_cxyBorderRound{};
  CDuiString m_sBkImage;
};

// Attribute value parsers shared by the controls; each returns false and leaves the output alone on a bad value.
namespace DuiParse {
// Test the result before using the output: on false it still holds what the caller put there,
// which CEditUI relies on to ignore a bad attribute.
bool Int(LPCTSTR value, int& out);
bool Bool(LPCTSTR value, bool& out);
bool Color(LPCTSTR value, DWORD& out);
bool Rect(LPCTSTR value, RECT& out);
bool Size(LPCTSTR value, SIZE& out);
}  // namespace DuiParse
