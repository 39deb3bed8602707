// The dump of a crash: signal, fault address, registers, the crashing thread's backtrace and the
// memory map, as text. Everything here runs inside a signal handler and uses async-signal-safe calls only.
#pragma once

#include <cstddef>

#include "platform/win32/ExceptionFilter.h"

class CrashDumpWriter {
 public:
  // backtrace() loads its unwinder on first use; doing that here keeps the handler free of allocation.
  static void Prepare();

  // Creates path (replacing an old file) and writes the dump; false when nothing could be written.
  static bool Write(const char* path, const EXCEPTION_POINTERS* pointers, const char* version);

  // folder + "DumpFile_<version>_<address>_<tick>.dmp", the tick as a signed decimal;
  // false when it does not fit into size bytes.
  static bool FormatDumpPath(char* out, std::size_t size, const char* folder, const char* version,
                             const char* address, DWORD tick);
};
