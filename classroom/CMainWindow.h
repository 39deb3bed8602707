// The classroom window: the one top-level window of the client. Its skin, window class and title
// follow the role; it hosts the page browser, the chat, the side panel and the class toolbar, owns
// every popup of the classroom, routes the controls' notifications and the client's window messages
// to their handlers, drives the classroom clocks by timers and shuts the classroom down on close.
//
// Thread rules: every member runs on the main thread (the window's owner), except where a comment
// says otherwise. Worker threads reach the window only by window messages.
//
// The bodies live in one file per concern (MainWindow<Concern>.cpp); each section below names its
// file.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classroom/AudioEndpointEntry.h"
#include "classroom/ChatDisplay.h"
#include "classroom/ChatFont.h"
#include "classroom/MainWindowControls.h"
#include "classroom/MainWindowVideoViewLinks.h"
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
#include "platform/dui/UIlib.h"
#include "platform/win32/synchapi.h"
#include "shell/browser/CCefChildDlg.h"

// The browser host of the classroom window (one place to swap it).
using BrowserChildWindow = CCefChildDlg;

class CMainWindow : public WindowImplBase {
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

  // Lesson entry (MainWindowLessonEntry.cpp). Also called by the page bridge.
  void InitClassroom(std::string lessonJson);
  // Leaving the lesson (MainWindowLeaving.cpp).
  void OnReturnMainClick();
  bool LeaveLesson(bool endClass);
  void StartClassStateReport(int isClass);
  // Member table and lists (MainWindowMembers.cpp).
  void InitRaiseHandList();
  void InitMemberList();
  void InitSearchList();
  void OnSerachbarTextClick();
  // The member-table parts of timers 10005, 10006 and 10008, and the teachers present for 10013.
  void TickSpeakingTime();
  void TickMemberSearch();
  void TickMemberRefresh();
  int CountPresentTeachers();
  // Chat muting (MainWindowTextBan.cpp).
  LRESULT OnMemberTextBanButton(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnBantext(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnAllowtext(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Raise hand and question seats (MainWindowRaiseHand.cpp).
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
  // Giving and taking the microphone (MainWindowMicrophone.cpp).
  void OnF2SpeakClick();
  LRESULT OnMemberMicButton(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnOpenmic(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnClosemic(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Class begin and end (MainWindowClassPhase.cpp).
  LRESULT OnBeginclass(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEndclass(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Teacher camera (MainWindowCamera.cpp).
  void OnOpenCameraClick();
  void OnCloseCameraClick();
  LRESULT OnOpencamera(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnClosecamera(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Screen share (MainWindowScreenShare.cpp).
  void StoreSecondMonitorRect();
  LRESULT OnScreenShareReopen(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnBeginScreenShareSDK(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnBeginScreenShareRecv(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEndScreenShareRecv(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Course push card (MainWindowCourseCard.cpp).
  LRESULT OnPushclass(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Network loss, re-login and quitting (MainWindowNetworkLoss.cpp).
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
  // Side-panel tabs and system menu (MainWindowSidePanel.cpp).
  void OnDiscussClick();
  void OnMemberClick();
  void OnTeacherOnlyClick();
  void OnHideRightClick();
  void OnMenuSysClick();
  void OnMenuUpdate();
  void OnMenuHelp();
  void OnMenuQuit();
  // Local recording (MainWindowRecording.cpp).
  void StartRecording();
  void StopRecording();

  // ---- The video view, through the browser host (MainWindowVideoView.cpp) -----------------------
  CVideoViewDlg& VideoView();
  HWND VideoViewWindow();  // null when it could not be created
  bool IsImLoggedIn();
  bool IsVideoMicOn();
  void SetVideoMicOn(bool on);
  // SdkWrapper::CloseMic of the video view's wrapper.
  int CloseRoomMic();
  // What the video view reaches of this window; registered by InitWindow.
  MainWindowVideoViewLinks m_videoViewLinks{*this};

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

  std::vector<AudioEndpointEntry> m_playbackDevices;
  std::vector<AudioEndpointEntry> m_captureDevices;
  MainWindowControls m_ui;
  CRITICAL_SECTION m_memberLock;  // the member table and the rows of the three side lists
  CRITICAL_SECTION m_chatLock;    // writing chat and tip lines
  int m_monitorCount = 1;
  HMODULE m_recorderModule = nullptr;  // the recording plug-in, null when missing
  // 1 return to the start page, 2 log out, 3 close the program; read by the leave confirmations.
  int m_pendingAction = 0;
  // The chat (MainWindowChat*.cpp).
  ChatDisplay m_chatDisplay;
  int m_chatLectureId = -1;           // the lesson m_chatDisplay's folders are for
  bool m_textAllowed = true;          // the user may chat (cleared by a ban)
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
  int m_classSeconds = 0;     // 10002: seconds since the class clock started
  int m_secondsToStart = 0;   // 10010: seconds to the lesson's start, negative once begun
  int m_courseLength = 0;     // 10010: the lesson's length in seconds
  int m_speakSeconds = 0;     // 10005: seconds the speaker has held the microphone
  std::string m_speakerId;    // who holds the microphone
  int m_f2PressCount = 0;     // F2 hot-key messages since the microphone was last closed by 10011
  int m_lastF2PressCount = 0; // 10011: m_f2PressCount at the previous tick
  int m_recordSeconds = 0;    // 10016
  int m_blinkPhase = 0;       // 10014: 0 or 1
  std::wstring m_lastSearchText;  // 10006

  // ---- Update check (UpdateCheckThread.cpp, MainWindowUpdate.cpp) ------------------------------
  // Set by the start-up check (a worker) when the tip was declined for the offered version.
  std::atomic<bool> m_updateTipDeclined{false};

 private:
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

  // Close steps (MainWindowShutdown.cpp).
  enum class CloseStage { None, StopWorkers, LeaveRoom, Quit };
  void CloseInClassroom();
  void StopClassroomWork();
  void LeaveRoomAndQuit();
  void OnCloseTimer(UINT_PTR timerId);
  void ContinueCloseAfter(CloseStage next, UINT delayMs);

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
  CloseStage m_closeStage = CloseStage::None;  // the close handling's next step
  bool m_closing = false;                      // SC_CLOSE ran: the window is on its way out
};
