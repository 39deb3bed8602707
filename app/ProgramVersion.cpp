#include "app/ProgramVersion.h"

#include "veko/BuildConfig.h"

CString GetProgramVersion() {
  CString version;
  version.Format(L"%d.%d.%d.%d", VEKO_VERSION_MAJOR, VEKO_VERSION_MINOR, VEKO_VERSION_BUILD, VEKO_VERSION_PATCH);
  return version;
}
