// The classroom window's records behind the side-panel rows: one member of the lesson (MemberInfo,
// in the member table and behind the "members" rows) and one question seat or search result
// (MemberListRow, also called SeatRecord). Plain values, copied freely; the member lock of the
// classroom window guards the vectors that hold them.
#pragma once

#include <string>

#include "platform/dui/CDuiString.h"

struct MemberInfo {
  bool isFolder = false;    // the list's group-row flag; never set for a member
  bool speaking = false;    // holds the microphone
  bool textAllowed = true;  // may chat
  bool online = false;      // present in the classroom
  int rowNumber = 0;        // 1-based row in "members" (meaningful in the row copies)
  int sex = 0;              // 0 female, otherwise male
  std::string platform;     // "pc", "android" or "ios"
  CDuiString note;
  CDuiString avatar;        // "./res/<id>.jpg", "man.png" or "woman.png"
  CDuiString nickname;
  CDuiString headImageUrl;
  CDuiString useTime;       // speaking-time text shown while it does not hold the microphone
  CDuiString userId;
};

struct MemberListRow {
  bool isFolder = false;
  bool speaking = false;
  bool textAllowed = true;
  int rowNumber = 0;  // 1-based row in its list, as AddNode returned it
  CDuiString value;
  CDuiString avatar = L"woman.png";
  CDuiString nickname;
  CDuiString useTime;
  CDuiString userId;
};
using SeatRecord = MemberListRow;
