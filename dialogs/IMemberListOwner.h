// What the member, search and question-seat lists need of the window that holds them (the
// classroom window): where row clicks go, the seat count for the give-microphone check, the
// speaking time the rows show, the toast, and the member lock held around a take-back.
#pragma once

#include "platform/win32/wintypes.h"

class IMemberListOwner {
 public:
  virtual ~IMemberListOwner() = default;
  // The window the row clicks are sent to; null drops them.
  virtual HWND MemberListTarget() = 0;
  virtual int QuestionSeatCount() = 0;
  // Seconds the current speaker has held the microphone ("%ds" on the rows).
  virtual int SpeakingSeconds() = 0;
  virtual void ShowListToast(const wchar_t* text) = 0;
  virtual void LockMemberLists() = 0;
  virtual void UnlockMemberLists() = 0;
};
