// The classroom window: the one top-level window of the client. Its skin, window class and title
// follow the role; it hosts the page browser, the chat, the side panel and the class toolbar, owns
// every popup of the classroom, routes the controls' notifications and the client's window messages
// to their handlers, drives the classroom clocks by timers and shuts the classroom down on close.
//
// Thread rules: every member runs on the main thread (the window's owner), except where a comment
// says otherwise. Worker threads reach the window by window messages and through IClassroomHost,
// whose members are safe on any thread (atomics, m_memberLock, m_stateTextLock).
//
// The bodies live in one file per concern (MainWindow<Concern>.cpp); each section below names its
// file.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "classroom/AudioEndpointEntry.h"
#include "classroom/ChatDisplay.h"
#include "classroom/ChatFont.h"
#include "classroom/IClassroomHost.h"
#include "classroom/LessonParser.h"
#include "classroom/MainWindowControls.h"
#include "classroom/QuitSequence.h"
#include "classroom/TextBanStore.h"
#include "dialogs/CClassRecordTipDlg.h"
#include "dialogs/CClassTipDlg.h"
#include "dialogs/CDerviceManageDlg.h"
#include "dialogs/CMixerDlg.h"
#include "dialogs/CScreenSpyDlg.h"
#include "dialogs/CTipDlg.h"
#include "dialogs/CWlanSpeedDlg.h"
#include "dialogs/ClassInDlg.h"
#include "dialogs/ClassLoginWaitDlg.h"
#include "dialogs/ClassNewClassPushDlg.h"
#include "dialogs/ClassNewClassRecvDlg.h"
#include "dialogs/ClassOutlineDlg.h"
#include "dialogs/ClassOverOrBeforeDlg.h"
#include "dialogs/ClassScreenQuitShareDlg.h"
#include "dialogs/ClassScreenShareDlg.h"
#include "dialogs/ClassUpdateDlg.h"
#include "dialogs/ClassUpdateTipDlg.h"
#include "dialogs/ClassoffForceline.h"
#include "dialogs/EmojiDlg.h"
#include "dialogs/EmojiRecentDlg.h"
#include "dialogs/IMemberListOwner.h"
#include "dialogs/MemberRecords.h"
#include "dialogs/ScreenShareDlg.h"
#include "media/av/IVideoViewClassroom.h"
#include "platform/dui/UIlib.h"
#include "platform/win32/synchapi.h"
#include "shell/browser/CCefChildDlg.h"

struct CourseCard;

// The messaging connection is lost while the classroom is shown (set and cleared by the network-loss
// handling and the lesson entry).
extern std::atomic<bool> g_imOffline;

// The browser host of the classroom window (one place to swap it).
using BrowserChildWindow = CCefChildDlg;

class CMainWindow : public WindowImplBase,
                    public IClassroomHost,
                    public IVideoViewClassroom,
                    public IMemberListOwner {
 public:
  CMainWindow();
  ~CMainWindow() override;
  CMainWindow(const CMainWindow&) = delete;
  CMainWindow& operator=(const CMainWindow&) = delete;

  // ---- Construction, skin and start-up (MainWindowStartup.cpp, MainWindowSkin.cpp) ----------
  // "Vantory-学生端" for the student (3), "Vantory-老师端" for every other role.
  static const wchar_t* TitleFor(int role);
  // "DUI_WINDOWSTUDENT" for the student, "DUI_WINDOWTEACHER" for every other role.
  static const wchar_t* WindowClassFor(int role);
  // "vekoteacher.xml" (1), "vekostudent.xml" (3), "vekoassistant.xml" otherwise.
  static const wchar_t* SkinFileFor(int role);
  // The skin builder's callback: the side panel's lists by class name, any case.
  CControlUI* CreateControl(LPCTSTR pstrClass) override;
  // Fills list with the sound devices of a flow (0 playback, 1 capture, other both): first
  // {"Disable", "Disable"} when withDisable, then {"Default", "Default"}, then every device.
  static void EnumAudioEndpoints(std::vector<AudioEndpointEntry>& list, int flow, bool activeOnly, bool withDisable);
  // Ends the running processes of that file name that this client started: -1 for a null name,
  // 1 when every match ended, 0 when none matched or one could not be ended.
  static int KillProcessesByExeName(const wchar_t* exeName);

  // The skin's controls that the other parts of the window use.
  MainWindowControls& Ui() { return m_ui; }
  BrowserChildWindow& BrowserChild() { return m_cefChild; }
  CTipDlg& Toast() { return m_tipDlg; }
  // A toast on the classroom window: the text shown, hidden again by timer 1 after elapseMs.
  void ShowToast(LPCTSTR text, UINT elapseMs = 2000);

  // ---- Event dispatch (MainWindowDispatch.cpp) ------------------------------------------------
  void Notify(TNotifyUI& msg) override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  using MessageHandler = LRESULT (CMainWindow::*)(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  using ClickHandler = void (CMainWindow::*)();
  using MenuHandler = void (CMainWindow::*)();
  struct MessageRoute {
    UINT id;
    MessageHandler handler;
  };
  struct ClickRoute {
    const wchar_t* control;
    ClickHandler handler;
  };
  struct MenuRoute {
    const wchar_t* item;
    MenuHandler handler;
  };
  // The routing tables, in the order they are tested.
  static const std::vector<MessageRoute>& WindowMessageRoutes();  // HandleMessage's ids
  static const std::vector<MessageRoute>& CustomMessageRoutes();  // HandleCustomMessage's ids
  static const std::vector<ClickRoute>& ClickRoutes();
  static const std::vector<MenuRoute>& MenuRoutes();

  // ---- Timers (MainWindowTimers.cpp) -----------------------------------------------------------
  // WM_TIMER with the timer id in wParam; one tick of that timer. Never marks the message handled.
  virtual LRESULT OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // The chat input's height for its line count: 1 line 32, 2 lines 50, more 68.
  static int SendEditHeightForLines(int lines);

  // ---- Close and shutdown (MainWindowShutdown.cpp) --------------------------------------------
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  // After the message loop: stops every timer of this window and of the video view, so that no
  // tick reaches a window being torn down.
  void KillAllTimers();

 protected:
  // ---- Window overrides (MainWindowStartup.cpp) -----------------------------------------------
  LPCTSTR GetWindowClassName() const override;
  CDuiString GetSkinFolder() override;
  CDuiString GetSkinFile() override;
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
  UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
  LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(101); }
  void InitWindow() override;
  void OnFinalMessage(HWND hWnd) override;
  // The chat edits' focus handling (MainWindowChatEdits.cpp).
  LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

 public:
  // ---- Handlers of the routing tables -------------------------------------------------------
  // Each is named after what it handles; the comment names the file that holds its body.

  // Window frame and toolbar (MainWindowFrameClicks.cpp).
  void OnMinClick();
  void OnMaxClick();
  void OnRestoreClick();
  void OnCloseClick();
  void OnFaceClick();
  void OnScreenSpyClick();
  void OnPushClassClick();
  // Popup layout and small toolbar actions (MainWindowLayout.cpp).
  void LayoutPopups();
  LRESULT HandleMouseMove(POINT pt);
  void OnClassClick();
  void OnMixerClick();
  void OnAutoSpeakClick();

  // Messages of the window itself (MainWindowDispatch.cpp).
  LRESULT OnMessage1025(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnMenuClick(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnIgnoredShareMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEnterLecture(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnRestoreWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnTimerMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // 3367/3368 and 6554 checked before the chat edits get them.
  LRESULT OnInsertEmojiMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnScreenshotReadyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  // Chat sending (MainWindowChatSend.cpp).
  void OnSendTextClick();
  void OnPraiseClick();
  void OnFlowerClick();
  void SendChatText();
  void SendPraiseOrFlower(bool flower);
  // A copy of a picture in the lesson's picture folder (a new name when one is taken): its path.
  std::optional<std::wstring> CopyChatPicture(const std::wstring& source);
  void StoreRecentEmoji(const std::vector<std::string>& recent);
  // Chat display (MainWindowChatDisplay.cpp). Callers hold no lock; each takes m_chatLock.
  LRESULT OnNewChatLines(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void DisplayQueuedChat();
  void AppendChatLine(const std::wstring& markup, const std::wstring& nickname, int type);
  void AppendTeacherOnlyChatLine(const std::wstring& markup, const std::wstring& nickname);
  void AppendPraiseLine(const std::wstring& nickname, int type);
  void AppendFlowerLine(const std::wstring& nickname, int type);
  void AppendTipLine(const std::wstring& text);
  void AppendEnterClassFailedLine();
  void AppendMarkup(CControlUI* edit, const std::wstring& markup);
  int InsertChatPicture(CControlUI* edit, const std::wstring& path, int imageIndex = -1, int faceIndex = -1);
  void InsertMarkupIntoSendEdit(const std::wstring& markup);
  // The chat lines' helper with the folders of the current lesson.
  ChatDisplay& Chat();
  // Chat edits: menus, focus and pictures (MainWindowChatEdits.cpp).
  void InstallChatPictureSupport();  // picture objects and dropped files in the chat edits
  void SetReaderLineSpacing();       // the fixed line spacing of the chat readers
  LRESULT ShowEditMenu(POINT pt);
  LRESULT OpenChatPicture(POINT pt);
  LRESULT HandleLButtonDown(POINT pt);
  LRESULT HandleLButtonUp(POINT pt);
  void PasteIntoSendEdit();
  LRESULT OnSendEditNotify(LPARAM lParam);
  LRESULT OnRecvEditLink(LPARAM lParam);
  LRESULT OnInsertEmoji(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnInsertRecentEmoji(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnScreenshotReady(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void OnSendEditCut();
  void OnSendEditCopy();
  void OnSendEditPaste();
  void OnSendEditSelAll();
  void OnSendEditSaveAs();
  void OnRecvEditCopy();
  void OnRecvEditSaveAs();
  void OnRecvEditSelAll();
  void OnRecvEditClear();
  void OnTeacherOnlyEditCopy();
  void OnTeacherOnlyEditSelAll();
  void OnTeacherOnlyEditSaveAs();
  void OnTeacherOnlyEditClear();
  void SaveChatImageAs(CControlUI* edit);
  void InsertEmojiPicture(const std::string& unicode);

  // Class-state window updates (MainWindowClassStateUpdates.cpp).
  LRESULT OnClassInUpdateWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnClassOverorBeforeUpdateWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  // Background music (MainWindowMusic.cpp).
  void FindMusicPlayers();
  void OnPlayMusicClick();
  void OnAssPlayMusicClick();
  void OnStopPlayMusicClick();
  void OnStopAssPlayMusicClick();
  void OnMenuSysMix();
  void OnMenuWYCloud();
  void OnMenuQQ();
  void OnMenuKuWo();
  void OnMenuKuGou();
  void OnMenuDuoMi();
  // Local recording (MainWindowRecording.cpp).
  void StartRecording();
  void StopRecording();
  // The recording's file: Record_<date and time>.tmp in the folder, "_2", "_3" ... before ".tmp"
  // while the name is taken (two starts in one second).
  static std::wstring RecordingPath(const std::wstring& folder, const SYSTEMTIME& now);

  // ======== Class control ========================================================================
  // Every section names its file. Handlers of received commands run on the window thread (the
  // dispatcher sends them); the member table, the row copies and the three side lists are touched
  // only under m_memberLock.

  // ---- Lesson entry (MainWindowLessonEntry.cpp) ----
  // The lesson handed over by the page. Any thread: off the window thread it is carried over with
  // WM_CLASS_ENTER_LECTURE (a heap std::string, the receiver deletes it) and the caller waits.
  void InitClassroom(std::string lessonJson);
  // The roles this window's skin serves: the student's skin serves students, the teacher's and the
  // assistant's serve teachers and assistants.
  bool SkinServesRole(int role) const;

  // ---- Leaving the lesson and resetting the classroom (MainWindowLeaving.cpp) ----
  void OnReturnMainClick();
  // Leaves the classroom for the start page; false when nothing was left (not in the classroom, or
  // a recording runs: the record tip is shown).
  bool LeaveLesson(bool endClass);
  void ResetClassroom();
  void StartClassStateReport(int isClass);
  // A student who holds the microphone gives it back (closemic queued); the raise-hand button is
  // disabled in any case.
  void ReleaseStudentMicrophone();

  // ---- Member table and member lists (MainWindowMembers.cpp, MainWindowMemberRows.cpp) ----
  void InitRaiseHandList();
  void InitMemberList();
  void InitSearchList();
  void AddMemberListRow(const std::string& userId, const std::string& nickname);
  void AddSearchListRow(const CDuiString& userId, const CDuiString& nickname, bool speaking, bool textAllowed);
  void OnSerachbarTextClick();
  void RemoveDuplicateMembers();
  void RebuildMemberList();
  // The member-table parts of timers 10005, 10006 and 10008 (the caller holds m_memberLock), and
  // the teachers present for 10013.
  void TickSpeakingTime();
  void TickMemberSearch();
  void TickMemberRefresh();
  int CountPresentTeachers();
  // The search results for text (empty: the member list shows again).
  void ApplySearch(const std::wstring& text);
  // One member's microphone or chat state, in the member table, every row copy and every row of
  // the three lists together. Holds m_memberLock.
  struct MemberState {
    std::optional<bool> speaking;
    std::optional<bool> textAllowed;
  };
  void SetMemberState(const CDuiString& userId, const MemberState& state);
  // searchedit holds text: the search results are shown.
  bool SearchActive() const;

  // ---- Chat muting of students (MainWindowTextBan.cpp) ----
  LRESULT OnMemberTextBanButton(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnBantext(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnAllowtext(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void AddBannedStudent(const std::string& userId);
  void ApplyReceivedTextBan(const std::wstring& id, bool banned, const wchar_t* handler);
  void RemoveBannedStudent(const std::string& userId);
  // The lesson entry's restore: the own chat state (student) or the muted members (others).
  void ApplyStoredBans();

  // ---- Raise hand and question seats (MainWindowRaiseHand.cpp) ----
  void OnAllowRaiseHandClick();
  void OnBanRaiseHandClick();
  void OnClearSeatsClick();
  LRESULT OnRaiseHandModeTip(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnAllowraisehand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnBanraisehand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnClearquestionseats(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnRaisehandsuccess(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnRaisehandfail(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnApplyraisehand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void CloseRaiseHandMode();
  void AddRaiseHandRow(const std::string& userId, const std::string& nickname, bool speaking);

  // ---- Giving and taking the microphone (MainWindowMicrophone.cpp) ----
  void OnF2SpeakClick();
  LRESULT OnMemberMicButton(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // The clicked row is child `index` of its list's root: gives or takes back the microphone.
  void ToggleMemberListMic(int index);
  void ToggleRaiseHandListMic(int index);
  void ToggleSearchListMic(int index);
  LRESULT OnOpenmic(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnClosemic(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void CloseMicIfOpen();

  // ---- Class begin and end (MainWindowClassPhase.cpp) ----
  LRESULT OnBeginclass(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEndclass(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  // ---- Teacher camera (MainWindowCamera.cpp) ----
  void OnOpenCameraClick();
  void OnCloseCameraClick();
  LRESULT OnOpencamera(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnClosecamera(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // IVideoViewClassroom::OpenOwnCamera too. False when the camera did not open (toast shown).
  bool OpenOwnCameraDevice();
  void CloseOwnCamera();

  // ---- Screen share (MainWindowScreenShare.cpp) ----
  void StoreSecondMonitorRect();
  LRESULT OnScreenShareReopen(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnBeginScreenShareSDK(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnBeginScreenShareRecv(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEndScreenShareRecv(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // The one-shot timer after a share start: "beginscreenshare" is queued.
  void AnnounceScreenShare();

  // ---- Course push card (MainWindowCourseCard.cpp) ----
  LRESULT OnPushclass(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // The card's picture has been fetched (lParam: a heap CourseCard, the receiver deletes it).
  LRESULT OnCourseCardReady(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  // ---- Network loss, re-login and quitting (MainWindowNetworkLoss.cpp, MainWindowQuit.cpp) ----
  LRESULT OnImConnectionChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnRestoreDevices(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnStopCameraDevice(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnStudentLeaveConfirmed(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnTeacherLeaveConfirmed(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEndClassLeaveConfirmed(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnOutLineLogin(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnOutLineExit(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnReconnServer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnLoginWait(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // The two ends of every quit: from the classroom (outline, pause, workers stopped, pause W, the
  // audio/video exit chain) and from the start page (pause, quit).
  // announceLeave queues "outline" first and gives the send pump 500 ms before the workers stop.
  void ShutDownFromClassroom(UINT waitMs, bool announceLeave = true);
  void ShutDownFromStartPage(UINT waitMs);

  // ---- Side-panel tabs and system menu (MainWindowSidePanel.cpp) ----
  void OnDiscussClick();
  void OnMemberClick();
  void OnTeacherOnlyClick();
  void OnHideRightClick();
  void OnMenuSysClick();
  void OnMenuUpdate();
  void OnMenuHelp();
  void OnMenuQuit();

  // ---- The window as the workers, the video view and the lists see it ----
  // IClassroomHost (MainWindowHost.cpp): any thread unless the interface says otherwise.
  HWND MainWindowHandle() const override;
  HWND VideoViewHandle() const override;
  HWND MixerHandle() const override;
  HWND PageHostHandle() const override;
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
  // IVideoViewClassroom (MainWindowVideoLinks.cpp): window thread.
  HWND MainWindowHandle() override;
  bool IsNormalLayout() override;
  bool IsTextAllowed() override;
  void OpenOwnCamera() override;
  void CountF2Press() override;
  bool IsF2SpeakEnabled() override;
  void SetF2SpeakImage(const wchar_t* image) override;
  void HideLoginWait() override;
  void ShowForceOffline() override;
  bool IsMixerMicOn() override;
  CComboUI* DeviceCombo(const wchar_t* name) override;
  CPipe* DeviceLoopback() override;
  void ShowDeviceDialog() override;
  HWND FullScreenButtonWindow() override;
  bool IsEnlargeButtonVisible() override;
  void RunPageScript(const wchar_t* script) override;
  void OnOwnCameraFailed(int result) override;
  void OnScreenShareFailed(int result) override;
  // IMemberListOwner (MainWindowHost.cpp): window thread.
  HWND MemberListTarget() override;
  int QuestionSeatCount() override;
  int SpeakingSeconds() override;
  void ShowListToast(const wchar_t* text) override;
  void LockMemberLists() override;
  void UnlockMemberLists() override;

  // ---- The video view, through the browser host (MainWindowVideoView.cpp) -----------------------
  CVideoViewDlg& VideoView();
  HWND VideoViewWindow();  // null when it could not be created
  bool IsImLoggedIn() const override;
  bool IsVideoMicOn();
  void SetVideoMicOn(bool on);
  // SdkWrapper::CloseMic of the video view's wrapper.
  int CloseRoomMic();

  // ---- State shared by several parts of the window ---------------------------------------------
  // Popups, in construction order (destroyed in reverse).
  EmojiDlg m_emojiDlg;
  EmojiRecentDlg m_emojiRecentDlg;
  ChatFont m_chatFont;
  CMixerDlg m_mixerDlg;
  CWlanSpeedDlg m_wlanSpeedDlg;
  CClassTipDlg m_classTipDlg;
  ClassInDlg m_classInDlg;
  ClassOverOrBeforeDlg m_classOverOrBeforeDlg;
  BrowserChildWindow m_cefChild;
  CDerviceManageDlg m_derviceManageDlg;
  ClassOutlineDlg m_classOutlineDlg;
  CTipDlg m_tipDlg;
  CClassRecordTipDlg m_classRecordTipDlg;
  ClassoffForceline m_classOffForceline;
  ClassLoginWaitDlg m_classLoginWaitDlg;
  ClassUpdateDlg m_classUpdateDlg;
  ClassUpdateTipDlg m_classUpdateTipDlg;
  ClassScreenShareDlg m_classScreenShareDlg;
  ClassScreenQuitShareDlg m_classScreenQuitShareDlg;
  ClassNewClassPushDlg m_classNewClassPushDlg;
  ClassNewClassRecvDlg m_classNewClassRecvDlg;
  std::unique_ptr<CScreenSpyDlg> m_screenSpyDlg;  // made on demand by the screenshot button
  std::unique_ptr<ScreenShareDlg> m_screenShareDlg;  // made anew for every screen-share request

  std::vector<AudioEndpointEntry> m_playbackDevices;
  std::vector<AudioEndpointEntry> m_captureDevices;
  MainWindowControls m_ui;
  mutable CRITICAL_SECTION m_memberLock;  // the member table and the rows of the three side lists (recursive)
  CRITICAL_SECTION m_chatLock;    // writing chat and tip lines
  int m_monitorCount = 1;
  HMODULE m_recorderModule = nullptr;  // the recording plug-in, null when missing
  // 1 return to the start page, 2 log out, 3 close the program; read by the leave confirmations.
  int m_pendingAction = 0;
  // The chat (MainWindowChat*.cpp).
  ChatDisplay m_chatDisplay;
  int m_chatLectureId = -1;           // the lesson m_chatDisplay's folders are for
  std::atomic<bool> m_textAllowed{true};  // the user may chat (cleared by a ban)
  POINT m_lastRightClick{};           // where the last context menu of a chat edit opened
  bool m_emojiFromButton = false;     // the picker was opened by a click on btnFace
  bool m_recvFocused = false;         // richRecv has the focus
  bool m_recvTeacherFocused = false;  // richRecvTeacher has the focus
  bool m_searchFocused = false;       // searchedit has the focus
  bool m_menuClosed = false;          // a menu item ran; its focus loss is the menu's
  bool m_captionDragEnabled = true;   // a caption drag moves the window
  bool m_restoredSize = true;         // the window is not maximised by its own button
  bool m_rightPanelHidden = false;    // the side panel is hidden
  bool m_classBegun = false;          // the class was begun through the confirmation
  // Cleared whenever the window loses the keyboard focus; the browser focus hook reads it.
  bool m_raisedOnBrowserFocus = true;
  // The monitor right of the primary one; zeros when there is none.
  struct MonitorArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  MonitorArea m_secondMonitor;

  // Clocks and counters of the timers.
  std::atomic<int> m_classSeconds{0};  // 10002: seconds since the class clock started (read by workers)
  int m_secondsToStart = 0;   // 10010: seconds to the lesson's start, negative once begun
  int m_courseLength = 0;     // 10010: the lesson's length in seconds
  int m_speakSeconds = 0;     // 10005: seconds the speaker has held the microphone
  std::string m_speakerId;    // whom the rows show holding the microphone
  int m_f2PressCount = 0;     // F2 hot-key messages since the microphone was last closed by 10011
  int m_lastF2PressCount = 0; // 10011: m_f2PressCount at the previous tick
  int m_recordSeconds = 0;    // 10016
  int m_blinkPhase = 0;       // 10014: 0 or 1
  std::wstring m_lastSearchText;  // 10006

  // ======== Class-control state ===================================================================
  // Lesson entry.
  int m_skinRole = 3;  // the role the window's skin was built for
  std::map<std::string, std::string> m_platformByUser;  // client kind per user; m_memberLock
  PictureDownloads m_imageDownloads;                    // head pictures still to fetch; m_memberLock
  std::wstring m_lessonConfigFolder;                    // config/<date>/, empty without a date
  // Leaving.
  bool m_left = false;       // the last lesson was left
  int m_isClassReport = 0;  // the last class-state report's isClass
  // Member table and row copies (m_memberLock). Recursive: handlers that hold it call others.
  std::vector<MemberInfo> m_memberTable;
  std::vector<MemberInfo> m_memberRows;   // members with a row in "members", in row order
  std::vector<MemberListRow> m_searchRows;
  // Chat muting.
  std::unique_ptr<TextBanStore> m_textBans;  // the lesson's textconfig.ini; null without a date
  // Raise hand.
  std::atomic<bool> m_raiseHandMode{false};
  bool m_ownHandRaised = false;
  std::vector<MemberListRow> m_raiseHandRows;  // the question seats, in row order
  // Microphone: m_speakerId is whom the rows show speaking (window thread); the heartbeat reports
  // m_nowSpeakerId while m_hasSpeaker.
  std::atomic<bool> m_hasSpeaker{false};
  // Camera and screen share.
  std::atomic<bool> m_screenSharing{false};  // this teacher shares its screen
  bool m_screenShareAnnounced = false;       // the class was told ("beginscreenshare")
  bool m_teacherScreenShown = false;         // a received share is shown
  // Course card: the newest pushed card and the picture it shows.
  int m_courseCardSerial = 0;
  std::wstring m_courseCardPicture;
  // Network loss.
  DWORD m_offlineSince = 0;
  bool m_offlineClockStarted = false;
  // Side panel.
  bool m_memberTabShown = false;
  bool m_teacherOnlyShown = false;
  // The quits' steps on timers.
  std::unique_ptr<QuitSequence> m_quitSequence;
  // ---- Class dialogs and media (MainWindowMusic.cpp, MainWindowRecording.cpp, dialogs/) -------
  // Background music: the five players' programs (empty when absent) in the order of
  // MusicPlayerCatalogue, how many were found, and whether the accompaniment runs.
  std::array<std::wstring, 5> m_playerPaths;
  int m_playerCount = 0;
  bool m_musicPlaying = false;
  // A local recording runs (the recording plug-in records the desktop) into this file.
  bool m_recording = false;
  std::wstring m_recordingPath;
  // Set when a student opens a pushed course page: the before-class cover then stays hidden.
  bool m_beforeOverSuppressed = false;
  // The video area's normal layout: set when a screen share ends, cleared when one starts; while
  // set the video view leaves its views where they are.
  bool m_normalLayout = false;
  // The menu of the music buttons (musicplayermenu.xml) opened above the button, and where: its
  // top-left corner 10 px above the height of its rows (the system mix and each player found).
  void OpenMusicMenu(CButtonUI* button);
  static POINT MusicMenuPoint(const RECT& button, int playerCount);
  // One music item: the accompaniment from a player program (empty: the system mix).
  void PlayMusic(const wchar_t* item, const std::wstring& playerPath, int sourceType);
  void StopMusic(CButtonUI* playButton, CButtonUI* stopButton);
  // Class-control members the dialogs call (OpenOwnCamera, CloseOwnCamera and CloseMicIfOpen are
  // declared with their parts above).
  std::vector<std::string> MemberTableIds();   // MainWindowMembers.cpp: m_memberTable's user ids, in order
  // The member row that shows the microphone goes back to its idle look (class end).
  void ResetSpeakingMemberRow();               // MainWindowMembers.cpp

  // ---- Update check (UpdateCheckThread.cpp, MainWindowUpdate.cpp) ------------------------------
  // Set by the start-up check (a worker) when the tip was declined for the offered version.
  std::atomic<bool> m_updateTipDeclined{false};

 private:
  // Class control's own helpers.
  bool ApplyLesson(const LessonData& lesson);
  void ShowLessonTexts(const LessonData& lesson);
  MemberInfo MemberFromLesson(const LessonMember& entry, bool teachersList, int role);
  void FillMembers(const LessonData& lesson, int role);
  void OpenClassroomPage(int role);
  void OpenLessonBanStore();
  void StartLessonWork(int role);
  void StopLessonWorkers();
  void SetRaiseHandCount();
  void KeepSpeakerSeatOnly();
  void ShowNotSpeaking(const CDuiString& userId);
  void RemoveSeat(const CDuiString& userId);
  void GiveMicrophone(const CDuiString& userId);
  void TakeBackMicrophone(const CDuiString& userId);
  void StudentLeavesOwnMicrophone();
  MemberInfo* EnsureMemberRow(const CDuiString& userId);
  void ShowCourseCard(const struct CourseCard& card);
  void BringPageBack();
  // Hides the windows for a confirmed close of the program; false when a close runs already.
  bool BeginProgramClose(ClassPopupWnd& dialog);
  void EmptyChatBoxes();
  bool StudentHoldsMicrophone() const;
  mutable std::mutex m_stateTextLock;  // the texts below
  std::string m_nowSpeakerId;
  std::string m_cameraStateText;
  std::string m_questionSeatStateText;
  std::array<std::string, 4> m_pageStateTexts;
  std::map<std::string, std::uint64_t> m_messageTimes;  // m_memberLock

  // Start-up steps (MainWindowStartup.cpp).
  void FindControls();
  void LoadRecordingPlugin();
  void CreatePopups();
  void StartTimers();
  void StartWorkers();
  // The download worker with its progress and completion targets (MainWindowDownloads.cpp).
  void StartDownloadThread();
  // The student's leave report, sent when the window goes (MainWindowLeaveReport.cpp).
  void SendLeaveReport();

  // Close steps (MainWindowShutdown.cpp) and the quits' steps (MainWindowQuit.cpp).
  void CloseInClassroom();
  void OnCloseTimer(UINT_PTR timerId);
  QuitSequence& Quits();
  void StopClassroomWork();
  void LeaveRoomAndQuit();

  // Timer ticks (MainWindowTimers.cpp).
  void TickClassClock();
  void TickCountdown();
  void TickSendEditHeight();
  void TickF2SpeakEnd();
  void TickSpeedTexts();
  void TickTeacherPresence();
  void TickMusicBlink();
  void TickRecordingClock();
  // Writes a class-time text into the role's clock label and fits its container to it.
  void SetClassTimeText(const std::wstring& text, bool alwaysClassLabel);

  std::vector<std::pair<CControlUI*, ClickHandler>> m_clickTargets;  // built from ClickRoutes
  bool m_closing = false;                      // SC_CLOSE ran: the window is on its way out
};
