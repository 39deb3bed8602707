#include "platform/win32/StringTable.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Entries are never removed, so a pointer handed out by LoadStringW(size 0) stays valid.
struct Table {
  std::mutex lock;
  std::map<UINT, std::wstring> texts;
};

Table& TheTable() {
  static Table* table = new Table;  // outlives every static Entry and every late reader
  return *table;
}

}  // namespace

bool StringTable::Add(UINT id, std::wstring text) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.lock);
  return t.texts.emplace(id, std::move(text)).second;
}

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size) {
  if (!buffer || size < 0) return 0;
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.lock);
  auto it = t.texts.find(id);
  if (size == 0) {
    if (it == t.texts.end()) return 0;
    *reinterpret_cast<const wchar_t**>(buffer) = it->second.c_str();
    return static_cast<int>(it->second.size());
  }
  if (it == t.texts.end()) {
    buffer[0] = L'\0';
    return 0;
  }
  const int n = std::min<int>(static_cast<int>(it->second.size()), size - 1);
  std::copy_n(it->second.c_str(), n, buffer);
  buffer[n] = L'\0';
  return n;
}
