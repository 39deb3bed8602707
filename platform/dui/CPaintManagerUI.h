// The paint manager of one window: the control tree, resources, input routing, focus, timers,
// notifications and painting into any cairo surface.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dui/CControlUI.h"
#include "platform/dui/IMessageFilterUI.h"
#include "platform/dui/INotifyUI.h"
#include "platform/dui/TImageInfo.h"
#include "platform/win32/winuser.h"

class CSkinArchive;

class CPaintManagerUI {
 public:
  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  // A null window is allowed: the tree then lives on the model only (tests, painting to images).
  void Init(HWND hWnd);
  HWND GetPaintWindow() const { return m_hWndPaint; }

  // Instance and resources (process-wide).
  static void SetInstance(HINSTANCE hInst);
  static HINSTANCE GetInstance();
  static CDuiString GetInstancePath();  // the program folder, with a trailing '/'
  static void SetResourcePath(LPCTSTR pStrPath);
  static CDuiString GetResourcePath();
  static bool SetResourceZip(LPCTSTR pStrZip);  // relative names are taken from the resource path
  static CDuiString GetResourceZip();
  static void CloseResourceZip();
  // The archive file that "zip resource" id selects: <program folder>ZIPRES-<id>.zip.
  static CDuiString GetZipResourceFileName(UINT id);
  // Reads a skin file: an absolute path from disk, else from the archive, else from the resource path.
  static bool LoadResourceData(LPCTSTR pStrName, std::vector<unsigned char>& out);
  // Colour adjustment of every window: hue 0..360 (180 keeps the hue), saturation and lightness
  // 0..200 (100 keeps them). Colours and pictures are painted through it while it is on.
  static void SetHSL(bool bUseHSL, short H, short S, short L);
  static void GetHSL(short* H, short* S, short* L);
  static bool IsUseHSL();
  static void MessageLoop();
  // Every live manager, in creation order (a copy: a window may go while the caller walks it).
  static std::vector<CPaintManagerUI*> GetPaintManagers();
  static bool TranslateMessage(const MSG* pMsg);
  static void Term();

  // Window attributes from the skin.
  SIZE GetInitSize() const { return m_szInitWindowSize; }
  void SetInitSize(int cx, int cy);
  SIZE GetClientSize() const { return m_szClient; }
  void SetClientSize(int cx, int cy);
  const RECT& GetSizeBox() const { return m_rcSizeBox; }
  void SetSizeBox(const RECT& rc) { m_rcSizeBox = rc; }
  const RECT& GetCaptionRect() const { return m_rcCaption; }
  void SetCaptionRect(const RECT& rc) { m_rcCaption = rc; }
  SIZE GetRoundCorner() const { return m_szRoundCorner; }
  void SetRoundCorner(int cx, int cy) { m_szRoundCorner = SIZE{cx, cy}; }
  SIZE GetMinInfo() const { return m_szMinWindow; }
  void SetMinInfo(int cx, int cy) { m_szMinWindow = SIZE{cx, cy}; }
  SIZE GetMaxInfo() const { return m_szMaxWindow; }
  void SetMaxInfo(int cx, int cy) { m_szMaxWindow = SIZE{cx, cy}; }
  DWORD GetWindowBkColor() const { return m_dwWindowBkColor; }
  void SetWindowBkColor(DWORD color) { m_dwWindowBkColor = color; }
  void SetWindowAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
  // The opacity of the whole window, 0..255 (a layered window).
  void SetTransparent(int nOpacity);

  // Fonts, images and default attributes of the skin.
  void AddFont(int id, LPCTSTR name, int size, bool bold, bool underline, bool italic, bool isDefault = false);
  const TFontInfo* GetFontInfo(int id) const;
  const TImageInfo* GetImage(LPCTSTR name);
  const TImageInfo* GetImageEx(LPCTSTR name, DWORD mask = 0);
  void RemoveAllImages();
  void AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList);
  CDuiString GetDefaultAttributeList(LPCTSTR pStrControlName) const;

  // Option groups: selecting one option of a group clears the others.
  void AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);
  const std::vector<CControlUI*>* GetOptionGroup(LPCTSTR pStrGroupName) const;
  void RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);

  // The tree. The manager owns the root; containers own their children.
  bool AttachDialog(CControlUI* pControl);
  bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr);
  void ReapObjects(CControlUI* pControl);
  // Keeps a removed control alive until the current message has been handled.
  void AddDelayedCleanup(std::unique_ptr<CControlUI> pControl);
  CControlUI* GetRoot() const { return m_pRoot.get(); }
  CControlUI* FindControl(POINT pt) const;
  CControlUI* FindControl(LPCTSTR pstrName) const;
  CControlUI* FindSubControlByPoint(CControlUI* pParent, POINT pt) const;
  CControlUI* FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const;
  CControlUI* FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex = 0) const;

  // Focus, capture and hover.
  CControlUI* GetFocus() const { return m_pFocus; }
  void SetFocus(CControlUI* pControl);
  bool SetNextTabControl(bool bForward = true);
  void SetCapture();
  void ReleaseCapture();
  bool IsCaptured() const { return m_bMouseCapture; }
  CControlUI* GetHoverControl() const { return m_pEventHover; }
  CControlUI* GetClickControl() const { return m_pEventClick; }
  POINT GetMousePos() const { return m_ptLastMousePos; }

  // Control timers: their own ids per control, carried by window timers in a range of their own.
  bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
  bool KillTimer(CControlUI* pControl, UINT nTimerID);
  void KillTimer(CControlUI* pControl);
  void RemoveAllTimers();
  UINT_PTR GetTimerWindowId(CControlUI* pControl, UINT nTimerID) const;  // 0 when not set
  static constexpr UINT_PTR kFirstControlTimerId = 0x7F000000;

  // Notifications and message filters.
  bool AddNotifier(INotifyUI* pControl);
  bool RemoveNotifier(INotifyUI* pControl);
  void SendNotify(TNotifyUI& Msg, bool bAsync = false);
  void SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0,
                  bool bAsync = false);
  bool AddPreMessageFilter(IMessageFilterUI* pFilter);
  bool RemovePreMessageFilter(IMessageFilterUI* pFilter);
  bool AddMessageFilter(IMessageFilterUI* pFilter);
  bool RemoveMessageFilter(IMessageFilterUI* pFilter);

  bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

  // Layout and painting.
  void NeedUpdate() { m_bUpdateNeeded = true; }
  void Invalidate();
  void Invalidate(const RECT& rcItem);
  const RECT& GetInvalidRect() const { return m_rcInvalid; }
  void UpdateLayout();
  // Paints the window into any cairo context whose origin is the client area's top-left corner.
  void PaintTo(cairo_t* cr, const RECT& rcPaint);
  bool SaveToPng(LPCTSTR pstrPath);

 private:
  void DispatchEvent(CControlUI* pControl, TEventUI& event);
  void FlushAsyncNotify();
  void FlushDelayedCleanup();
  static bool IsInSubtree(const CControlUI* pControl, const CControlUI* pRoot);

  struct TimerInfo {
    CControlUI* pSender = nullptr;
    UINT nLocalID = 0;
    UINT_PTR uWinTimer = 0;
    UINT uElapse = 0;
  };

  HWND m_hWndPaint = nullptr;
  std::unique_ptr<CControlUI> m_pRoot;
  CControlUI* m_pFocus = nullptr;
  CControlUI* m_pEventHover = nullptr;
  CControlUI* m_pEventClick = nullptr;
  CControlUI* m_pEventKey = nullptr;
  bool m_bMouseCapture = false;
  bool m_bMouseTracking = false;
  bool m_bUpdateNeeded = true;
  bool m_bFirstLayout = true;
  int m_nDispatchDepth = 0;
  POINT m_ptLastMousePos{-1, -1};
  CDuiRect m_rcInvalid;

  SIZE m_szInitWindowSize{};
  SIZE m_szClient{};
  RECT m_rcSizeBox{};
  RECT m_rcCaption{};
  SIZE m_szRoundCorner{};
  SIZE m_szMinWindow{};
  SIZE m_szMaxWindow{};
  DWORD m_dwWindowBkColor = 0;

  std::map<int, TFontInfo> m_fonts;
  int m_nDefaultFont = -1;
  std::map<std::wstring, TImageInfo*> m_images;
  std::map<std::wstring, CDuiString> m_defaultAttrs;
  std::map<std::wstring, std::vector<CControlUI*>> m_optionGroups;
  std::vector<TimerInfo> m_timers;
  UINT_PTR m_uNextTimerId = kFirstControlTimerId;
  std::vector<INotifyUI*> m_notifiers;
  std::vector<IMessageFilterUI*> m_preFilters;
  std::vector<IMessageFilterUI*> m_filters;
  std::vector<TNotifyUI> m_asyncNotify;
  std::vector<std::unique_ptr<CControlUI>> m_delayedCleanup;
};
