// Atom tables: the window-message/class table (RegisterWindowMessageW, RegisterClassExW) and the
// global atom table (GlobalAddAtomW). Names compare case-insensitively; string atoms are 0xC000-0xFFFF.
#pragma once

#include "platform/win32/wintypes.h"

#include <map>
#include <mutex>
#include <string>

class Atoms {
 public:
  static Atoms& UserTable();
  static Atoms& GlobalTable();
  // The case-folded form names are compared in.
  static std::wstring Fold(const std::wstring& name);

  // The atom of name, made when missing; each Add counts one reference. 0 when the table is full.
  ATOM Add(const std::wstring& name);
  ATOM Find(const std::wstring& name);
  // Drops one reference; the atom goes with its last one. False for an unknown atom.
  bool Release(ATOM atom);
  std::wstring Name(ATOM atom);

 private:
  struct Entry {
    std::wstring name;
    int references = 0;
  };
  std::mutex mutex_;
  std::map<std::wstring, ATOM> byName_;
  std::map<ATOM, Entry> byAtom_;
  unsigned next_ = 0xC000;
};
