// Page text as a JavaScript string literal, so text from other members reaches the page as data and
// never as script: a JSON string with U+2028, U+2029 and '<' escaped as well (valid in every
// JavaScript engine, and no "</script>" can close a script element it is pasted into).
#pragma once

#include <string>
#include <string_view>

// The literal with its double quotes. Malformed UTF-8 becomes U+FFFD.
std::string JsStringLiteral(std::string_view utf8);

// "window.callFromNative(<literal>);"
std::string CallFromNativeScript(std::string_view utf8);
