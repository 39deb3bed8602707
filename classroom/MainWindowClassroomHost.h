// The classroom window seen through IClassroomHost, for the class-state window updates. It wires
// what CMainWindow holds today (its handles, controls, toast, page, the browser host's refit, the
// remote-camera view and the session flags); the state the class-control work adds to the window
// (raise-hand mode, speaker, the teacher's state texts, the member table, the video area's
// normal-layout flag, an atomic class clock) reads as "none" and logs its name once until then.
// UI thread only for now: the worker threads need that state kept as IClassroomHost asks (atomics,
// m_memberLock), so they are handed a host only once CMainWindow implements the interface itself;
// then this class goes and the two handlers pass *this.
#pragma once

#include "classroom/IClassroomHost.h"

class CMainWindow;

class MainWindowClassroomHost : public IClassroomHost {
 public:
  explicit MainWindowClassroomHost(CMainWindow& window) : window_(window) {}

  HWND MainWindowHandle() const override;
  HWND VideoViewHandle() const override;
  HWND MixerHandle() const override;
  HWND PageHostHandle() const override;
  bool IsImLoggedIn() const override;
  bool IsInAvRoom() const override;
  bool IsCameraOn() const override;
  int ClassClock() const override;
  void SetClassClock(int seconds) override;
  bool RaiseHandMode() const override;
  void SetRaiseHandMode(bool on) override;
  bool ScreenShareOn() const override;
  bool HasSpeaker() const override;
  std::string SpeakerId() const override;
  void SetSpeaker(bool hasSpeaker, const std::string& userId) override;
  void SetStateTexts(const std::string& cameraState, const std::string& questionSeatState) override;
  std::string CameraStateText() const override;
  std::string QuestionSeatStateText() const override;
  std::array<std::string, 4> PageStateTexts() const override;
  std::optional<MemberCard> FindMember(const std::string& userId) const override;
  bool MemberNeedsProfile(const std::string& userId) const override;
  void ApplyOnline(const OnlineMember& member) override;
  void MarkOffline(const std::string& userId) override;
  void SetClientKind(const std::string& userId, const std::string& kind) override;
  void RecordMessageTime(const std::string& sender, std::uint64_t time) override;
  PictureDownloads TakePictureDownloads() override;
  bool HasReceivedChatBox() const override;
  void RunJavaScript(const std::string& code) override;
  CControlUI* FindControl(const wchar_t* name) const override;
  void MarkPageHostForRelayout() override;
  void ClearVideoNormalLayout() override;
  void ShowVideoView() override;
  void ShowRemoteCameraView(bool show) override;
  void ShowToast(const std::wstring& text) override;

 private:
  CMainWindow& window_;
};
