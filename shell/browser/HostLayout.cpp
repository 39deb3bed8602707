#include "shell/browser/HostLayout.h"

namespace client::host_layout {

void VideoAspect::Offer(int first, int second) {
  if (first <= 0 || second <= 0) return;
  first_ = first;
  second_ = second;
}

Rect VideoRect(int width, int height, bool smallVideo, const VideoAspect& aspect) {
  if (smallVideo) return Rect{width - 180, height - 138, 176, 132};
  const int h = static_cast<int>(static_cast<long long>(width) * aspect.First() / aspect.Second());
  if (h > height) {
    const int w = static_cast<int>(static_cast<long long>(height) * aspect.Second() / aspect.First());
    return Rect{(width - w) / 2, 0, w + 1, height};
  }
  return Rect{0, (height - h) / 2, width, h + 1};
}

bool VideoShown(int uiState, int classState) { return uiState == 2 && classState == 1; }

Plan PlanRelayout(int role, int uiState, int classState, bool sharing, int wndBtnTop) {
  Plan plan;
  const bool inClass = VideoShown(uiState, classState);
  if (role == 3) {
    plan.sendBeforeOverState = true;
  } else {
    plan.hideBeforeOver = true;
    plan.showWaitScreenShare = role == 1 && inClass && !sharing;
  }
  plan.hideVideo = !inClass;
  plan.fullScreenButtonTop = role == 3 ? 10 : wndBtnTop;
  plan.showFullScreenButton = uiState == 2 && role != 1;
  return plan;
}

}  // namespace client::host_layout
