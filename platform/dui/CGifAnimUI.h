// An animated picture (GIF) for spinners: its frames advance on a control timer.
#pragma once

#include <vector>

#include "platform/dui/CControlUI.h"
#include "platform/dui/TImageInfo.h"

class CGifAnimUI : public CControlUI {
 public:
  CGifAnimUI() = default;
  ~CGifAnimUI() override;

  LPCTSTR GetClass() const override { return L"GifAnimUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  void DoInit() override;
  void SetVisible(bool bVisible = true) override;
  void SetBkImage(LPCTSTR pStrImage);

  void PlayGif();
  void PauseGif();
  void StopGif();
  bool IsPlaying() const { return m_bPlaying; }
  int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
  int GetCurrentFrame() const { return m_nFrame; }

  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkImage(cairo_t* cr) override;

  static constexpr UINT kFrameTimerId = 100;

 private:
  struct Frame {
    TImageInfo* image = nullptr;
    UINT delayMs = 100;
  };
  void LoadFrames();
  void FreeFrames();
  void ScheduleNext();

  std::vector<Frame> m_frames;
  int m_nFrame = 0;
  bool m_bLoaded = false;
  bool m_bPlaying = false;
  bool m_bAutoPlay = true;
  bool m_bAutoSize = false;
};
