#include "classroom/MemberPresence.h"

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/Heartbeat.h"
#include "classroom/IClassroomHost.h"
#include "classroom/PictureFetcher.h"
#include "media/im/UserManager.h"
#include "platform/win32/CString.h"

namespace {

bool IsKnownUser(const std::string& id, std::string* nickname) {
  for (const KnownUser& user : g_userManager.GetKnownUsers()) {
    if (user.identifier != id) continue;
    *nickname = user.nickname;
    return true;
  }
  return false;
}

void FillKnownNickname(const std::string& id, const std::string& nickname) {
  std::vector<KnownUser> users = g_userManager.GetKnownUsers();
  for (KnownUser& user : users) {
    if (user.identifier == id && user.nickname.empty()) user.nickname = nickname;
  }
  g_userManager.SetKnownUsers(std::move(users));
}

}  // namespace

std::string MemberPresence::FetchHeadPicture(const std::string& sender, const std::string& url) {
  if (url.empty()) return {};
  // The sender is an identifier the messaging layer accepted (no '/', no control characters);
  // the path is still checked to stay inside res/.
  const std::string path = ResolveResPath(CStringToAnsi(GetResFolder()) + sender + ".jpg");
  if (!path.empty() && fetcher_.Fetch(url, path)) return path;
  CString line;
  line.Format(L"downlode image failed  -url:%s", WidenString(url).c_str());
  WriteLog(line, 1);
  return {};
}

bool MemberPresence::OnOnline(const ClassroomMessage& message, const std::string& sender) {
  const ClassroomFields data = message.Root().Object("data");
  OnlineMember member;
  member.userId = sender;
  member.nickname = data.Text("nickname");
  member.sex = data.IntegerOrZero("sex");
  member.headImageUrl = data.Text("headimage");
  const std::string textState = data.Text("textstate");
  if (message.HasTypeError()) return false;

  // On the teacher side the own ban list decides; a member cannot lift its own ban by saying so.
  const int role = g_userManager.GetRole();
  if (role != 1 && role != 2) member.textAllowed = textState != "false";

  std::string knownNickname;
  const bool known = IsKnownUser(sender, &knownNickname);
  if (known && knownNickname.empty()) FillKnownNickname(sender, member.nickname);
  if (!known || host_.MemberNeedsProfile(sender)) member.headPictureFile = FetchHeadPicture(sender, member.headImageUrl);
  if (!known) {
    host_.SetClientKind(sender, "pc");
    g_userManager.AddKnownUser(KnownUser{sender, member.nickname});
  }
  member.isNew = !known;
  host_.ApplyOnline(member);

  const std::string own = NarrowString(std::wstring(g_userManager.GetUserId().GetString()));
  const std::string teacher = NarrowString(std::wstring(g_userManager.GetTeacherId().GetString()));
  if (!own.empty() && own == teacher && role == 1) AnswerWithClassInfo(sender);
  return true;
}

void MemberPresence::AnswerWithClassInfo(const std::string& sender) {
  ClassroomMessage::Queue(ClassroomMessage::ClassInfo(sender, TakeClassStateSnapshot(host_)));
}

void MemberPresence::OnOutline(const std::string& sender) { host_.MarkOffline(sender); }
