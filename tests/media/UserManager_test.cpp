// The lesson record: defaults, the listed-identifier check, and copies under concurrent writes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/text/TextConversions.h"
#include "media/im/UserManager.h"
#include "veko/BuildConfig.h"

namespace {

TEST(UserManagerTest, BeforeAnyLessonTheDefaultsHoldAndThereIsNoBuiltInSignature) {
  CUserManager record;
  const LoginInfo info = record.GetLoginInfo();
  EXPECT_EQ(record.GetRole(), 3);
  EXPECT_EQ(info[LoginInfo::kAccountType], CString(L"815"));
  EXPECT_EQ(info[LoginInfo::kAppIdAt3rd], CString(VEKO_DEFAULT_APP_ID));
  EXPECT_EQ(info[LoginInfo::kSdkAppId], CString(VEKO_DEFAULT_APP_ID));
  EXPECT_TRUE(info[LoginInfo::kUserSig].IsEmpty());
  EXPECT_TRUE(info[LoginInfo::kIdentifier].IsEmpty());
  // The five named slots are checked above; these three belong to none of them and must be blank
  // too.
  for (int spare : {0, 6, 7}) EXPECT_TRUE(info[spare].IsEmpty());
  EXPECT_TRUE(record.GetUserId().IsEmpty());
  EXPECT_EQ(record.GetLectureId(), 0);
  EXPECT_EQ(record.GetGroupId(), VEKO_DEFAULT_GROUP_ID);
  EXPECT_FALSE(record.GetDownloadFinished());
  // The process record starts the same way.
  EXPECT_EQ(g_userManager.GetRole(), 3);
  EXPECT_TRUE(g_userManager.GetLoginInfo()[LoginInfo::kUserSig].IsEmpty());
}

TEST(UserManagerTest, IsListedIdComparesWholeIdentifiersCaseSensitively) {
  CUserManager record;
  EXPECT_FALSE(record.IsListedId(L"")) << "empty list";
  EXPECT_FALSE(record.IsListedId(L"a1"));
  record.SetListedIds({L"a1", L"Assist2"});
  const struct {
    const wchar_t* id;
    // "a" is the start of a listed identifier and "" is contained in any string, so a search for
    // part of the text would wrongly accept both.
    bool listed;
  } cases[] = {{L"a1", true}, {L"Assist2", true}, {L"A1", false}, {L"assist2", false}, {L"a", false}, {L"", false}};
  for (const auto& c : cases) EXPECT_EQ(record.IsListedId(c.id), c.listed) << CStringToAnsi(c.id);
}

TEST(UserManagerTest, ResetForgetsMembersListedIdsAndSpeakerButKeepsTheLesson) {
  CUserManager record;
  record.SetKnownUsers({{"s1", "小明"}, {"s2", "小红"}});
  record.AddListedId(L"a1");
  record.SetSpeakerText(0, "s1");
  // An index with no slot behind it: the call must leave slot 0 as it was, which is checked below.
  record.SetSpeakerText(4, "ignored");
  record.SetGroupId("@TGS#1");
  EXPECT_EQ(record.GetKnownNickname("s2"), "小红");
  EXPECT_EQ(record.GetKnownNickname("nobody"), "");
  EXPECT_EQ(record.GetSpeakerTexts()[0], "s1");

  // Clears what belongs to the people in the room; the group identifier belongs to the lesson and
  // has to survive.
  record.ResetClassroom();
  EXPECT_TRUE(record.GetKnownUsers().empty());
  EXPECT_FALSE(record.IsListedId(L"a1"));
  EXPECT_EQ(record.GetSpeakerTexts()[0], "");
  EXPECT_EQ(record.GetGroupId(), "@TGS#1");
}

TEST(UserManagerTest, ReadersNeverSeeAHalfWrittenLoginInfo) {
  CUserManager record;
  auto make = [](const wchar_t* tag) {
    LoginInfo info;
    // Slots 1 to 5 get the same text, so a copy mixed from two writes shows up as slots that
    // differ. 201 characters make each copy take longer, which gives a missing lock more chance to
    // show.
    for (int i = 1; i <= 5; ++i) info[i] = CString(tag) + std::wstring(200, tag[0]).c_str();
    return info;
  };
  const LoginInfo a = make(L"a"), b = make(L"b");
  // Both values are set before a thread starts. A reader that met the defaults would count the
  // empty user identifier as torn.
  record.SetLoginInfo(a);
  record.SetUserId(L"a");
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) {
      // The login info and the user identifier are written by two separate calls, so a reader may
      // see one new and the other old. That is allowed, and the readers check each on its own.
      record.SetLoginInfo(i % 2 ? a : b);
      record.SetUserId(i % 2 ? L"a" : L"b");
    }
    stop = true;
  });
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (!stop) {
        const LoginInfo info = record.GetLoginInfo();
        // The comparison adds 1 for each slot that differs from slot 1.
        for (int i = 2; i <= 5; ++i) torn += info[i] != info[1];
        const CString id = record.GetUserId();
        torn += !(id == L"a" || id == L"b");
      }
    });
  }
  // The writer comes first: it sets stop at its end, and the readers loop until then.
  writer.join();
  for (auto& t : readers) t.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
