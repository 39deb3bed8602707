// Text put into the HTML of a page the layer makes.
#pragma once

#include <string>

// "&", "<", ">" and '"' as entities ("&" first).
std::string CefEscapeHtml(const std::string& text);
