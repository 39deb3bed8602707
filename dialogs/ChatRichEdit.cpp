#include "dialogs/ChatRichEdit.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "platform/ole/ChatMarkupWriter.h"
#include "platform/ole/ComPtr.h"
#include "platform/win32/GdiplusImage.h"
#include "platform/win32/RectApi.h"
#include "platform/win32/fileapi.h"

namespace {

LRESULT Send(ITextServices* services, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (services) services->TxSendMessage(msg, wParam, lParam, &result);
  return result;
}

bool IsHttpUrl(const wchar_t* path) {
  static const wchar_t kScheme[] = L"http://";
  for (int i = 0; i < 7; ++i)
    if (std::towlower(path[i]) != static_cast<wint_t>(kScheme[i])) return false;
  return true;
}

SIZE MeasurePicture(const wchar_t* path) {
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(path));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return SIZE{};
  return SIZE{static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
}

// Restores a display's selection on every way out of an append.
class SelectionKeeper {
 public:
  SelectionKeeper(ITextServices* services, bool active) : m_services(active ? services : nullptr) {
    if (m_services) RichEditGetSel(m_services, m_first, m_last);
  }
  ~SelectionKeeper() {
    if (m_services) RichEditSetSel(m_services, m_first, m_last);
  }

 private:
  ITextServices* m_services;
  LONG m_first = 0;
  LONG m_last = 0;
};

int InsertPicture(ITextServices* services, ITextHost* host, const wchar_t* path, int imageIndex, int faceIndex,
                  COLORREF color, bool append) {
  if (!services || !host || !path || !*path) return 0;
  if (!IsHttpUrl(path) && GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 0;
  SelectionKeeper keep(services, append);
  if (append) RichEditSetSel(services, -1, -1);

  BSTR file = SysAllocString(path);
  std::unique_ptr<wchar_t, void (*)(wchar_t*)> fileHolder(file, [](wchar_t* s) { SysFreeString(s); });
  ComPtr<IRichEditOle> ole = ComPtr<IRichEditOle>::Adopt(RichEditGetOle(services));
  if (!file || !ole) return 0;
  ComPtr<IChatImageObject> image;
  if (FAILED(CoCreateInstance(CLSID_ChatImageObject, nullptr, CLSCTX_INPROC_SERVER, IID_IChatImageObject,
                              reinterpret_cast<void**>(image.Put()))) || !image)
    return 0;
  ComPtr<IOleObject> object;
  ComPtr<IOleClientSite> site;
  if (FAILED(image->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(object.Put()))) || !object) return 0;
  if (FAILED(ole->GetClientSite(site.Put())) || !site || FAILED(object->SetClientSite(site.Get()))) return 0;
  if (FAILED(image->SetTextServices(services)) || FAILED(image->SetTextHost(host)) ||
      FAILED(image->SetImageIndex(imageIndex)) || FAILED(image->SetFaceIndex(faceIndex)) || FAILED(image->SetColor(color)))
    return 0;

  const SIZE size = MeasurePicture(path);
  const bool tall = size.cy >= 300;
  if (FAILED(image->SetSizeBand(1, ChatImageSizeBand(size.cx, size.cy, !append)))) return 0;
  if (FAILED(image->LoadFile(file)) || FAILED(OleSetContainedObject(object.Get(), TRUE))) return 0;

  REOBJECT reobject;
  reobject.cp = REO_CP_SELECTION;
  reobject.clsid = CLSID_ChatImageObject;
  reobject.poleobj = object.Get();
  reobject.polesite = site.Get();
  reobject.dvaspect = DVASPECT_CONTENT;
  reobject.dwFlags = REO_BELOWBASELINE;
  if (FAILED(ole->InsertObject(&reobject))) return 0;
  // A tall picture in the input box gets a paragraph break behind it, once it is in.
  if (!append && tall) RichEditAppendText(services, L"\r\n", FALSE);
  return 1;
}

}  // namespace

IRichEditOle* RichEditGetOle(ITextServices* services) {
  IRichEditOle* ole = nullptr;
  Send(services, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
  return ole;
}

LRESULT RichEditGetTextLength(ITextServices* services) { return Send(services, WM_GETTEXTLENGTH, 0, 0); }

LRESULT RichEditGetTextRange(ITextServices* services, const CHARRANGE* range, std::wstring& text) {
  text.clear();
  if (!range || range->cpMin >= range->cpMax) return 0;
  std::vector<wchar_t> buffer;
  try {
    buffer.assign(static_cast<size_t>(range->cpMax - range->cpMin) + 1, L'\0');
  } catch (const std::bad_alloc&) {
    return 0;
  }
  TEXTRANGEW request;
  request.chrg = *range;
  request.lpstrText = buffer.data();
  const LRESULT count = Send(services, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&request));
  text = buffer.data();
  return count;
}

LRESULT RichEditGetSelCharFormat(ITextServices* services, CHARFORMAT2W& format) {
  return Send(services, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

LRESULT RichEditSetSelCharFormat(ITextServices* services, const CHARFORMAT2W& format) {
  return Send(services, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

LRESULT RichEditGetSel(ITextServices* services, LONG& first, LONG& last) {
  CHARRANGE range;
  const LRESULT r = Send(services, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  first = range.cpMin;
  last = range.cpMax;
  return r;
}

LRESULT RichEditSetSel(ITextServices* services, LONG first, LONG last) {
  CHARRANGE range{first, last};
  return Send(services, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void RichEditAppendText(ITextServices* services, const wchar_t* text, BOOL canUndo) {
  LONG first = 0, last = 0;
  RichEditGetSel(services, first, last);
  RichEditSetSel(services, -1, -1);
  Send(services, EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text ? text : L""));
  RichEditSetSel(services, first, last);
}

LRESULT RichEditSetSelFont(ITextServices* services, const wchar_t* face, int points, COLORREF color, BOOL bold,
                           BOOL italic, BOOL underline, BOOL link) {
  CHARFORMAT2W format;
  RichEditGetSelCharFormat(services, format);
  format.dwMask = 0;
  if (face) {
    format.dwMask |= CFM_FACE;
    std::fill(std::begin(format.szFaceName), std::end(format.szFaceName), L'\0');
    std::wcsncpy(format.szFaceName, face, LF_FACESIZE - 1);
  }
  if (points > 0) {
    format.dwMask |= CFM_SIZE;
    format.yHeight = points * 20;
  }
  format.dwMask |= CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_LINK;
  format.crTextColor = color;
  format.dwEffects &= ~CFE_AUTOCOLOR;
  auto effect = [&format](DWORD bit, BOOL on) { format.dwEffects = on ? (format.dwEffects | bit) : (format.dwEffects & ~bit); };
  effect(CFE_BOLD, bold);
  effect(CFE_ITALIC, italic);
  effect(CFE_UNDERLINE, underline);
  effect(CFE_LINK, link);
  return RichEditSetSelCharFormat(services, format);
}

LRESULT RichEditSetStartIndent(ITextServices* services, LONG twips) {
  PARAFORMAT2 format;
  format.dwMask = PFM_STARTINDENT;
  format.dxStartIndent = twips;
  return Send(services, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

LRESULT RichEditSetLineSpacing(ITextServices* services) {
  PARAFORMAT2 format;
  format.dwMask = PFM_LINESPACING;
  format.bLineSpacingRule = 3;
  format.dyLineSpacing = 300;
  return Send(services, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

void RichEditAppendStyledText(ITextServices* services, const wchar_t* text, const wchar_t* face, int points,
                              COLORREF color, BOOL bold, BOOL italic, BOOL underline, BOOL link, LONG indentTwips,
                              BOOL canUndo) {
  LONG keptFirst = 0, keptLast = 0;
  RichEditGetSel(services, keptFirst, keptLast);
  RichEditSetSel(services, -1, -1);
  LONG end = 0, unused = 0;
  RichEditGetSel(services, end, unused);
  RichEditAppendText(services, text, canUndo);
  const LONG length = text ? static_cast<LONG>(std::wcslen(text)) : 0;
  RichEditSetSel(services, end, end + length);
  RichEditSetSelFont(services, face, points, color, bold, italic, underline, link);
  RichEditSetStartIndent(services, indentTwips);
  RichEditSetSel(services, keptFirst, keptLast);
}

int ChatImageSizeBand(int width, int height, bool inputBox) {
  if (height < 300) return 40;
  const long long ratio = static_cast<long long>(width) * 300 / height;
  if (ratio > (inputBox ? 200 : 258)) return 40;
  if (ratio >= 101) return inputBox ? 100 : 140;
  if (ratio >= 11) return inputBox ? 150 : 225;
  if (ratio >= 6) return inputBox ? 200 : 255;
  return inputBox ? 205 : 258;
}

int RichEditAppendImage(ITextServices* services, ITextHost* host, const wchar_t* path, int imageIndex, int faceIndex,
                        COLORREF color) {
  return InsertPicture(services, host, path, imageIndex, faceIndex, color, true);
}

int RichEditInsertImage(ITextServices* services, ITextHost* host, const wchar_t* path, int imageIndex, int faceIndex,
                        COLORREF color) {
  return InsertPicture(services, host, path, imageIndex, faceIndex, color, false);
}

void RichEditToMarkup(ITextServices* services, std::wstring& markup) {
  AppendChatMarkup(services, 0, static_cast<LONG>(RichEditGetTextLength(services)), markup);
}

int RichEditImageAtPoint(ITextServices* services, int x, int y, IChatImageObject** image) {
  if (!image) return 0;
  *image = nullptr;
  ComPtr<IRichEditOle> ole = ComPtr<IRichEditOle>::Adopt(RichEditGetOle(services));
  if (!ole) return 0;
  const POINT point{x, y};
  const LONG count = ole->GetObjectCount();
  for (LONG i = 0; i < count; ++i) {
    REOBJECT object;
    if (FAILED(ole->GetObject(i, &object, REO_GETOBJ_POLEOBJ)) || !object.poleobj) continue;
    ComPtr<IOleObject> held = ComPtr<IOleObject>::Adopt(object.poleobj);
    if (!(object.clsid == CLSID_ChatImageObject)) continue;
    ComPtr<IChatImageObject> candidate;
    if (FAILED(held->QueryInterface(IID_IChatImageObject, reinterpret_cast<void**>(candidate.Put()))) || !candidate)
      continue;
    RECT rect{};
    candidate->GetRect(&rect);
    if (PtInRect(&rect, point)) {
      *image = candidate.Detach();
      return 1;
    }
  }
  return 0;
}
