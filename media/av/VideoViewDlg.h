// The live audio/video window of the classroom ("VIDEOVIEW_WINDOW", skin VideoView.xml), a child
// of the browser host. It owns the class connection — messaging login, AV context, AV room and the
// way back down (VideoViewSession.cpp) — the three video renders and the AV wrapper, and routes
// every SDK result that reaches it as a posted message (VideoViewDlg.cpp).
//
// Threads: everything runs on the window's (UI) thread. The SDKs reach it only by posting. The
// flags below are atomics because the pumps, the heartbeat, the dispatcher and the messaging
// callbacks read them; the messaging callbacks reach m_imLoggedIn, m_inAvRoom and m_forceOffline
// through the shared ImSessionFlags, never through this object.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "media/av/AvDeviceEntry.h"
#include "media/av/IVideoRenderHost.h"
#include "media/av/IVideoViews.h"
#include "media/av/LoginCallBack.h"
#include "media/av/LogoutCallBack.h"
#include "media/av/SdkWrapper.h"
#include "media/av/VideoRender.h"
#include "media/im/ImSessionFlags.h"
#include "platform/dui/UIlib.h"

class IVideoViewClassroom;
struct DeviceOpNotice;

class CVideoViewDlg : public WindowImplBase, public IVideoViews, public IVideoRenderHost {
 public:
  // Timers on this window's handle.
  static constexpr UINT_PTR kRequestViewsTimer = 10003;   // 2000 ms: ask for the teacher's views
  static constexpr UINT_PTR kCancelViewsTimer = 10004;    // 1000 ms, once: drop them
  static constexpr UINT_PTR kTeacherScreenTimer = 10017;  // 5000 ms, once: screen offer before class
  static constexpr UINT_PTR kRoomRetryTimer = 10018;      // 2000 ms: the next room entry
  static constexpr UINT_PTR kLoginRetryTimer = 10019;     // 1 ... 10 s: the next login
  static constexpr int kMaxLoginFailures = 10;
  static constexpr int kMaxContextFailures = 10;
  static constexpr int kMaxRoomFailures = 10;
  static constexpr int kMaxStopRetries = 5;

  CVideoViewDlg();
  ~CVideoViewDlg() override;

  // The windows around the view (classroom window, dialogs, browser host) for this view; null
  // takes the registered ones (GetVideoViewClassroom).
  void SetClassroomLinks(IVideoViewClassroom* links);

  // ---- The class connection (VideoViewSession.cpp) ----
  // Messaging login; show-wait shows the login wait notice. Nothing while logged in.
  void Login(bool showWait);
  // Asks for the lecture's AV room.
  void EnterRoom();
  // One step down the chain: leave the room, else stop the context, else log out; with nothing
  // left to undo, the quit when one was requested.
  void Leave();
  // Stops the AV context and handles the result at once.
  void StopContext();
  LRESULT OnLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnLogout(WPARAM wParam, LPARAM lParam);
  LRESULT OnStartContext(WPARAM wParam, LPARAM lParam);
  LRESULT OnStopContext(WPARAM wParam, LPARAM lParam);
  LRESULT OnEnterRoom(WPARAM wParam, LPARAM lParam);
  LRESULT OnExitRoom(WPARAM wParam, LPARAM lParam);

  // ---- Devices and views (VideoViewDlg.cpp) ----
  // The mixer's device check: loopback on, current camera and microphone applied, device dialog shown.
  void OpenDeviceCheck();
  void OnOpenMic();
  void OnCloseMic();

  // ---- IVideoViews (the AV wrapper's frames) ----
  IVideoRender* OwnCameraRender() override { return m_ownCameraRender.get(); }
  IVideoRender* RemoteCameraRender() override { return m_remoteCameraRender.get(); }
  IVideoRender* ScreenRender() override { return m_screenRender.get(); }
  // The browser host (CCefChildDlg): this window's parent.
  HWND BrowserHostWindow() override;

  // ---- State the classroom reads and writes ----
  SdkWrapper m_sdkWrapper;
  const std::shared_ptr<ImSessionFlags> m_session;
  std::atomic<bool>& m_imLoggedIn;    // the messaging login succeeded
  std::atomic<bool>& m_inAvRoom;      // the AV room was entered
  std::atomic<bool>& m_forceOffline;  // the messaging server forced this account off
  std::atomic<bool> m_contextStarted{false};
  std::atomic<bool> m_cameraOn{false};   // own camera open
  std::atomic<bool> m_micOn{false};      // own microphone open
  std::atomic<bool> m_speakerOn{true};   // own speaker open (the mixer writes it)
  bool m_remoteViewShown = false;        // the teacher's camera view is shown
  // Set by InitWindow, the classroom reset and the ends of a screen share; never cleared.
  std::atomic<bool> m_screenLayout{false};
  // Microphones, speakers and cameras of the AV SDK, in the device dialog's combo order.
  std::vector<AvDeviceEntry> m_micList;
  std::vector<AvDeviceEntry> m_playerList;
  std::vector<AvDeviceEntry> m_cameraList;

  // The three renders, children of this window (created by the skin's "Wnd").
  std::unique_ptr<VideoRender> m_ownCameraRender;
  std::unique_ptr<VideoRender> m_remoteCameraRender;
  std::unique_ptr<VideoRender> m_screenRender;
  CControlUI* m_classStartButton = nullptr;  // "btnIcon"; owned by the paint manager

 protected:
  // ---- WindowImplBase ----
  LPCTSTR GetWindowClassName() const override { return L"VIDEOVIEW_WINDOW"; }
  CDuiString GetSkinFolder() override;
  CDuiString GetSkinFile() override { return L"VideoView.xml"; }
  UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
  LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(101); }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  void Notify(TNotifyUI& msg) override;
  CControlUI* CreateControl(LPCTSTR pstrClass) override;
  void OnFinalMessage(HWND hWnd) override;
  virtual LRESULT OnTimer(UINT_PTR id);

  // ---- IVideoRenderHost ----
  void OnRenderButtonDown(VideoRender& render) override;
  void OnRenderDoubleClick(VideoRender& render) override;
  void OnRenderHotKey(VideoRender& render, WPARAM id) override;

 private:
  IVideoViewClassroom& Classroom() const;
  void RouteMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  void LayOutViews();
  void OnTeacherScreenOffered();
  void RequestTeacherViews();
  void CancelTeacherViews();
  void ShowRemoteView(WPARAM wParam);
  void ClearRemoteView(WPARAM wParam);
  void OnMicOperated(WPARAM result, LPARAM operation);
  void OnCameraOperated(WPARAM result, LPARAM operation);
  void OnScreenOperated(WPARAM result, LPARAM operation);
  void OnAudioDeviceDetected(DeviceOpNotice* notice);
  void OnTeacherScreenTimer();
  void RegisterF2HotKey();
  void UnregisterF2HotKey();

  // ---- Connection steps (VideoViewSession.cpp) ----
  av::StartParam ContextParam() const;
  void CreateAndStartContext();
  void OnContextStartFailed();
  void OnRoomEntryFailed();
  void TakeRoomDevices();
  void SendOnlineMessage();
  void Logout();
  void ScheduleLogin();
  void OnLoginRetryTimer();
  void OnRoomRetryTimer();

  IVideoViewClassroom* m_classroom = nullptr;

  // Copied from the lesson record at each login.
  int m_sdkAppId = 0;
  std::string m_accountType;
  std::string m_appIdAt3rd;
  std::string m_identifier;
  std::string m_userSig;  // never logged
  int m_engineCtrlType = 1;
  LoginCallBack m_loginCallBack;
  LogoutCallBack m_logoutCallBack;

  bool m_loginPending = false;      // a login result is awaited
  bool m_reloginAfterLogout = false;  // the pending logout ends in a new login, not in Uninit
  bool m_logoutPending = false;     // a logout result is awaited
  bool m_leaveRequested = false;    // the room exit under way was asked for
  int m_stopRetries = 0;
  int m_exitRetries = 0;
  int m_logoutRetries = 0;
  int m_roomFailures = 0;

  ATOM m_f2HotKeyId = 0;
};
