// The browser host's geometry and show/hide rules, apart from the windows: where the video goes,
// which overlays and buttons show for a role and a classroom state.
#pragma once

namespace client::host_layout {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The video's aspect: a video of width w is w * first / second high. A pair with a zero or a
// negative value is skipped and the last valid pair kept (621 : 889 at start).
class VideoAspect {
 public:
  void Offer(int first, int second);
  int First() const { return first_; }
  int Second() const { return second_; }

 private:
  int first_ = 621;
  int second_ = 889;
};

// The small video at the bottom right (176 x 132), or the large one fitted to W x H.
Rect VideoRect(int width, int height, bool smallVideo, const VideoAspect& aspect);

struct Plan {
  bool sendBeforeOverState = false;  // the student's overlay decides itself
  bool showWaitScreenShare = false;
  bool hideBeforeOver = false;
  bool hideVideo = false;             // video view and picture-in-picture button
  bool showFullScreenButton = false;  // otherwise left as it is
  int fullScreenButtonTop = 10;
};

// The classroom page shows and the class runs: the video and its buttons are shown.
bool VideoShown(int uiState, int classState);

Plan PlanRelayout(int role, int uiState, int classState, bool sharing, int wndBtnTop);

}  // namespace client::host_layout
