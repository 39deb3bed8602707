// File locations as the engine's platform names them.
#pragma once

#include <string>

// The user's documents folder (XDG "DOCUMENTS", else the home folder), without a trailing '/';
// empty when neither is known.
std::string CefUserDocumentsFolder();
// A file URL for an absolute path: every byte outside the unreserved set is percent-encoded
// (spaces, '#', '%', '?', non-ASCII); empty for a relative path.
std::string CefFilePathToUrl(const std::string& path);
