// Where skin files come from (process-wide): the program folder, the resource folder and the open
// skin archive. Names use '\' or '/'; no file name on disk contains a backslash.
#pragma once

#include <vector>

#include "platform/dui/CDuiString.h"
#include "platform/win32/wintypes.h"

class CSkinResources {
 public:
  static void SetInstance(HINSTANCE hInst);
  static HINSTANCE GetInstance();
  static CDuiString GetInstancePath();  // the program folder, with a trailing '/'
  static void SetResourcePath(LPCTSTR pStrPath);
  static CDuiString GetResourcePath();
  static bool SetResourceZip(LPCTSTR pStrZip);  // relative names are taken from the resource path
  static CDuiString GetResourceZip();
  static void CloseResourceZip();
  static CDuiString GetZipResourceFileName(UINT id);
  // From the archive, else from the resource path. A name resolves inside them only: an absolute
  // name must lie under the resource path, and '..' never climbs out (refused, logged).
  static bool LoadResourceData(LPCTSTR pStrName, std::vector<unsigned char>& out);
};
