/*
 * Turns a Presence into its one-line text and back. Format writes only views that are both running
 * and valid, while Parse checks every number again because the text comes from another member.
 */
#include "platform/av/PresenceMessage.h"

#include <cstdio>
#include <cstring>

namespace av::detail {

bool ViewSpec::Valid() const {
  return width > 0 && height > 0 && width <= Presence::kMaxSide && height <= Presence::kMaxSide && fps > 0 &&
         fps <= Presence::kMaxFps;
}

std::string Presence::Format() const {
  // The longest text is 59 characters: 11 for the flags and 16 for each of three views such as "
  // v1=8192x8192@30".
  char text[160];
  int n = std::snprintf(text, sizeof text, "S %d %d %d %d %d", video[1] ? 1 : 0, video[2] ? 1 : 0, video[3] ? 1 : 0,
                        hello ? 1 : 0, audio ? 1 : 0);
  for (int src = 1; src <= 3; ++src)
    if (video[src] && views[src].Valid())
      n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), " v%d=%dx%d@%d", src, views[src].width,
                         views[src].height, views[src].fps);
  return std::string(text, static_cast<std::size_t>(n));
}

std::optional<Presence> Presence::Parse(const std::uint8_t* data, std::size_t size) {
  if (!data || size < 2 || size > 159 || data[0] != 'S') return std::nullopt;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return std::nullopt;
  int c = 0, s = 0, m = 0, hello = 0, audio = 0, used = 0;
  // The fifth number is optional: without it used keeps the position after the fourth. "S 1 0 0 1
  // 1 v1=640x480@15" gives five fields and used 11, where the views begin.
  const int fields = std::sscanf(text.c_str(), "S %d %d %d %d%n %d%n", &c, &s, &m, &hello, &used, &audio, &used);
  if (fields < 4) return std::nullopt;
  Presence p;
  p.video = {false, c != 0, s != 0, m != 0};
  p.hello = hello != 0;
  p.audio = fields >= 5 && audio != 0;
  const char* rest = text.c_str() + used;
  int src = 0, w = 0, h = 0, fps = 0, n = 0;
  while (std::sscanf(rest, " v%d=%dx%d@%d%n", &src, &w, &h, &fps, &n) == 4) {
    const ViewSpec view{w, h, fps};
    // An invalid view is skipped but reading goes on; a repeated source type keeps the last valid
    // one.
    if (src >= 1 && src <= 3 && view.Valid()) p.views[src] = view;
    rest += n;
  }
  return p;
}

}  // namespace av::detail
