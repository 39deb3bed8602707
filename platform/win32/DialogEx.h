// Modeless dialogs in the MFC manner (CDialogEx): a window made from a dialog template of the
// program, a message handler per object, OnInitDialog before the window is first shown, and the
// dialog manager's rules for closing: WM_CLOSE becomes a posted IDCANCEL command, whose handler
// ends the dialog, which for a modeless dialog hides it. The window goes with the object.
#pragma once

#include "platform/win32/winuser.h"

// A dialog template of the program's resources (what the layer needs of one: no controls).
struct DialogTemplate {
  DWORD style = WS_POPUP;
  DWORD exStyle = 0;
  int width = 0;  // dialog units
  int height = 0;
};

// The program's templates by number; registering a number again replaces its template.
void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate);

class CDialogEx {
 public:
  CDialogEx() = default;
  virtual ~CDialogEx();
  CDialogEx(const CDialogEx&) = delete;
  CDialogEx& operator=(const CDialogEx&) = delete;

  // Makes the window from template id (hidden), runs OnInitDialog, then shows it when the template
  // is WS_VISIBLE. FALSE when the template is unknown, the window cannot be made or OnInitDialog
  // refused (the window is destroyed then).
  BOOL Create(UINT templateId, HWND parent);
  HWND GetSafeHwnd() const { return m_hWnd; }
  BOOL DestroyWindow();

  HWND m_hWnd = nullptr;

 protected:
  // FALSE ends the creation.
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // A modeless dialog that ends is hidden; the object and its window stay.
  void EndDialog(int result);
  // Messages of the window; the default gives the dialog manager's behaviour.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  int m_result = 0;
};
