// The generated camera: moving colour bars and a bouncing block, with the endpoint's identifier,
// the wall clock and the frame number drawn in, at the asked size and rate.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/av/FrameSource.h"
#include "platform/av/PacedThread.h"

typedef struct _cairo_surface cairo_surface_t;

namespace av::detail {

class TestPatternSource final : public FrameSource {
 public:
  TestPatternSource() = default;
  ~TestPatternSource() override;
  bool Start(const CaptureRequest& request, Sink sink) override;
  void Stop() override;


 private:
  // Draws frame `index` into `bgr` (width x height x 3 bytes).
  void Render(std::uint64_t index, std::uint8_t* bgr);
  void Release();

  CaptureRequest request_;
  Sink sink_;
  cairo_surface_t* surface_ = nullptr;
  std::vector<std::uint8_t> bgr_;
  std::uint64_t index_ = 0;
  PacedThread thread_;
};

}  // namespace av::detail
