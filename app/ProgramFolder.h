// The program folder: every data file of the client (config/, log/, res/, skin/, web/, emoji/) hangs off it.
// Both spellings end with '/' on Linux; VEKO_PROGRAM_FOLDER overrides the folder (see GetModuleFileNameW).
#pragma once

#include <string>

#include "platform/win32/CString.h"

// The folder of the running program, ending with its separator; empty when the module path holds no
// separator, or only one at its very start.
CString GetProgramFolder();

// GetProgramFolder() + "res/"; empty when the program folder is.
CString GetResFolder();

// The same folder from GetDirectoryPart of the program path; computed once, at the first call.
std::wstring GetExeDirectory();
