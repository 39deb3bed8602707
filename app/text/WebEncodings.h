// URL escaping of local paths and Base64 decoding of the page's lesson data.
#pragma once

#include <string>

// Bytes of 0x80 and above become "%XX" (upper-case hex), a space "%20"; every other byte stays.
std::string UrlEncode(const std::string& text);

// Standard Base64; CR and LF between groups of four are skipped; a short last group is read as if
// padded. count (may be null) is increased by one for every byte produced.
std::string Base64Decode(const char* data, int length, int* count);
