#include "platform/cef/CefPaths.h"

#include <glib.h>

std::string CefUserDocumentsFolder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  if (!folder || !*folder) folder = g_get_home_dir();
  if (!folder || !*folder) return std::string();
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string CefFilePathToUrl(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) return std::string();
  std::string url = uri;
  g_free(uri);
  return url;
}
