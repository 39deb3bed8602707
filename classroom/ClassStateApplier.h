// Applies a class state learned from the teacher (a heartbeat while the state is being synced, or
// the classinfo answer to our "online"): class phase, timers, the window's state texts, speaker and
// clock, and the page's class status.
#pragma once

#include <string>

#include "classroom/ClassStateSnapshot.h"

class ClassroomFields;
class IClassroomHost;

// The class-state object as read from a message.
struct ReceivedClassState {
  std::string state;  // "classbefore", "classin", "classover" or anything else
  int time = 0;
  std::string cameraState;
  std::string questionSeatState;
  std::string screenShareState;
  bool hasSpeaker = false;
  MemberCard speaker;

  // Reads every key; a wrong type marks the message (ClassroomMessage::HasTypeError).
  static ReceivedClassState Read(const ClassroomFields& data);
};

class ClassStateApplier {
 public:
  explicit ClassStateApplier(IClassroomHost& host) : host_(host) {}

  // fromHeartbeat: also stops the video view's timer 10017 on entering the class.
  void Apply(const ReceivedClassState& state, bool fromHeartbeat);

 private:
  void EnterClass(const ReceivedClassState& state, bool fromHeartbeat);
  void EndClass();

  IClassroomHost& host_;
};
