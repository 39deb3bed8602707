// The receive pump: takes the raw group messages the messaging callback collected, keeps those of
// the lesson's group from other members and sorts their elements: chat text to the chat display,
// pictures to a local copy and then to the chat display, classroom messages to the dispatcher.
// The raw vector is swapped out under its lock and handled outside it, so the messaging callback
// never waits for a picture copy.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/win32/wintypes.h"

class IClassroomHost;
class PictureFetcher;
class TIMImageElem;
class TIMMessage;

class ReceivePump {
 public:
  using SleepFunction = std::function<bool(DWORD)>;
  static constexpr DWORD kExitCode = 10002;

  ReceivePump(IClassroomHost& host, PictureFetcher& fetcher, SleepFunction sleep);

  DWORD Run();
  // One pass: handles what arrived; false when nothing did (or the room is not entered).
  bool Pass();
  void Handle(const TIMMessage& message);

  // <program folder>res/QuellanTempImage/<lectureId>/tempimage<tick>_<n>.png; n counts up, so
  // two pictures of one tick get two files.
  static std::string NextPicturePath(int lectureId);

 private:
  void HandleText(const std::string& sender, const std::string& content);
  void HandlePicture(const std::string& sender, const TIMImageElem& image);

  IClassroomHost& host_;
  PictureFetcher& fetcher_;
  SleepFunction sleep_;
};

// The thread procedure (ClassroomThreads): runs a ReceivePump on the host.
DWORD ReceivePumpThreadProc(IClassroomHost* host);
