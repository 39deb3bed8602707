// Client versions as the update check, the update dialog and the updater compare them: four
// decimal numbers of at most nine digits, "A.B.C.D", compared number by number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using VersionNumbers = std::array<std::uint32_t, 4>;

// Only ^[0-9]{1,9}(\.[0-9]{1,9}){3}$; nullopt for anything else (signs, spaces, "..", "/", ",").
std::optional<VersionNumbers> ParseVersionText(std::string_view text);
std::optional<VersionNumbers> ParseVersionText(std::wstring_view text);

// <0, 0, >0 as a is older, equal, newer than b; nullopt when either is no version text.
std::optional<int> CompareVersions(std::string_view a, std::string_view b);
std::optional<int> CompareVersions(std::wstring_view a, std::wstring_view b);

// True when version is a version text above the running program's own (GetProgramVersion).
bool IsNewerThanProgram(std::wstring_view version);

// The back office's version number as text: v / 1000, (v mod 1000) / 100, (v mod 100) / 10, v mod 10
// (1033 → "1.0.3.3", 20000 → "20.0.0.0"). v is 0 to 2^31 - 1.
std::wstring VersionText(std::int64_t v);

// A download URL the client hands to the updater: http or https with a host, no comma (the comma
// ends the URL on the updater's command line), no white space, quotes or control characters;
// plain http only to a loopback host.
bool IsAcceptableUpdateUrl(std::string_view url);
bool IsAcceptableUpdateUrl(std::wstring_view url);
