/*
 * Asks for the version record and judges the answer in two separate steps. FetchVersionReply posts
 * the request, logs a shortened copy and returns the full bytes; ParseVersionRecord turns such
 * bytes into a VersionReply. Its result starts as Failed and changes only after the checks pass,
 * so an early return reports a failure.
 */
#include "app/VersionRecord.h"

#include <json/json.h>

#include <memory>

#include "app/Log.h"
#include "app/UpdateVersion.h"
#include "app/net/HttpClient.h"
#include "app/text/TextConversions.h"

namespace {

constexpr std::size_t kLoggedReplyBytes = 2048;

// A string member, or def when missing; false for another type.
bool ReadString(const Json::Value& object, const char* key, std::string& out) {
  // Through a const reference JsonCpp returns a null value for a missing key instead of inserting
  // one. An explicit null therefore also counts as missing and leaves out unchanged.
  const Json::Value& value = object[key];
  if (value.isNull()) return true;
  if (!value.isString()) return false;
  out = value.asString();
  return true;
}

bool ParseVersionNumber(const std::string& text, std::int64_t& out) {
  // Ten digits cannot overflow 64 bits, so the range check can wait until after the loop:
  // "2147483647" passes and "2147483648" does not.
  if (text.empty() || text.size() > 10) return false;
  std::int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 0x7FFFFFFF) return false;
  out = v;
  return true;
}

int ReadForced(const Json::Value& value) {
  if (value.isBool()) return value.asBool() ? 1 : 0;
  if (value.isIntegral()) return value.asLargestInt() != 0 ? 1 : 0;
  if (value.isDouble()) return value.asDouble() != 0 ? 1 : 0;
  return 0;
}

// At most maxBytes, never cut inside a UTF-8 sequence.
std::string CutForLog(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte left out. While it is a continuation byte, the cut would split a
  // character, so end moves back to that character's lead byte, which is dropped too.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

VersionReply ParseVersionRecord(std::string_view reply) {
  VersionReply result;
  if (reply.empty()) return result;
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // The object check must come before the lookup by key, which JsonCpp does not allow on an array.
  if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors) || !root.isObject()) return result;
  const Json::Value& code = root["code"];
  // A numeric 1 is not accepted as "1"; it ends as Failed, not NoOffer.
  if (!code.isString()) return result;
  if (code.asString() != "1") {
    result.kind = VersionReply::Kind::NoOffer;
    return result;
  }
  const Json::Value& items = root["items"];
  if (!items.isObject()) return result;
  std::string name, url, version, info;
  // Missing members pass here as empty strings. An empty version or url is then refused below,
  // while name and info may stay empty.
  if (!ReadString(items, "name", name) || !ReadString(items, "url", url) || !ReadString(items, "version", version) ||
      !ReadString(items, "info", info))
    return result;
  VersionRecord& record = result.record;
  // A valid version is stored even if the URL is then refused, so the record means something only
  // with Kind::Offer.
  if (!ParseVersionNumber(version, record.version) || !IsAcceptableUpdateUrl(url)) return result;
  record.name = WidenString(name);
  record.url = WidenString(url);
  record.info = WidenString(info);
  record.versionText = VersionText(record.version);
  record.forced = ReadForced(items["forced"]);
  result.kind = VersionReply::Kind::Offer;
  return result;
}

std::string VersionRecordUrl(const std::wstring& base, int role) {
  return NarrowString(base) + (role == 3 ? "/api/student/updateInfoForJson?plat_type=2&sys_type=2&app_id=up"
                                         : "/api/student/updateInfoForJson?plat_type=2&sys_type=1&app_id=up");
}

std::string FetchVersionReply(const std::wstring& base, int role, const wchar_t* who) {
  const std::string reply = CHttpClient::PostForm(VersionRecordUrl(base, role), "", kVersionCheckTimeoutSeconds);
  const std::wstring line = std::wstring(who) + L" reply: " + WidenString(CutForLog(reply, kLoggedReplyBytes));
  WriteLog(line.c_str(), 1);
  return reply;
}
