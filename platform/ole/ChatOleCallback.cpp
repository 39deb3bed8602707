/*
 * Converts between rich edit data and chat markup in both directions. QueryAcceptData builds
 * markup from dropped files, or accepts markup the data already carries, and names the window to
 * notify. GetClipboardData has AppendChatMarkup describe the copied range, which needs
 * SetTextServices to have been called first.
 */
#include "platform/ole/ChatOleCallback.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>

#include "platform/ole/ChatMarkupWriter.h"

namespace {

// A dropped file becomes a picture only when it is an absolute path of a picture gdk-pixbuf
// reads, and when the markup can carry it: a '"' would end the reference early.
bool IsDroppablePicture(const std::wstring& path) {
  if (path.empty() || path[0] != L'/' || path.find(L'"') != std::wstring::npos) return false;
  gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(path.c_str()), static_cast<glong>(path.size()), nullptr,
                               nullptr, nullptr);
  if (!utf8) return false;
  int width = 0, height = 0;
  // Identifies the format without decoding the whole picture; null means that gdk-pixbuf does not
  // recognise the file.
  const bool picture = gdk_pixbuf_get_file_info(utf8, &width, &height) != nullptr && width > 0 && height > 0;
  g_free(utf8);
  return picture;
}

}  // namespace

HRESULT ChatOleCallback::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IChatOleCallback) {
    *object = static_cast<IChatOleCallback*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ChatOleCallback::Release() {
  const ULONG left = --m_count;
  if (left == 0) delete this;
  return left;
}

HRESULT ChatOleCallback::QueryAcceptData(RichEditData* data, DWORD reco, BOOL) {
  if (!data) return E_INVALIDARG;
  if (reco == RECO_DROP) {
    std::wstring markup;
    // Unsuitable files are skipped one by one: dropping /p/a.png with /p/notes.txt still yields a
    // reference to /p/a.png.
    for (const std::wstring& file : data->files)
      if (IsDroppablePicture(file)) markup += L"/c[\"" + file + L"\"]";
    if (markup.empty()) return E_FAIL;  // nothing of it can go in
    data->markup = markup;
    data->notifyWindow = m_window;
    return S_OK;
  }
  if (!data->markup.empty()) {
    data->notifyWindow = m_window;
    return S_OK;
  }
  // Data without markup is left unchanged, with no window set.
  return S_FALSE;
}

HRESULT ChatOleCallback::GetClipboardData(const CHARRANGE* range, DWORD, RichEditData* data) {
  if (!range || !data || !m_services) return E_INVALIDARG;
  // Results are gathered in locals, so a failed copy leaves data as it was.
  std::wstring markup, picture;
  if (!AppendChatMarkup(m_services, range->cpMin, range->cpMax, markup, &picture)) return E_FAIL;
  data->markup = markup;
  data->picturePath = picture;
  return S_OK;
}

HRESULT ChatOleCallback::SetNotifyWindow(HWND window) {
  m_window = window;
  return S_OK;
}

HRESULT ChatOleCallback::SetTextServices(ITextServices* services) {
  m_services = services;
  return S_OK;
}
