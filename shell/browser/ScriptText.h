// Text that goes into page script or page HTML, made safe for the place it goes.
#pragma once

#include <string>

namespace client {

// A JSON string literal, quotes included: every text put into page script goes in this form.
std::string JsonStringLiteral(const std::string& text);
// "&", "<", ">" and '"' as entities ("&" first), and bytes that are no UTF-8 as U+FFFD.
std::string HtmlEscape(const std::string& text);

}  // namespace client
