#include "classroom/JsStringLiteral.h"

#include <cstdio>

#include "platform/win32/Utf8.h"

std::string JsStringLiteral(std::string_view utf8) {
  const std::wstring text = Utf8::ToWide(utf8);
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  auto escape = [&out](unsigned code) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
  };
  for (wchar_t c : text) {
    const auto code = static_cast<unsigned>(c);
    switch (code) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '<':
      case 0x2028:
      case 0x2029:
        escape(code);
        break;
      default:
        if (code < 0x20 || code == 0x7f) {
          escape(code);
        } else {
          Utf8::AppendUtf8(std::wstring_view(&c, 1), out);
        }
    }
  }
  out += '"';
  return out;
}

std::string CallFromNativeScript(std::string_view utf8) {
  return "window.callFromNative(" + JsStringLiteral(utf8) + ");";
}
