// The class-time texts of the classroom window's clock label.
#pragma once

#include <string>

// The countdown text for secondsToStart seconds before the lesson (negative once it has begun) of a
// lesson courseLength seconds long: "已过期" past its end, "已上课…" while it runs, "距离开课…" before.
std::wstring FormatClassTime(int secondsToStart, int courseLength);

// The class clock: "已上课%d分钟" for the whole minutes of classSeconds.
std::wstring FormatClassMinutes(int classSeconds);
