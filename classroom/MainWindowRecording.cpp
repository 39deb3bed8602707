// Local recording through the recording plug-in.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::StartRecording() {
  LogNotBuiltYet(L"CMainWindow::StartRecording");
}

void CMainWindow::StopRecording() {
  LogNotBuiltYet(L"CMainWindow::StopRecording");
}
