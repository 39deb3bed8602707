// A member's presence in a broker room, the "S" message on its member topic:
//   "S <camera> <screen> <media> <hello> <audio>[ v<src>=<width>x<height>@<fps>]..."
// video running (0/1 each), hello asks the others for theirs, audio is the audio-send authority,
// and each running view announces the size and rate of its frames (frames that differ are
// refused before they are decoded).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace av::detail {

struct ViewSpec {
  int width = 0;
  int height = 0;
  int fps = 0;
  bool Valid() const;
  bool operator==(const ViewSpec&) const = default;
};

struct Presence {
  static constexpr int kMaxSide = 8192;
  static constexpr int kMaxFps = 30;

  std::array<bool, 4> video{};  // by source type 1..3
  bool hello = false;
  bool audio = false;
  std::array<ViewSpec, 4> views{};  // by source type; invalid: none announced

  std::string Format() const;
  // Empty for anything that is not a presence message; a view outside the bounds is left out.
  static std::optional<Presence> Parse(const std::uint8_t* data, std::size_t size);
};

}  // namespace av::detail
