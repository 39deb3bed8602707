#include "media/im/UserManager.h"

#include <utility>

CUserManager g_userManager;

LoginInfo CUserManager::GetLoginInfo() const {
  std::lock_guard lock(m_lock);
  return m_loginInfo;
}

void CUserManager::SetLoginInfo(const LoginInfo& info) {
  std::lock_guard lock(m_lock);
  m_loginInfo = info;
}

int CUserManager::GetRole() const {
  std::lock_guard lock(m_lock);
  return m_role;
}

void CUserManager::SetRole(int role) {
  std::lock_guard lock(m_lock);
  m_role = role;
}

CString CUserManager::GetUserId() const {
  std::lock_guard lock(m_lock);
  return m_userId;
}

void CUserManager::SetUserId(const CString& id) {
  std::lock_guard lock(m_lock);
  m_userId = id;
}

CString CUserManager::GetTeacherId() const {
  std::lock_guard lock(m_lock);
  return m_teacherId;
}

void CUserManager::SetTeacherId(const CString& id) {
  std::lock_guard lock(m_lock);
  m_teacherId = id;
}

CString CUserManager::GetNickname() const {
  std::lock_guard lock(m_lock);
  return m_nickname;
}

void CUserManager::SetNickname(const CString& nickname) {
  std::lock_guard lock(m_lock);
  m_nickname = nickname;
}

CString CUserManager::GetHeadImage() const {
  std::lock_guard lock(m_lock);
  return m_headImage;
}

void CUserManager::SetHeadImage(const CString& url) {
  std::lock_guard lock(m_lock);
  m_headImage = url;
}

int CUserManager::GetSex() const {
  std::lock_guard lock(m_lock);
  return m_sex;
}

void CUserManager::SetSex(int sex) {
  std::lock_guard lock(m_lock);
  m_sex = sex;
}

std::string CUserManager::GetGroupId() const {
  std::lock_guard lock(m_lock);
  return m_groupId;
}

void CUserManager::SetGroupId(const std::string& groupId) {
  std::lock_guard lock(m_lock);
  m_groupId = groupId;
}

int CUserManager::GetLectureId() const {
  std::lock_guard lock(m_lock);
  return m_lectureId;
}

void CUserManager::SetLectureId(int id) {
  std::lock_guard lock(m_lock);
  m_lectureId = id;
}

std::string CUserManager::GetLectureName() const {
  std::lock_guard lock(m_lock);
  return m_lectureName;
}

void CUserManager::SetLectureName(const std::string& name) {
  std::lock_guard lock(m_lock);
  m_lectureName = name;
}

std::string CUserManager::GetLectureTime() const {
  std::lock_guard lock(m_lock);
  return m_lectureTime;
}

void CUserManager::SetLectureTime(const std::string& time) {
  std::lock_guard lock(m_lock);
  m_lectureTime = time;
}

int CUserManager::GetUserNumber() const {
  std::lock_guard lock(m_lock);
  return m_userNumber;
}

void CUserManager::SetUserNumber(int number) {
  std::lock_guard lock(m_lock);
  m_userNumber = number;
}

std::vector<KnownUser> CUserManager::GetKnownUsers() const {
  std::lock_guard lock(m_lock);
  return m_knownUsers;
}

std::array<std::string, 4> CUserManager::GetSpeakerTexts() const {
  std::lock_guard lock(m_lock);
  return m_speakerTexts;
}

CUserManager::UpdateOffer CUserManager::GetUpdateOffer() const {
  std::lock_guard lock(m_lock);
  return m_update;
}

void CUserManager::SetUpdateOffer(const UpdateOffer& offer) {
  std::lock_guard lock(m_lock);
  m_update = offer;
}

bool CUserManager::GetDownloadFinished() const {
  std::lock_guard lock(m_lock);
  return m_downloadFinished;
}

void CUserManager::SetDownloadFinished(bool finished) {
  std::lock_guard lock(m_lock);
  m_downloadFinished = finished;
}

void CUserManager::SetKnownUsers(std::vector<KnownUser> users) {
  std::lock_guard lock(m_lock);
  m_knownUsers = std::move(users);
}

void CUserManager::AddKnownUser(const KnownUser& user) {
  std::lock_guard lock(m_lock);
  m_knownUsers.push_back(user);
}

std::string CUserManager::GetKnownNickname(const std::string& identifier) const {
  std::lock_guard lock(m_lock);
  for (const auto& user : m_knownUsers) {
    if (user.identifier == identifier) return user.nickname;
  }
  return {};
}

bool CUserManager::IsListedId(const CString& id) const {
  std::lock_guard lock(m_lock);
  for (const auto& listed : m_listedIds) {
    if (listed == id) return true;
  }
  return false;
}

void CUserManager::SetListedIds(std::vector<CString> ids) {
  std::lock_guard lock(m_lock);
  m_listedIds = std::move(ids);
}

void CUserManager::AddListedId(const CString& id) {
  std::lock_guard lock(m_lock);
  m_listedIds.push_back(id);
}

void CUserManager::SetSpeakerText(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(m_speakerTexts.size())) return;
  std::lock_guard lock(m_lock);
  m_speakerTexts[static_cast<std::size_t>(index)] = text;
}

void CUserManager::ResetClassroom() {
  std::lock_guard lock(m_lock);
  m_knownUsers.clear();
  m_listedIds.clear();
  m_speakerTexts = {};
}
