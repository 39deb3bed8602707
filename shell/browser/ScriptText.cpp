#include "shell/browser/ScriptText.h"

#include <json/json.h>

#include "platform/win32/Utf8.h"

namespace client {

std::string JsonStringLiteral(const std::string& text) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, Json::Value(text));
}

std::string HtmlEscape(const std::string& text) {
  const std::string valid = Utf8::FromWide(Utf8::ToWide(text, Utf8::Malformed::MaximalSubpart));
  std::string out;
  out.reserve(valid.size());
  for (char c : valid) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c; break;
    }
  }
  return out;
}

}  // namespace client
