#include "platform/dui/CSkinResources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/dui/CSkinArchive.h"
#include "platform/win32/ProgramPath.h"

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
  if (!path.empty() && path.back() != '/') path += '/';
  g_resourcePath = CDuiString::FromUtf8(path.c_str());
}

CDuiString CSkinResources::GetResourcePath() { return g_resourcePath; }

bool CSkinResources::SetResourceZip(LPCTSTR pStrZip) {
  std::string path = ToPath(pStrZip ? pStrZip : L"");
  if (path.empty()) return false;
  if (path[0] != '/') path = ToPath(g_resourcePath) + path;
  if (Archive().IsOpen() && Archive().GetPath() == path) return true;
  if (!Archive().Open(path)) {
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
  if (!pStrName || !*pStrName) return false;
  const std::string name = ToPath(pStrName);
  if (name[0] == '/') return ReadFile(name, out);
  if (Archive().IsOpen() && Archive().Read(name, out)) return true;
  return ReadFile(ToPath(g_resourcePath) + name, out);
}

