#include "classroom/MemberTable.h"

#include <string>
#include <unordered_map>

namespace member_table {

bool RemoveDuplicates(std::vector<MemberInfo>& table) {
  std::unordered_map<std::wstring, size_t> firstAt;
  firstAt.reserve(table.size());
  size_t kept = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const auto [it, isNew] = firstAt.emplace(table[i].userId.str(), kept);
    if (!isNew) {
      table[it->second].online = table[it->second].online || table[i].online;
      continue;
    }
    if (kept != i) table[kept] = std::move(table[i]);
    ++kept;
  }
  const bool removed = kept != table.size();
  table.resize(kept);
  return removed;
}

MemberInfo* Find(std::vector<MemberInfo>& table, const CDuiString& userId) {
  for (MemberInfo& member : table)
    if (member.userId == userId) return &member;
  return nullptr;
}

const MemberInfo* Find(const std::vector<MemberInfo>& table, const CDuiString& userId) {
  for (const MemberInfo& member : table)
    if (member.userId == userId) return &member;
  return nullptr;
}

}  // namespace member_table
