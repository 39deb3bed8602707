// The back office's version record, the reply of the update check:
//   {"code": "1", "items": {"name": "...", "url": "...", "version": "1033", "info": "a&&b", "forced": 0}}
// Read without throwing: a wrong type is a bad record, never an exception.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VersionRecord {
  std::wstring name;
  std::wstring url;          // an acceptable update URL (see IsAcceptableUpdateUrl)
  std::int64_t version = 0;  // 0 to 2^31 - 1
  std::wstring versionText;  // VersionText(version)
  std::wstring info;         // the notes, lines separated by "&&"
  int forced = 0;            // non-zero number or true; 0 for any other type
};

struct VersionReply {
  enum class Kind {
    Offer,     // "code" "1" with a valid record
    NoOffer,   // another "code": nothing newer
    Failed,    // empty, not JSON, no "code", or "code" "1" without a valid record
  };
  Kind kind = Kind::Failed;
  VersionRecord record;  // for Offer
};

VersionReply ParseVersionRecord(std::string_view reply);

// The check's URL: base + "/api/student/updateInfoForJson?plat_type=2&sys_type=2&app_id=up" for the
// student (role 3), sys_type=1 for the other roles.
std::string VersionRecordUrl(const std::wstring& base, int role);

// Asks the back office (a blocking POST with an empty body, bounded in time) and logs the reply, at
// most its first 2 KiB; the reply's bytes, empty when the request failed.
std::string FetchVersionReply(const std::wstring& base, int role, const wchar_t* who);

constexpr long kVersionCheckTimeoutSeconds = 15;
