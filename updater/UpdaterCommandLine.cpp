/*
 * Turns the command line text into an UpdateRequest, which is returned only after both the version
 * and the URL have passed their checks.
 */
#include "updater/UpdaterCommandLine.h"

#include "app/UpdateVersion.h"

namespace {

std::optional<UpdateRequest> Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

std::optional<UpdateRequest> ParseUpdaterCommandLine(std::string_view text, std::string* why) {
  if (text.empty()) return Refuse(why, "empty command line");
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return Refuse(why, "no comma: no download URL");
  UpdateRequest request;
  request.url = std::string(text.substr(0, comma));
  request.version = std::string(text.substr(comma + 1));
  if (!ParseVersionText(request.version)) return Refuse(why, "the version is not four numbers");
  if (!IsAcceptableUpdateUrl(request.url)) return Refuse(why, "the URL is not https (or http to loopback)");
  // The suffix goes before the query or fragment: "p.tar.xz?k=1" gives "p.tar.xz.sig?k=1".
  const std::size_t tail = request.url.find_first_of("?#");
  if (tail == std::string::npos) {
    request.signatureUrl = request.url + ".sig";
  } else {
    request.signatureUrl = request.url.substr(0, tail) + ".sig" + request.url.substr(tail);
  }
  return request;
}

std::string UrlForLog(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }
