// Operations on the classroom's member table (m_memberTable) that need no window: duplicates and
// look-ups. The caller holds m_memberLock.
#pragma once

#include <vector>

#include "dialogs/MemberRecords.h"

namespace member_table {

// Keeps the first entry of each user id, in table order; a member counts as online when any of
// its entries was. True when an entry was removed.
bool RemoveDuplicates(std::vector<MemberInfo>& table);

// The first entry with that user id; null when none.
MemberInfo* Find(std::vector<MemberInfo>& table, const CDuiString& userId);
const MemberInfo* Find(const std::vector<MemberInfo>& table, const CDuiString& userId);

}  // namespace member_table
