#include "classroom/UpdateCheckThread.h"

#include "classroom/NotBuiltYet.h"

DWORD UpdateCheckThreadProc(CMainWindow*) {
  LogNotBuiltYet(L"UpdateCheckThreadProc");
  return 0;
}
