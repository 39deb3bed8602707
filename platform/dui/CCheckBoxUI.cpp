/*
 * Answers to the interface name "CheckBox" and leaves others to COptionUI.
 */
#include "platform/dui/CCheckBoxUI.h"

#include <cwchar>

void* CCheckBoxUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"CheckBox") == 0) return this;
  return COptionUI::GetInterface(pstrName);
}
