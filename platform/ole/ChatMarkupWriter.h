// Writes a range of a chat rich edit as chat markup: plain text with every '/' doubled, a picture
// object as /c["<its path as it reports it>"], a face object as /f["NNN"], other objects nothing.
// Used by the chat edits' OLE callback (copies) and the chat send (the whole input box).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ole/ComPtr.h"
#include "platform/ole/IChatImageObject.h"

inline std::wstring ChatMarkupText(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    out += ch;
    if (ch == L'/') out += L'/';
  }
  return out;
}

// Appends the markup of [first, last) to out. *singlePicture (when given) gets the path of the
// one picture the range consists of, else stays empty. False without the edit's OLE interface.
inline bool AppendChatMarkup(ITextServices* services, LONG first, LONG last, std::wstring& out,
                             std::wstring* singlePicture = nullptr) {
  if (singlePicture) singlePicture->clear();
  if (!services || last <= first) return services != nullptr;
  ComPtr<IRichEditOle> ole;
  LRESULT got = 0;
  services->TxSendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.Put()), &got);
  if (!ole) return false;
  std::vector<wchar_t> buffer(static_cast<size_t>(last - first) + 1, L'\0');
  TEXTRANGEW range;
  range.chrg = CHARRANGE{first, last};
  range.lpstrText = buffer.data();
  LRESULT count = 0;
  services->TxSendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range), &count);
  const std::wstring text(buffer.data());
  const LONG end = first + static_cast<LONG>(text.size());
  LONG copied = first;
  int elements = 0;
  std::wstring onlyPath;
  for (LONG i = first; i < end; ++i) {
    REOBJECT object;
    object.cp = i;
    if (FAILED(ole->GetObject(REO_IOB_USE_CP, &object, REO_GETOBJ_POLEOBJ)) || !object.poleobj) continue;
    ComPtr<IOleObject> held = ComPtr<IOleObject>::Adopt(object.poleobj);
    if (i > copied) out += ChatMarkupText(text.substr(static_cast<size_t>(copied - first), static_cast<size_t>(i - copied)));
    copied = i + 1;
    ++elements;
    if (!(object.clsid == CLSID_ChatImageObject)) continue;
    ComPtr<IChatImageObject> image;
    if (FAILED(held->QueryInterface(IID_IChatImageObject, reinterpret_cast<void**>(image.Put()))) || !image) continue;
    int face = -1;
    image->GetFaceIndex(&face);
    if (face == -1) {
      BSTR path = nullptr;
      image->GetFilePath(&path);
      const std::wstring p = path ? path : L"";
      SysFreeString(path);
      out += L"/c[\"" + p + L"\"]";
      onlyPath = p;
    } else {
      wchar_t digits[16];
      std::swprintf(digits, 16, L"%03d", face);
      out += L"/f[\"" + std::wstring(digits) + L"\"]";
    }
  }
  if (copied < end) out += ChatMarkupText(text.substr(static_cast<size_t>(copied - first)));
  if (singlePicture && elements == 1 && end - first == 1) *singlePicture = onlyPath;
  return true;
}
