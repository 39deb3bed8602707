/*
 * Fills a combo from a device list and works out which entry to select from the ini file. Both
 * sides speak in positions of the same vector: Fill tags each label with its position, and
 * StoredIndex returns one. The stored id goes first because positions shift when devices come and
 * go.
 */
#include "media/av/DeviceComboList.h"

#include <cwctype>

#include "app/ProgramFolder.h"
#include "platform/dui/CComboUI.h"
#include "platform/dui/CListLabelElementUI.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/profileapi.h"

namespace DeviceComboList {

namespace {

// A missing key reads as empty; a value longer than 511 characters is cut.
std::wstring ReadText(const std::wstring& iniFile, const wchar_t* key) {
  wchar_t buffer[512] = {};
  GetPrivateProfileStringW(L"Config", key, L"", buffer, 512, iniFile.c_str());
  return buffer;
}

}  // namespace

void Fill(CComboUI* combo, const std::vector<AvDeviceEntry>& devices, Tip tip, bool defaultFirst) {
  if (!combo) return;
  combo->RemoveAll();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const std::wstring name = Utf8::ToWide(devices[i].name);
    auto* item = new CListLabelElementUI;
    item->SetTag(i);
    if (i == 0 && defaultFirst) {
      const std::wstring text = std::wstring(kDefaultDevicePrefix) + name;
      item->SetText(text.c_str());
      item->SetToolTip(text.c_str());
    } else {
      item->SetText(name.c_str());
      if (tip == Tip::DeviceId) item->SetToolTip(Utf8::ToWide(devices[i].id).c_str());
      else if (tip == Tip::DeviceName) item->SetToolTip(name.c_str());
    }
    combo->Add(item);
  }
}

int IndexOf(const std::vector<AvDeviceEntry>& devices, const std::string& id) {
  // A missing ini key arrives as an empty id, which must not match a device whose own id is empty.
  if (id.empty()) return -1;
  for (std::size_t i = 0; i < devices.size(); ++i)
    if (devices[i].id == id) return static_cast<int>(i);
  return -1;
}

int StoredIndex(const std::wstring& iniFile, const wchar_t* idKey, const wchar_t* indexKey,
                const std::vector<AvDeviceEntry>& devices) {
  if (devices.empty()) return 0;
  const int byId = IndexOf(devices, Utf8::FromWide(ReadText(iniFile, idKey)));
  if (byId >= 0) return byId;
  const std::wstring text = ReadText(iniFile, indexKey);
  // Nine digits reach at most 999,999,999, so the sum below cannot overflow an int.
  if (text.empty() || text.size() > 9) return 0;
  int index = 0;
  for (wchar_t c : text) {
    // A sign, a space or another non-digit rejects the entire text.
    if (c < L'0' || c > L'9') return 0;
    index = index * 10 + (c - L'0');
  }
  return index < static_cast<int>(devices.size()) ? index : 0;
}

std::wstring DeviceConfigFile() {
  return PathUtil::Join(static_cast<const wchar_t*>(GetProgramFolder()), L"config/derviceconfig.ini");
}

}  // namespace DeviceComboList
