// The device dialog's combo lists as the video view fills them, and the stored device choice of
// config\derviceconfig.ini. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "media/av/AvDeviceEntry.h"

class CComboUI;

namespace DeviceComboList {

// The first entry of a microphone or speaker list is the system's default device.
inline constexpr const wchar_t* kDefaultDevicePrefix = L"(Windows默认设备)";

enum class Tip { None, DeviceId, DeviceName };

// Empties the combo and adds one list label per device, tagged with its index. With defaultFirst
// the first label's text and tool tip are kDefaultDevicePrefix followed by the name. Names that
// are no UTF-8 show replacement characters. A null combo is left alone.
void Fill(CComboUI* combo, const std::vector<AvDeviceEntry>& devices, Tip tip, bool defaultFirst);

// The index of the device with that id; -1 when not listed.
int IndexOf(const std::vector<AvDeviceEntry>& devices, const std::string& id);

// The stored choice: the device id under idKey when it is listed, else the index under indexKey
// when it is a decimal number within the list, else 0 (also for an empty list).
int StoredIndex(const std::wstring& iniFile, const wchar_t* idKey, const wchar_t* indexKey,
                const std::vector<AvDeviceEntry>& devices);

// <program folder>config/derviceconfig.ini
std::wstring DeviceConfigFile();

}  // namespace DeviceComboList
