// The class state as the teacher's client reports it in heartbeats and classinfo answers, copied
// out of the window at one moment so the message is built without holding any lock.
#pragma once

#include <optional>
#include <string>

// One member as the classroom messages carry it; texts in UTF-8.
struct MemberCard {
  std::string userId;
  std::string nickname;
  int sex = 0;
  std::string headImageUrl;
};

struct ClassStateSnapshot {
  int classState = 0;  // g_classState: 0 before, 1 in, 2 over class; other values send no "state"
  int classClock = 0;  // seconds counted by the class clock
  bool cameraOn = false;
  bool raiseHandMode = false;
  bool screenShareOn = false;
  std::optional<MemberCard> speaker;  // the member holding the microphone, when found
};
