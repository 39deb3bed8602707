// Window-message identifiers shared by the worker threads, SDK callbacks, dialogs, list rows and the
// windows of the classroom. Each number has one name; it means something only with its receiver.
// Pointer payloads: "receiver frees" means the sender allocates with new and the receiving handler
// deletes; "sender keeps" means the message is sent synchronously and the pointer is valid only
// during the call.
#pragma once

#include "platform/win32/winuser.h"

// Registered at start by the device check dialog as "User"; no sender. A function, since the id is
// known only at run time (RegisterWindowMessageW gives the same id for the same text).
inline UINT WM_CLASS_DEVICE_USER() {
  static const UINT id = RegisterWindowMessageW(L"User");
  return id;
}

// ---- Main window, DirectUI menu -------------------------------------------------------
constexpr UINT WM_CLASS_1025 = 1025;  // main window: returns 0; no sender
// wParam: const CDuiString* item name; sender keeps.
constexpr UINT WM_CLASS_MENU_CLICK = 1145;

// ---- Video view: messaging login and audio/video results ------------------------------
// wParam 0 ok / 1 failed; lParam: heap record {int code; text}; receiver frees.
constexpr UINT WM_CLASS_AV_LOGIN_RESULT = 3144;
constexpr UINT WM_CLASS_AV_LOGOUT_RESULT = 3145;
constexpr UINT WM_CLASS_AV_CONTEXT_STARTED = 3146;  // wParam result
constexpr UINT WM_CLASS_AV_CONTEXT_STOPPED = 3147;  // no sender
constexpr UINT WM_CLASS_AV_ROOM_ENTERED = 3148;     // wParam result
constexpr UINT WM_CLASS_AV_ROOM_EXITED = 3149;      // wParam reason
constexpr UINT WM_CLASS_AV_ENDPOINTS_CHANGED = 3150;
// Posted by the AV wrapper, wParam 0: the teacher's camera's first frame since its view was
// cleared, and the view cleared (the member left or stopped the camera).
constexpr UINT WM_CLASS_AV_SHOW_REMOTE_VIEW = 3151;
constexpr UINT WM_CLASS_AV_CLEAR_REMOTE_VIEW = 3152;
// Posted by the AV wrapper and ignored by the video view; wParam result, lParam 1 = opened.
constexpr UINT WM_CLASS_AV_VIEWS_REQUESTED = 3153;
constexpr UINT WM_CLASS_AV_VIEWS_CANCELLED = 3154;
constexpr UINT WM_CLASS_AV_MIC_OPERATED = 3155;
constexpr UINT WM_CLASS_AV_PLAYER_OPERATED = 3156;
constexpr UINT WM_CLASS_AV_SCREEN_OPERATED = 3157;
constexpr UINT WM_CLASS_AV_MEDIA_FILE_OPERATED = 3158;
constexpr UINT WM_CLASS_AV_ACCOMPANY_OPERATED = 3159;
constexpr UINT WM_CLASS_AV_CAMERA_OPERATED = 3160;
// wParam selected flag; lParam: DeviceOpNotice*; receiver frees.
constexpr UINT WM_CLASS_AV_AUDIO_DEVICE_DETECTED = 3162;
constexpr UINT WM_CLASS_AV_TEACHER_SCREEN = 3172;

// ---- Chat, layout, lists, mixer, update, screen share, emoji --------------------------
constexpr UINT WM_CLASS_CHAT_ARRIVED = 3343;  // posted; no payload
constexpr UINT WM_CLASS_RELAYOUT = 3344;      // no effect in the video view
constexpr UINT WM_CLASS_AV_REQUEST_TEACHER_VIEWS = 3345;
constexpr UINT WM_CLASS_AV_CANCEL_TEACHER_VIEWS = 3346;
constexpr UINT WM_CLASS_AV_STEP_3347 = 3347;  // no sender
constexpr UINT WM_CLASS_AV_LEAVE_ALT = 3348;  // no sender
// wParam row user id; lParam 1 member list / 2 raise-hand list / other search list.
constexpr UINT WM_CLASS_MEMBER_MIC_CLICK = 3349;
constexpr UINT WM_CLASS_MEMBER_TEXT_BAN_CLICK = 3350;
constexpr UINT WM_CLASS_AV_OPEN_MIC = 3351;
constexpr UINT WM_CLASS_AV_CLOSE_MIC = 3352;
// Video view: leave the AV room, else stop the context, else log out.
constexpr UINT WM_CLASS_AV_LEAVE = 3353;
constexpr UINT WM_CLASS_RAISE_HAND_TIP = 3354;  // wParam 0 allowed / 1 banned
constexpr UINT WM_CLASS_MIXER_MIC_ON = 3355;
constexpr UINT WM_CLASS_MIXER_MIC_OFF = 3356;
constexpr UINT WM_CLASS_AV_STOP = 3357;  // no sender
constexpr UINT WM_CLASS_START_UPDATER = 3359;
constexpr UINT WM_CLASS_UPDATE_PROGRESS = 3360;  // wParam percent
constexpr UINT WM_CLASS_CHECK_UPDATE = 3361;
constexpr UINT WM_CLASS_SCREEN_SHARE_REOPEN = 3362;
// wParam 1 full screen, 0 the region in g_shareRect.
constexpr UINT WM_CLASS_BEGIN_SCREEN_SHARE = 3363;
constexpr UINT WM_CLASS_SCREEN_SHARE_3364 = 3364;  // main window: nothing
constexpr UINT WM_CLASS_QUIT_SHARE_DLG = 3365;
constexpr UINT WM_CLASS_SCREEN_SHARE_3366 = 3366;     // main window: nothing
constexpr UINT WM_CLASS_INSERT_EMOJI = 3367;          // wParam page, lParam cell 0-13
constexpr UINT WM_CLASS_INSERT_RECENT_EMOJI = 3368;   // wParam page, lParam cell 0-3

// ---- Classroom commands to the main window ---------------------------------------------
constexpr UINT WM_CLASS_IN_UPDATE_WINDOW = 6024;
constexpr UINT WM_CLASS_OVER_UPDATE_WINDOW = 6025;
constexpr UINT WM_CLASS_ALLOW_RAISE_HAND = 6524;
constexpr UINT WM_CLASS_BAN_RAISE_HAND = 6525;
constexpr UINT WM_CLASS_CLEAR_QUESTION_SEATS = 6526;
constexpr UINT WM_CLASS_RAISE_HAND_SUCCESS = 6527;  // wParam user id
constexpr UINT WM_CLASS_RAISE_HAND_FAIL = 6528;
constexpr UINT WM_CLASS_BEGIN_CLASS = 6529;
constexpr UINT WM_CLASS_END_CLASS = 6530;
constexpr UINT WM_CLASS_OPEN_MIC = 6531;   // wParam user id
constexpr UINT WM_CLASS_CLOSE_MIC = 6532;  // wParam user id
constexpr UINT WM_CLASS_BAN_TEXT = 6533;   // wParam user id
constexpr UINT WM_CLASS_ALLOW_TEXT = 6534; // wParam user id
constexpr UINT WM_CLASS_OPEN_CAMERA = 6535;
constexpr UINT WM_CLASS_CLOSE_CAMERA = 6536;
constexpr UINT WM_CLASS_APPLY_RAISE_HAND = 6537;  // wParam user id
constexpr UINT WM_CLASS_IM_CONNECTION = 6538;     // wParam 1 connected / 0 disconnected
constexpr UINT WM_CLASS_RESTORE_DEVICES = 6539;
constexpr UINT WM_CLASS_REOPEN_AV = 6540;
constexpr UINT WM_CLASS_RESTORE_WINDOW = 6541;  // SC_RESTORE; no sender
constexpr UINT WM_CLASS_STUDENT_QUIT = 6542;
constexpr UINT WM_CLASS_TEACHER_QUIT = 6543;
constexpr UINT WM_CLASS_QUIT_AFTER_CLASS = 6544;
constexpr UINT WM_CLASS_OUTLINE_LOGIN = 6545;
constexpr UINT WM_CLASS_OUTLINE_EXIT = 6546;
constexpr UINT WM_CLASS_RECONNECT_SERVER = 6547;
// wParam 0 login started / 1 room entered; relayed with the same wParam to the login-wait dialog.
constexpr UINT WM_CLASS_LOGIN_WAIT = 6548;
constexpr UINT WM_CLASS_VIDEO_ENLARGE = 6549;  // to the browser button bar
constexpr UINT WM_CLASS_VIDEO_SHRINK = 6550;   // to the browser button bar
// wParam: heap std::string* lesson JSON, receiver frees. Sent by the lesson entry when it is called
// off the window's thread.
constexpr UINT WM_CLASS_ENTER_LECTURE = 6551;
constexpr UINT WM_CLASS_BEGIN_SCREEN_SHARE_RECV = 6552;  // wParam user id
constexpr UINT WM_CLASS_END_SCREEN_SHARE_RECV = 6553;
// wParam: const wchar_t* path of the saved picture; sender keeps (the receiver copies it).
constexpr UINT WM_CLASS_SCREENSHOT_READY = 6554;
constexpr UINT WM_CLASS_BEFORE_OVER_STATE = 6555;  // to the before/after-class panel
// wParam: const wchar_t* course "info" JSON; sender keeps.
constexpr UINT WM_CLASS_PUSH_CLASS_CARD = 6557;
// Posted by the course card's picture worker; lParam: heap CourseCard, receiver frees.
constexpr UINT WM_CLASS_COURSE_CARD_READY = 6560;
