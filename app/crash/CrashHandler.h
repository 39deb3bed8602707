// The client's crash filter: on a fatal signal it writes a dump file under the program folder's
// log/ and, unless the classroom is shutting down, starts CrashReporter with the dump's full path.
#pragma once

#include "platform/win32/ExceptionFilter.h"

// Prepares what the filter needs (dump folder, reporter path, version, backtrace), starts the
// public-address lookup and installs CrashFilter for the process.
void InstallCrashFilter();

// Writes "DumpFile_<version>_<public address>_<tick>.dmp" and starts the reporter; answers 1.
LONG CrashFilter(EXCEPTION_POINTERS* pointers);
