#include "shell/browser/ScriptText.h"

#include <json/json.h>

#include "platform/cef/CefHtmlEscape.h"
#include "platform/win32/Utf8.h"

namespace client {

std::string JsonStringLiteral(const std::string& text) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, Json::Value(text));
}

std::string HtmlEscape(const std::string& text) {
  return CefEscapeHtml(Utf8::FromWide(Utf8::ToWide(text, Utf8::Malformed::MaximalSubpart)));
}

}  // namespace client
