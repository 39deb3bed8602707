// The classroom window as the protocol sees it, for tests: recording windows for the main window,
// the video view, the mixer and the page host; plain state for the flags; a small member table; a
// control tree of the few controls the class-state updates touch; a record of scripts and toasts.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "classroom/IClassroomHost.h"
#include "platform/dui/CButtonUI.h"
#include "platform/dui/CLabelUI.h"
#include "tests/classroom/RecordingWindow.h"

namespace classroomtest {

// An in-memory IClassroomHost that lets protocol code run without the real classroom window: what
// that code reads comes from public atomics or from tables a test fills, and what it does is
// recorded for the test to read back. Texts, members, scripts and pending downloads sit behind one
// mutex, so worker threads and the test thread can use them together, and the locked getters
// return copies. Control lookups, view calls and toasts take no lock and belong to the UI thread.
// A test sets flags and adds members first, runs the code under test, then reads the records.
struct FakeMember {
  MemberCard card;
  bool online = true;
  bool textAllowed = true;
  std::string headPictureFile;
};

class FakeClassroomHost : public IClassroomHost {
 public:
  FakeClassroomHost() {
    // The control types matter: Control<T> casts dynamically, so a name created with the wrong
    // class would come back as null. Names outside these two loops are not found at all.
    for (const wchar_t* name : {L"Class", L"AssClass"}) controls_[name] = std::make_unique<CLabelUI>();
    for (const wchar_t* name : {L"btnF2Speak", L"btnAutoSpeak", L"btnAllowRaiseHand"}) {
      controls_[name] = std::make_unique<CButtonUI>();
    }
  }

  RecordingWindow main, video, mixer, pageHost;
  std::atomic<bool> imLoggedIn{true}, inAvRoom{true}, cameraOn{false}, raiseHandMode{false}, screenShareOn{false};
  std::atomic<int> classClock{0};
  std::atomic<bool> chatBox{true};

  // A window of the test's own thread in place of `main` (tests of sends to the UI thread).
  std::atomic<HWND> mainOverride{nullptr};
  HWND MainWindowHandle() const override { return mainOverride ? mainOverride.load() : main.Handle(); }
  HWND VideoViewHandle() const override { return video.Handle(); }
  HWND MixerHandle() const override { return mixer.Handle(); }
  HWND PageHostHandle() const override { return pageHost.Handle(); }
  bool IsImLoggedIn() const override { return imLoggedIn; }
  bool IsInAvRoom() const override { return inAvRoom; }
  bool IsCameraOn() const override { return cameraOn; }
  int ClassClock() const override { return classClock; }
  void SetClassClock(int seconds) override { classClock = seconds; }
  bool RaiseHandMode() const override { return raiseHandMode; }
  void SetRaiseHandMode(bool on) override { raiseHandMode = on; }
  bool ScreenShareOn() const override { return screenShareOn; }

  bool HasSpeaker() const override {
    std::lock_guard lock(mutex_);
    return hasSpeaker_;
  }
  std::string SpeakerId() const override {
    std::lock_guard lock(mutex_);
    return speakerId_;
  }
  // The id is stored even when the flag is false, so a caller that clears the speaker must pass an
  // empty id as well.
  void SetSpeaker(bool hasSpeaker, const std::string& userId) override {
    std::lock_guard lock(mutex_);
    hasSpeaker_ = hasSpeaker;
    speakerId_ = userId;
  }
  void SetStateTexts(const std::string& camera, const std::string& seats) override {
    std::lock_guard lock(mutex_);
    cameraText_ = camera;
    seatsText_ = seats;
  }
  std::string CameraStateText() const override {
    std::lock_guard lock(mutex_);
    return cameraText_;
  }
  std::string QuestionSeatStateText() const override {
    std::lock_guard lock(mutex_);
    return seatsText_;
  }
  std::array<std::string, 4> PageStateTexts() const override {
    std::lock_guard lock(mutex_);
    return pageTexts_;
  }
  void SetPageStateTexts(std::array<std::string, 4> texts) {
    std::lock_guard lock(mutex_);
    pageTexts_ = std::move(texts);
  }

  // Offline members are found too, since MarkOffline keeps the entry. With duplicate ids the first
  // entry wins.
  std::optional<MemberCard> FindMember(const std::string& userId) const override {
    std::lock_guard lock(mutex_);
    for (const auto& m : members_)
      if (m.card.userId == userId) return m.card;
    return std::nullopt;
  }
  // True for a user who is not in the table as well as for one whose nickname is still empty.
  bool MemberNeedsProfile(const std::string& userId) const override {
    std::lock_guard lock(mutex_);
    for (const auto& m : members_)
      if (m.card.userId == userId) return m.card.nickname.empty();
    return true;
  }
  void ApplyOnline(const OnlineMember& member) override {
    std::lock_guard lock(mutex_);
    // A new member is appended first and then met again by the loop below, which applies the text
    // permission to it. The append does not look for an existing entry with the same id, so isNew
    // must be right or the table holds two.
    if (member.isNew) {
      FakeMember added;
      added.card = {member.userId, member.nickname, member.sex, member.headImageUrl};
      // The default picture is given to new members only; a known member keeps its file unless the
      // profile is filled in below and brings another.
      added.headPictureFile = member.headPictureFile.empty() ? "woman.png" : member.headPictureFile;
      members_.push_back(added);
    }
    // There is no break: every entry with this id is updated, while MarkOffline stops at the
    // first.
    for (auto& m : members_) {
      if (m.card.userId != member.userId) continue;
      m.online = true;
      // An empty nickname marks a profile that has not arrived yet, so the first one wins: ""
      // followed by "Li" stores "Li", and a later "Wang" changes nothing.
      if (m.card.nickname.empty()) {
        m.card.nickname = member.nickname;
        m.card.sex = member.sex;
        m.card.headImageUrl = member.headImageUrl;
        if (!member.headPictureFile.empty()) m.headPictureFile = member.headPictureFile;
      }
      // An absent value leaves the permission as it was; a present one is applied even when it is
      // false.
      if (member.textAllowed) m.textAllowed = *member.textAllowed;
    }
  }
  void MarkOffline(const std::string& userId) override {
    std::lock_guard lock(mutex_);
    for (auto& m : members_) {
      if (m.card.userId != userId) continue;
      m.online = false;
      return;
    }
  }
  void SetClientKind(const std::string& userId, const std::string& kind) override {
    std::lock_guard lock(mutex_);
    clientKinds_[userId] = kind;
  }
  void RecordMessageTime(const std::string& sender, std::uint64_t time) override {
    std::lock_guard lock(mutex_);
    // The last call wins, even with a time earlier than the stored one.
    messageTimes_[sender] = time;
  }
  PictureDownloads TakePictureDownloads() override {
    std::lock_guard lock(mutex_);
    PictureDownloads taken;
    // Swapping with an empty object hands over the whole batch and leaves nothing behind, so a
    // second call returns an empty one until QueueDownloads runs again.
    taken.swap(downloads_);
    return taken;
  }
  bool HasReceivedChatBox() const override { return chatBox; }
  void RunJavaScript(const std::string& code) override {
    std::lock_guard lock(mutex_);
    // The code is only recorded in call order, never run.
    scripts_.push_back(code);
  }

  // Controls of a real paint manager in place of the loose ones (tests that paint).
  std::function<CControlUI*(const wchar_t*)> findOverride;
  CControlUI* FindControl(const wchar_t* name) const override {
    // The override replaces the map completely: a null from it is returned as it is, with no
    // second look among the loose controls.
    if (findOverride) return findOverride(name);
    // The lookup builds a std::wstring from the name, so it compares by content and the name must
    // not be null.
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second.get();
  }
  // The view calls share one list, so a test can check their order relative to each other.
  void MarkPageHostForRelayout() override { calls_.push_back("relayout"); }
  void ClearVideoNormalLayout() override { calls_.push_back("videoNormalCleared"); }
  void ShowVideoView() override { calls_.push_back("videoShown"); }
  void ShowRemoteCameraView(bool show) override { calls_.push_back(show ? "remoteCameraShown" : "remoteCameraHidden"); }
  void ShowToast(const std::wstring& text) override { toasts_.push_back(text); }

  // ---- Test access ----
  void AddMember(FakeMember member) {
    std::lock_guard lock(mutex_);
    members_.push_back(std::move(member));
  }
  std::vector<FakeMember> Members() const {
    std::lock_guard lock(mutex_);
    return members_;
  }
  std::map<std::string, std::string> ClientKinds() const {
    std::lock_guard lock(mutex_);
    return clientKinds_;
  }
  std::map<std::string, std::uint64_t> MessageTimes() const {
    std::lock_guard lock(mutex_);
    return messageTimes_;
  }
  std::vector<std::string> Scripts() const {
    std::lock_guard lock(mutex_);
    return scripts_;
  }
  void QueueDownloads(PictureDownloads downloads) {
    std::lock_guard lock(mutex_);
    // Replaces whatever was still pending rather than adding to it.
    downloads_ = std::move(downloads);
  }
  template <class T>
  T* Control(const wchar_t* name) const {
    // Null means either that the name is unknown or that the control is of another type.
    return dynamic_cast<T*>(FindControl(name));
  }
  std::vector<std::string> calls_;      // UI thread only
  std::vector<std::wstring> toasts_;    // UI thread only

 private:
  mutable std::mutex mutex_;
  bool hasSpeaker_ = false;
  std::string speakerId_;
  std::string cameraText_, seatsText_;
  std::array<std::string, 4> pageTexts_;
  std::vector<FakeMember> members_;
  std::map<std::string, std::string> clientKinds_;
  std::map<std::string, std::uint64_t> messageTimes_;
  PictureDownloads downloads_;
  std::vector<std::string> scripts_;
  // The host owns these controls, so pointers from FindControl end with it.
  std::map<std::wstring, std::unique_ptr<CControlUI>> controls_;
};

}  // namespace classroomtest
