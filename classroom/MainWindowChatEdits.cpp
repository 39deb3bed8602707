// Chat edits: picture support, context menus, picture viewing and saving, emoji and screenshot
// insertion, the read-only guard of the input box and focus parking.
#include <string>

#include "app/FileHelpers.h"
#include "app/ImageHelpers.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/CMainWindow.h"
#include "dialogs/CSaveFileDialog.h"
#include "dialogs/ChatRichEdit.h"
#include "media/im/UserManager.h"
#include "platform/ole/ComPtr.h"
#include "platform/win32/CopyFile.h"
#include "platform/win32/GdiplusEncoders.h"
#include "platform/win32/DragDrop.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/synchapi.h"

namespace {

// Most characters the input box takes; InstallChatPictureSupport sets it as the edit's limit. An
// inserted picture counts as one character.
constexpr int kRichSendLimit = 600;
// Cells in one row of the emoji panel. OnInsertEmoji multiplies the row by it, so it has to equal
// the number of columns the panel shows; kRecentCells does the same for the recent emoji.
constexpr int kEmojiCells = 14;
constexpr int kRecentCells = 4;

// A null control gives a null edit, so callers can pass a control the window does not have and
// just skip their work.
CRichEditUI* Rich(CControlUI* control) {
  return control ? static_cast<CRichEditUI*>(control->GetInterface(L"RichEdit")) : nullptr;
}

// The image viewer this client started last: only that process is ever ended.
PROCESS_INFORMATION g_viewer{};

// The process handle stays open from the start of the viewer until here, so it still names that
// process even after the user has closed it and Windows has reused its id. The exit code tells
// whether there is anything left to end. Clearing g_viewer keeps a second call from closing the
// same handles again.
void CloseOwnViewer() {
  if (!g_viewer.hProcess) return;
  DWORD code = 0;
  if (GetExitCodeProcess(g_viewer.hProcess, &code) && code == STILL_ACTIVE) TerminateProcess(g_viewer.hProcess, 0);
  CloseHandle(g_viewer.hProcess);
  if (g_viewer.hThread) CloseHandle(g_viewer.hThread);
  g_viewer = PROCESS_INFORMATION{};
}

// One viewer at a time: the former one is ended first, because CreateProcessW overwrites g_viewer
// and its open handles would be lost.
void OpenInViewer(const std::wstring& path) {
  CloseOwnViewer();
  // The viewer beside the client, by its absolute path; the picture's path is its one argument.
  const std::wstring viewer = GetExeDirectory() + L"VekoImageView";
  // Both paths are quoted because they may contain spaces. CreateProcessW may write into the
  // command line, so it needs this string's own writable buffer and not a constant.
  std::wstring command = L"\"" + viewer + L"\" \"" + path + L"\"";
  STARTUPINFOW startup;
  if (!CreateProcessW(viewer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &g_viewer)) {
    // After a failed start g_viewer is empty again, so the next CloseOwnViewer returns at once.
    g_viewer = PROCESS_INFORMATION{};
    WriteLog((L"CMainWindow::OpenChatPicture: cannot start " + viewer).c_str(), 1);
  }
}

// Expects the coordinates that FindControl takes, not screen ones. The result is empty when the
// control is no rich edit or no picture lies at the point, so callers test it before use.
ComPtr<IChatImageObject> PictureAt(CControlUI* edit, POINT pt) {
  ComPtr<IChatImageObject> image;
  if (CRichEditUI* rich = Rich(edit)) RichEditImageAtPoint(rich->GetTextServices(), pt.x, pt.y, image.Put());
  return image;
}

// GetFilePath hands over a BSTR that is freed here after the copy; SysFreeString accepts null. No
// picture or no path gives an empty string.
std::wstring PathOf(IChatImageObject* image) {
  BSTR path = nullptr;
  if (image) image->GetFilePath(&path);
  std::wstring out = path ? path : L"";
  SysFreeString(path);
  return out;
}

}  // namespace

// Each edit gets a callback object of its own, because the object is tied to one edit's text
// services. If the component cannot be created, that edit is logged and skipped and the loop goes
// on with the next.
void CMainWindow::InstallChatPictureSupport() {
  m_chatDisplay.Attach(Rich(m_ui.richRecv), Rich(m_ui.richRecvTeacher), Rich(m_ui.richSend));
  if (CRichEditUI* send = Rich(m_ui.richSend)) send->SetLimitText(kRichSendLimit);
  const bool student = g_userManager.GetRole() == 3;
  // Role 3 adds the teacher-only reader, so a student has three edits to set up and the other
  // roles two. The null entry drops out at the check below.
  for (CControlUI* control : {m_ui.richRecv, m_ui.richSend, student ? m_ui.richRecvTeacher : nullptr}) {
    CRichEditUI* edit = Rich(control);
    if (!edit) continue;
    ComPtr<IChatOleCallback> callback;
    if (FAILED(CoCreateInstance(CLSID_ChatImageObject, nullptr, CLSCTX_INPROC_SERVER, IID_IChatOleCallback,
                                reinterpret_cast<void**>(callback.Put()))) || !callback) {
      WriteLog(L"CMainWindow: no chat picture component, the chat edits show no pictures", 1);
      continue;
    }
    callback->SetNotifyWindow(m_hWnd);
    callback->SetTextServices(edit->GetTextServices());
    // The callback knows its window and text services before the edit receives it, since the edit
    // may call it from then on. The edit takes its own reference, so the ComPtr can release at the
    // end of the turn.
    edit->TxSendMessage(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback.Get()));
    edit->SetDropAcceptFile(true);
  }
  // OLE allows one drop target per window, so the main window registers the input box's target and
  // the readers get none. The thread must have called OleInitialize before.
  if (CRichEditUI* send = Rich(m_ui.richSend)) RegisterDragDrop(m_hWnd, send->GetTxDropTarget());
}

void CMainWindow::SetReaderLineSpacing() {
  for (CControlUI* reader : {m_ui.richRecv, m_ui.richRecvTeacher})
    if (CRichEditUI* edit = Rich(reader)) RichEditSetLineSpacing(edit->GetTextServices());
}

// Picks the menu by the chat edit under the cursor; a click elsewhere shows nothing. The items are
// then enabled by what the click found: cut and copy need a selection, saving needs a picture
// under the cursor.
LRESULT CMainWindow::ShowEditMenu(POINT pt) {
  CControlUI* over = m_PaintManager.FindControl(pt);
  const wchar_t* file = nullptr;
  if (over && over == m_ui.richRecv) file = L"RecvEditMenu.xml";
  else if (over && over == m_ui.richRecvTeacher) file = L"RecvTeacherOnlyEditMenu.xml";
  else if (over && over == m_ui.richSend) file = L"SendEditMenu.xml";
  if (!file) return 0;
  CRichEditUI* edit = Rich(over);
  // Kept in window coordinates for SaveChatImageAs: when the save item is chosen, the cursor is on
  // the menu and no longer on the picture.
  m_lastRightClick = pt;
  long first = 0, last = 0;
  edit->GetSel(first, last);
  const bool selection = first != last;
  const bool picture = static_cast<bool>(PictureAt(over, pt));
  POINT screen = pt;
  ::ClientToScreen(m_hWnd, &screen);
  auto* menu = new CMenuWnd;  // deletes itself when it closes
  if (!menu->Init(nullptr, file, screen, &m_PaintManager)) return 0;
  if (over == m_ui.richSend) {
    menu->EnableMenuItem(L"MenuSendEdit_Cut", selection);
    menu->EnableMenuItem(L"MenuSendEdit_Copy", selection);
    // Asks for the same format that OnSendEditPaste inserts, so a clipboard holding just a picture
    // leaves the item disabled.
    menu->EnableMenuItem(L"MenuSendEdit_Paste", edit->CanPaste(CF_UNICODETEXT));
    menu->EnableMenuItem(L"MenuSendEdit_SaveAs", picture);
  } else if (over == m_ui.richRecv) {
    menu->EnableMenuItem(L"MenuRecvEdit_Copy", selection);
    menu->EnableMenuItem(L"MenuRecvEdit_SaveAs", picture);
  } else {
    menu->EnableMenuItem(L"MenuTeacherOnlyEdit_Copy", selection);
    menu->EnableMenuItem(L"MenuTeacherOnlyEdit_SaveAs", picture);
  }
  return 0;
}

LRESULT CMainWindow::OpenChatPicture(POINT pt) {
  CControlUI* over = m_PaintManager.FindControl(pt);
  // Limits the viewer to the three chat edits; PictureAt by itself would accept any rich edit.
  if (!over || (over != m_ui.richSend && over != m_ui.richRecv && over != m_ui.richRecvTeacher)) return 0;
  ComPtr<IChatImageObject> image = PictureAt(over, pt);
  if (!image) return 0;
  const std::wstring path = PathOf(image.Get());
  // The line marker is not a picture of the chat.
  if (path.empty() || path == std::wstring(GetResFolder().GetString()) + L"biaoji.bmp") return 0;
  OpenInViewer(path);
  return 0;
}

// A press in a reader makes the input box read-only until the button is released, so text dragged
// out of the reader cannot be dropped into the input. HandleLButtonUp lifts the guard.
LRESULT CMainWindow::HandleLButtonDown(POINT pt) {
  CControlUI* over = m_PaintManager.FindControl(pt);
  if (over && (over == m_ui.richRecv || over == m_ui.richRecvTeacher)) {
    if (CRichEditUI* send = Rich(m_ui.richSend)) send->SetReadOnly(true);
  } else {
    SendMessage(WM_MOVE, 0, 0);
  }
  return 0;
}

LRESULT CMainWindow::HandleLButtonUp(POINT pt) {
  CRichEditUI* send = Rich(m_ui.richSend);
  // The guard comes off wherever the button is released, even outside the reader. That release
  // ends here and never counts as a click on the emoji button.
  if (send && send->IsReadOnly()) {
    send->SetReadOnly(false);
    return 0;
  }
  CControlUI* over = m_PaintManager.FindControl(pt);
  if (!over || over != m_ui.btnFace) return 0;
  m_emojiRecentDlg.ShowWindow(false, false);
  RECT face = m_ui.btnFace->GetPos();
  // The panel sits directly on top of the button. For a button corner at screen 500,600 it starts
  // at 289,298 and is 442 by 302, so its lower edge is at 600 and it reaches from 211 left of the
  // corner to 231 right of it.
  POINT corner{face.left, face.top};
  ::ClientToScreen(m_hWnd, &corner);
  ::SetWindowPos(m_emojiDlg.GetHWND(), nullptr, corner.x - 211, corner.y - 302, 442, 302, SWP_NOZORDER | SWP_NOACTIVATE);
  m_emojiDlg.ShowWindow(true, true);
  m_emojiDlg.shown = true;
  m_emojiFromButton = true;
  return 0;
}

// Unlike OnSendEditPaste, this takes whatever format the edit accepts, not just text. The
// selection is dropped afterwards, so the next key does not replace text.
void CMainWindow::PasteIntoSendEdit() {
  CRichEditUI* send = Rich(m_ui.richSend);
  if (!send) return;
  send->Paste();
  send->SetSel(-1, -1);
}

LRESULT CMainWindow::OnSendEditNotify(LPARAM lParam) {
  auto* notice = reinterpret_cast<const NMOLEMARKUP*>(lParam);
  CRichEditUI* send = Rich(m_ui.richSend);
  // The sender is recognised by its text services pointer, which is what idFrom carries here.
  // Notices from another edit or without markup are ignored.
  if (!notice || !send || notice->nmhdr.idFrom != reinterpret_cast<UINT_PTR>(send->GetTextServices()) || !notice->markup)
    return 0;
  InsertMarkupIntoSendEdit(notice->markup);
  return 0;
}

// A link in a chat reader opens nothing.
LRESULT CMainWindow::OnRecvEditLink(LPARAM) { return 0; }

// The emoji's string is the file name: an entry "1f600" becomes emoji/1f600.png in the program
// folder. SendChatText gives PlanChatSend the same folder as emojiFolder, so the two paths have to
// change together.
void CMainWindow::InsertEmojiPicture(const std::string& unicode) {
  if (unicode.empty()) return;
  InsertChatPicture(m_ui.richSend, GetProgramFolder().GetString() + std::wstring(L"emoji/") +
                                       CDuiString::FromUtf8(unicode.c_str()).str() + L".png");
}

LRESULT CMainWindow::OnInsertEmoji(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
  // Row times row width plus column: row 2, column 3 is 2 * 14 + 3 = 31. Cells behind the last
  // emoji of the page insert nothing.
  const int index = static_cast<int>(wParam) * kEmojiCells + static_cast<int>(lParam);
  const int page = m_emojiDlg.CurrentPage();
  if (index < m_emojiDlg.PageCount(page)) InsertEmojiPicture(m_emojiDlg.PageEntry(page, index));
  return 0;
}

LRESULT CMainWindow::OnInsertRecentEmoji(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
  // Row 1, column 2 is 1 * 4 + 2 = 6. The index has to be below both the number of filled slots
  // and the fixed slot count before it is used on the array.
  const int index = static_cast<int>(wParam) * kRecentCells + static_cast<int>(lParam);
  if (index < 0 || index >= m_emojiRecentDlg.count || index >= EmojiRecentDlg::kSlots) return 0;
  InsertEmojiPicture(m_emojiRecentDlg.recent[static_cast<size_t>(index)]);
  m_emojiRecentDlg.ShowWindow(false, false);
  if (m_ui.richSend) m_ui.richSend->SetFocus();
  return 0;
}

// Puts the new screenshot into the input box and also on the clipboard, by selecting and copying
// it there. If the picture cannot be inserted, the clipboard stays as it was.
LRESULT CMainWindow::OnScreenshotReady(UINT, WPARAM wParam, LPARAM, BOOL&) {
  const auto* text = reinterpret_cast<const wchar_t*>(wParam);
  CRichEditUI* send = Rich(m_ui.richSend);
  if (!text || !send) return 0;
  const std::wstring path = text;  // the tool keeps its string
  if (!InsertChatPicture(m_ui.richSend, path)) return 0;
  long first = 0, last = 0;
  send->GetSel(first, last);
  // A picture takes one character position and the caret stands right behind it: with the caret at
  // 12, the selection is 11 to 12.
  send->SetSel(last - 1, last);
  send->Copy();
  return 0;
}

// Repeats the hit test at the point ShowEditMenu stored, so it depends on that menu having been
// opened first. Without a picture there, no dialog appears.
void CMainWindow::SaveChatImageAs(CControlUI* edit) {
  ComPtr<IChatImageObject> image = PictureAt(edit, m_lastRightClick);
  if (!image) return;
  const std::wstring source = PathOf(image.Get());
  GUID format{};
  image->GetImageFormat(&format);
  // Stays the default for a format that none of the branches below names, such as a bitmap.
  const wchar_t* ext = L".jpg";
  std::wstring filter = std::wstring(L"图像文件(*.jpg)\0*.jpg\0图像文件(*.bmp)\0*.bmp\0", 30);
  if (format == Gdiplus::ImageFormatJPEG) {
    filter = std::wstring(L"图像文件(*.jpg)\0*.jpg\0图像文件(*.bmp)\0*.bmp\0图像文件(*.png)\0*.png\0", 45);
  } else if (format == Gdiplus::ImageFormatPNG) {
    ext = L".png";
    filter = std::wstring(L"图像文件(*.png)\0*.png\0", 15);
  } else if (format == Gdiplus::ImageFormatGIF) {
    ext = L".gif";
    filter = std::wstring(L"图像文件(*.gif)\0*.gif\0图像文件(*.jpg)\0*.jpg\0图像文件(*.bmp)\0*.bmp\0", 45);
  }
  CSaveFileDialog dialog;
  dialog.SetDefExt(ext);
  dialog.SetFileName(L"未命名");
  // OFN_NOCHANGEDIR keeps the process's current directory as it was, however far the user browses.
  // OFN_OVERWRITEPROMPT lets the dialog ask about an existing file.
  dialog.SetFlags(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXTENSIONDIFFERENT);
  dialog.SetFilter(filter.c_str());
  dialog.SetOwner(m_hWnd);
  dialog.SetTitle(L"保存图片");
  if (!dialog.DoModal()) return;
  const std::wstring target = dialog.GetPathName();
  const GUID chosen = GetEncoderClsid((L"." + GetFileExtension(target.c_str())).c_str());
  if (chosen == format) {
    // FALSE replaces an existing target without asking, because the dialog has already put that
    // question.
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) WriteLog((L"CMainWindow: cannot save " + target).c_str(), 1);
    return;
  }
  // The interface takes a BSTR, which stays owned here and is freed whether or not the save
  // succeeds.
  BSTR path = SysAllocString(target.c_str());
  if (FAILED(image->SaveAs(path))) WriteLog((L"CMainWindow: cannot save " + target).c_str(), 1);
  SysFreeString(path);
}

// ---- Menu items: one-line forwarders -------------------------------------------------------------

void CMainWindow::OnSendEditCut() { if (CRichEditUI* e = Rich(m_ui.richSend)) e->Cut(); }
void CMainWindow::OnSendEditCopy() { if (CRichEditUI* e = Rich(m_ui.richSend)) e->Copy(); }
void CMainWindow::OnSendEditPaste() {
  // Plain text, as Unicode: nothing the user copied is lost to a code page.
  if (CRichEditUI* e = Rich(m_ui.richSend)) {
    e->PasteSpecial(CF_UNICODETEXT);
    e->SetSel(-1, -1);
  }
}
// The menu had the focus, so the edit is given it back along with the selection; the range 0 to -1
// stands for the whole text.
void CMainWindow::OnSendEditSelAll() {
  if (CRichEditUI* e = Rich(m_ui.richSend)) {
    e->SetSel(0, -1);
    e->SetFocus();
  }
}
void CMainWindow::OnSendEditSaveAs() { SaveChatImageAs(m_ui.richSend); }
void CMainWindow::OnRecvEditCopy() { if (CRichEditUI* e = Rich(m_ui.richRecv)) e->Copy(); }
void CMainWindow::OnRecvEditSaveAs() { SaveChatImageAs(m_ui.richRecv); }
void CMainWindow::OnRecvEditSelAll() {
  if (CRichEditUI* e = Rich(m_ui.richRecv)) {
    e->SetSel(0, -1);
    e->SetFocus();
  }
}
// Empties the reader on this screen; nothing is sent to the group.
void CMainWindow::OnRecvEditClear() { if (CRichEditUI* e = Rich(m_ui.richRecv)) e->SetText(L""); }
void CMainWindow::OnTeacherOnlyEditCopy() { if (CRichEditUI* e = Rich(m_ui.richRecvTeacher)) e->Copy(); }
void CMainWindow::OnTeacherOnlyEditSelAll() {
  if (CRichEditUI* e = Rich(m_ui.richRecvTeacher)) {
    e->SetSel(0, -1);
    e->SetFocus();
  }
}
void CMainWindow::OnTeacherOnlyEditSaveAs() { SaveChatImageAs(m_ui.richRecvTeacher); }
void CMainWindow::OnTeacherOnlyEditClear() { if (CRichEditUI* e = Rich(m_ui.richRecvTeacher)) e->SetText(L""); }

// ---- Focus ----------------------------------------------------------------------------------------

LRESULT CMainWindow::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  // When the window loses the focus while a chat edit holds it, the focus is parked on the send
  // button, so the edit is no longer the focused control. The base class runs in either case.
  CControlUI* focus = m_PaintManager.GetFocus();
  const bool chatEdit = focus && (focus == m_ui.richSend || focus == m_ui.richRecv || focus == m_ui.richRecvTeacher);
  if (chatEdit) {
    // The flag covers one loss of focus and is used up here, so the next one parks the focus
    // again.
    if (m_menuClosed) m_menuClosed = false;  // the menu took the focus; it comes back to the edit
    else if (m_ui.btnSendText) m_ui.btnSendText->SetFocus();
  }
  return WindowImplBase::OnKillFocus(uMsg, wParam, lParam, bHandled);
}

LRESULT CMainWindow::OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  return WindowImplBase::OnSetFocus(uMsg, wParam, lParam, bHandled);
}
