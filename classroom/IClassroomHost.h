// IClassroomHost: what the classroom protocol (pumps, dispatcher, heartbeat, reports, re-login,
// picture list, class-state window updates) needs of the classroom window. CMainWindow implements
// it; tests use a fake.
//
// Thread rules: the window handles, flags, clock, speaker, state texts, members, client kinds,
// message times and RunJavaScript are called from the worker threads; the implementation makes them
// safe there (atomics; the member table under m_memberLock; texts under the chat-display lock) and
// never sends a window message while it holds m_memberLock. The "UI thread" group is called only on
// the window's own thread (the class-state window updates).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classroom/ClassStateSnapshot.h"
#include "platform/win32/wintypes.h"

class CControlUI;

// A member announced by an "online" message, as the dispatcher applies it: a new member (not in
// the lesson's list) is appended (head picture headPictureFile, else "woman.png"; client "pc";
// allowed to chat; online); then every member with the identifier is marked online, gets the
// profile when its nickname is still empty, and takes textAllowed when it is given.
struct OnlineMember {
  bool isNew = false;
  std::string userId;
  std::string nickname;
  int sex = 0;
  std::string headImageUrl;
  // The head picture fetched for it (UTF-8 path), empty when none was fetched.
  std::string headPictureFile;
  // The member's own chat state; empty when this client keeps its own (teacher side).
  std::optional<bool> textAllowed;
};

// The head pictures the lesson entry queued: (URL, local path), in entry order.
using PictureDownloads = std::vector<std::pair<std::wstring, std::wstring>>;

class IClassroomHost {
 public:
  virtual ~IClassroomHost() = default;

  // ---- Windows (any thread) ----
  virtual HWND MainWindowHandle() const = 0;
  virtual HWND VideoViewHandle() const = 0;
  virtual HWND MixerHandle() const = 0;
  virtual HWND PageHostHandle() const = 0;

  // ---- Session flags of the video view (any thread) ----
  virtual bool IsImLoggedIn() const = 0;
  virtual bool IsInAvRoom() const = 0;
  virtual bool IsCameraOn() const = 0;

  // ---- Class clock and flags (any thread) ----
  virtual int ClassClock() const = 0;
  virtual void SetClassClock(int seconds) = 0;
  virtual bool RaiseHandMode() const = 0;
  virtual void SetRaiseHandMode(bool on) = 0;
  virtual bool ScreenShareOn() const = 0;

  // ---- Speaker (any thread): m_hasSpeaker and the speaker's identifier ----
  virtual bool HasSpeaker() const = 0;
  virtual std::string SpeakerId() const = 0;
  virtual void SetSpeaker(bool hasSpeaker, const std::string& userId) = 0;

  // ---- Class-state texts learned from the teacher (any thread) ----
  virtual void SetStateTexts(const std::string& cameraState, const std::string& questionSeatState) = 0;
  virtual std::string CameraStateText() const = 0;
  virtual std::string QuestionSeatStateText() const = 0;
  // The four cached page-state texts (teacher's client).
  virtual std::array<std::string, 4> PageStateTexts() const = 0;

  // ---- Members (any thread; the host holds m_memberLock inside each call) ----
  // A copy of the first member with this identifier.
  virtual std::optional<MemberCard> FindMember(const std::string& userId) const = 0;
  // No member with this identifier yet, or one whose nickname is still empty.
  virtual bool MemberNeedsProfile(const std::string& userId) const = 0;
  virtual void ApplyOnline(const OnlineMember& member) = 0;
  virtual void MarkOffline(const std::string& userId) = 0;
  // The client kind ("pc", "android", ...) of a member (m_platformByUser).
  virtual void SetClientKind(const std::string& userId, const std::string& kind) = 0;
  // The last message time of the group and of the sender (the teacher-presence check).
  virtual void RecordMessageTime(const std::string& sender, std::uint64_t time) = 0;
  // Takes the head pictures the lesson entry queued (m_imageDownloads), leaving none.
  virtual PictureDownloads TakePictureDownloads() = 0;

  // ---- Page and chat (any thread) ----
  virtual bool HasReceivedChatBox() const = 0;  // richRecv exists
  // In g_browser's main frame, empty script URL, line 0; nothing without a browser.
  virtual void RunJavaScript(const std::string& code) = 0;

  // ---- UI thread ----
  virtual CControlUI* FindControl(const wchar_t* name) const = 0;
  // The browser host fits the page again at its next layout; the video area leaves its normal layout.
  virtual void MarkPageHostForRelayout() = 0;
  virtual void ClearVideoNormalLayout() = 0;
  virtual void ShowVideoView() = 0;
  virtual void ShowRemoteCameraView(bool show) = 0;
  // The toast (CTipDlg) with timer 1 at 2000 ms.
  virtual void ShowToast(const std::wstring& text) = 0;
};
