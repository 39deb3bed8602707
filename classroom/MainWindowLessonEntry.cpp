// Lesson entry: the lesson handed over by the page becomes the classroom.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::InitClassroom(std::string) {
  LogNotBuiltYet(L"CMainWindow::InitClassroom");
}
