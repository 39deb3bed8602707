// The daily log: one UTF-8 text file per process start and day,
// <program folder>log/<%Y%m%d>/1_LogFile<%Y%m%d><start %H%M%S>.txt, written line by line from any thread.
#pragma once

#include <chrono>
#include <string>

// Writes "[%Y-%m-%d %H:%M:%S:mmm]\t" and the text; flag 1 ends the line with CR LF, any other flag
// writes no line end (so several calls can build one line). 1 when written, 0 when the line was lost.
// The day folder is created when missing; each line is one append to the file, so lines of other
// threads and processes never cut into it.
int WriteLog(const wchar_t* text, int flag);

// dayFolder + "/1_LogFile" + today's %Y%m%d + the start stamp + ".txt". The start stamp is the local
// %H%M%S of the first call in the process and never changes afterwards.
void MakeLogFileName(std::wstring& path, const std::wstring& dayFolder);

// Tests replace the clock (null restores the system clock) and forget the start stamp.
using LogClock = std::chrono::system_clock::time_point (*)();
void SetLogClockForTesting(LogClock clock);
void ResetLogStartStampForTesting();
