// The "online" and "outline" bookkeeping of the dispatcher: members coming and going, their head
// pictures, and the teacher's classinfo answer to a newcomer. Head pictures are fetched before the
// member table is touched, so no download runs under m_memberLock.
#pragma once

#include <string>

class ClassroomMessage;
class IClassroomHost;
class PictureFetcher;

class MemberPresence {
 public:
  MemberPresence(IClassroomHost& host, PictureFetcher& fetcher) : host_(host), fetcher_(fetcher) {}

  // False when the message had a key of the wrong type (nothing was changed).
  bool OnOnline(const ClassroomMessage& message, const std::string& sender);
  void OnOutline(const std::string& sender);

 private:
  std::string FetchHeadPicture(const std::string& sender, const std::string& url);
  void AnswerWithClassInfo(const std::string& sender);

  IClassroomHost& host_;
  PictureFetcher& fetcher_;
};
