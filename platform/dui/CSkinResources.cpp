/*
 * Keeps the process-wide instance handle, resource folder and single open archive, and turns names
 * from skins into file bytes. LoadResourceData normalizes a name, asks the archive first and then
 * reads from the resource folder. The folder has to be set before a relative archive name is
 * opened or a resource loaded, because both are resolved against its value at the time of the
 * call.
 */
#include "platform/dui/CSkinResources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/dui/CSkinArchive.h"
#include "platform/win32/ProgramPath.h"
#include "platform/win32/synchapi.h"

namespace {

HINSTANCE g_instance = nullptr;
CDuiString g_resourcePath;
CDuiString g_resourceZip;
CSkinArchive& Archive() {
  static CSkinArchive archive;
  return archive;
}

std::string ToPath(const CDuiString& name) {
  std::string path = name.ToUtf8();
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The name's '.' and '..' steps resolved without touching the disk; empty when it climbs above its
// start or names nothing.
std::string Normalized(const std::string& path) {
  // Empty parts and '.' are skipped and '..' removes the part before it: "a/./b//../c" becomes
  // "a/c", while "../x" gives an empty string. A leading '/' also disappears, so callers must look
  // for it in the raw name.
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= path.size()) {
    // The last part has no '/' after it; find then returns npos, which min turns into the path's
    // length, and the next start lies beyond the end and stops the loop.
    const size_t end = std::min(path.find('/', at), path.size());
    const std::string part = path.substr(at, end - at);
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

void LogRefusedName(const std::string& name) {
  OutputDebugStringA(("skin resource refused, outside the skin folder: " + name + "\n").c_str());
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

void CSkinResources::SetInstance(HINSTANCE hInst) { g_instance = hInst; }
HINSTANCE CSkinResources::GetInstance() { return g_instance; }

CDuiString CSkinResources::GetInstancePath() {
  return CDuiString::FromUtf8(ProgramPath::ProgramFolder().c_str());
}

void CSkinResources::SetResourcePath(LPCTSTR pStrPath) {
  std::string path = ToPath(pStrPath ? pStrPath : L"");
  // The trailing '/' lets file names be appended directly. An empty path stays empty instead of
  // becoming the root.
  if (!path.empty() && path.back() != '/') path += '/';
  g_resourcePath = CDuiString::FromUtf8(path.c_str());
}

CDuiString CSkinResources::GetResourcePath() { return g_resourcePath; }

bool CSkinResources::SetResourceZip(LPCTSTR pStrZip) {
  std::string path = ToPath(pStrZip ? pStrZip : L"");
  if (path.empty()) return false;
  if (path[0] != '/') path = ToPath(g_resourcePath) + path;
  // Asking again for the archive already open keeps it as it is, without reading its directory a
  // second time.
  if (Archive().IsOpen() && Archive().GetPath() == path) return true;
  if (!Archive().Open(path)) {
    // Open has already closed the previous archive, so its name must not remain either.
    g_resourceZip.Empty();
    return false;
  }
  g_resourceZip = CDuiString::FromUtf8(path.c_str());
  return true;
}

CDuiString CSkinResources::GetResourceZip() { return g_resourceZip; }

void CSkinResources::CloseResourceZip() {
  Archive().Close();
  g_resourceZip.Empty();
}

CDuiString CSkinResources::GetZipResourceFileName(UINT id) {
  CDuiString name;
  name.Format(L"ZIPRES-%u.zip", id);
  return GetInstancePath() + name;
}

bool CSkinResources::LoadResourceData(LPCTSTR pStrName, std::vector<unsigned char>& out) {
  out.clear();
  if (!pStrName || !*pStrName) return false;
  const std::string raw = ToPath(pStrName);
  // Names come from skin files: whatever they hold, they resolve inside the skin folder or archive.
  std::string name = Normalized(raw);
  if (raw[0] == '/') {
    const std::string folder = Normalized(ToPath(g_resourcePath));
    // Both sides have lost their leading '/'. The added '/' makes the match end at a folder
    // boundary: with the folder "/skins/a/", "/skins/a/x.png" is reduced to "x.png", but
    // "/skins/ab/x.png" is refused.
    if (folder.empty() || name.rfind(folder + "/", 0) != 0) {
      LogRefusedName(raw);
      return false;
    }
    name.erase(0, folder.size() + 1);
  }
  if (name.empty()) {
    LogRefusedName(raw);
    return false;
  }
  // When the archive cannot deliver the entry, the same name is tried on disk.
  if (Archive().IsOpen() && Archive().Read(name, out)) return true;
  return ReadFile(ToPath(g_resourcePath) + name, out);
}

