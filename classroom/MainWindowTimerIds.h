// Timer ids on the classroom window's handle. 10003, 10004 and 10017 are the video view's own.
#pragma once

#include "platform/win32/wintypes.h"

namespace MainWindowTimer {

constexpr UINT_PTR kToast = 1;                 // 2000 ms: hides the toast
constexpr UINT_PTR kClassClock = 10002;        // 1000 ms
constexpr UINT_PTR kSpeakingTime = 10005;      // 1000 ms
constexpr UINT_PTR kMemberSearch = 10006;      // 100 ms
constexpr UINT_PTR kMemberRefresh = 10008;     // 5000 ms
constexpr UINT_PTR kSendEditHeight = 10009;    // 200 ms
constexpr UINT_PTR kCountdown = 10010;         // 1000 ms
constexpr UINT_PTR kF2SpeakEnd = 10011;        // 1000 ms
constexpr UINT_PTR kSpeedTexts = 10012;        // 1000 ms
constexpr UINT_PTR kTeacherPresence = 10013;   // 5000 ms
constexpr UINT_PTR kMusicBlink = 10014;        // 300 ms
constexpr UINT_PTR kRecordingClock = 10016;    // 1000 ms

// The video view's timers (on its own window).
constexpr UINT_PTR kVideoClassStart = 10003;
constexpr UINT_PTR kVideoClassOver = 10004;
constexpr UINT_PTR kVideoStudentState = 10017;

// The close handling's own steps: the pause that lets the send pump send the leave messages, and
// the bound on the audio/video exit chain.
constexpr UINT_PTR kCloseStep = 10020;
constexpr UINT_PTR kQuitWatchdog = 10021;
// One shot after a screen share started: the class is told once the first pictures are out.
constexpr UINT_PTR kScreenShareAnnounce = 10022;

}  // namespace MainWindowTimer
