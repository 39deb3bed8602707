// The lesson record: the signed-in user with their messaging credentials, the lecture and its
// chat group, and the members the page named. Written by the lesson entry, the reset, the
// dispatcher, the update check and the download thread; read from every thread. One lock guards
// it: every write and every accessor copy holds it.
#pragma once

#include "veko/BuildConfig.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "media/im/KnownUser.h"
#include "media/im/LoginInfo.h"
#include "platform/win32/CString.h"

class CUserManager {
 public:
  CUserManager() = default;
  virtual ~CUserManager() = default;
  CUserManager(const CUserManager&) = delete;
  CUserManager& operator=(const CUserManager&) = delete;

  LoginInfo GetLoginInfo() const;
  void SetLoginInfo(const LoginInfo& info);

  // 1 teacher, 2 assistant, 3 student (g_role).
  int GetRole() const;
  void SetRole(int role);

  CString GetUserId() const;  // own IM identifier
  void SetUserId(const CString& id);
  CString GetTeacherId() const;
  void SetTeacherId(const CString& id);
  CString GetNickname() const;
  void SetNickname(const CString& nickname);
  CString GetHeadImage() const;
  void SetHeadImage(const CString& url);
  int GetSex() const;
  void SetSex(int sex);
  std::string GetGroupId() const;
  void SetGroupId(const std::string& groupId);

  // The lecture (g_lectureId, g_lectureName, g_lectureTime) and the user number (g_userId).
  int GetLectureId() const;
  void SetLectureId(int id);
  std::string GetLectureName() const;
  void SetLectureName(const std::string& name);
  std::string GetLectureTime() const;
  void SetLectureTime(const std::string& time);
  int GetUserNumber() const;
  void SetUserNumber(int number);

  std::vector<KnownUser> GetKnownUsers() const;
  void SetKnownUsers(std::vector<KnownUser> users);
  void AddKnownUser(const KnownUser& user);
  // The nickname the list holds for `identifier`, empty when not listed.
  std::string GetKnownNickname(const std::string& identifier) const;

  // The identifiers of the lecture's assistants (case-sensitive).
  bool IsListedId(const CString& id) const;
  void SetListedIds(std::vector<CString> ids);
  void AddListedId(const CString& id);

  // The current speaker's four texts, recorded by the dispatcher.
  std::array<std::string, 4> GetSpeakerTexts() const;
  void SetSpeakerText(int index, const std::string& text);

  // The update offer of the update check.
  struct UpdateOffer {
    CString name;
    CString url;
    CString version;
    int forced = 0;
  };
  UpdateOffer GetUpdateOffer() const;
  void SetUpdateOffer(const UpdateOffer& offer);
  bool GetDownloadFinished() const;
  void SetDownloadFinished(bool finished);

  // The classroom reset: forgets the members, the listed identifiers and the speaker texts.
  void ResetClassroom();

 private:
  mutable std::mutex m_lock;
  std::vector<KnownUser> m_knownUsers;
  LoginInfo m_loginInfo;
  int m_role = 3;
  CString m_teacherId;
  CString m_spare;
  std::string m_groupId = VEKO_DEFAULT_GROUP_ID;  // replaced by the lesson data
  CString m_userId;
  int m_sex = 0;
  CString m_headImage;
  CString m_nickname;
  std::vector<CString> m_listedIds;
  int m_lectureId = 0;
  std::string m_lectureName;
  std::string m_lectureTime;
  int m_userNumber = 0;
  std::array<std::string, 4> m_speakerTexts;
  UpdateOffer m_update;
  bool m_downloadFinished = false;
};

extern CUserManager g_userManager;
