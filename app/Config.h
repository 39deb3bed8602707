// Reading of config\config.ini, section "Config", into the server settings of Globals.h.
#pragma once

#include <string>

// Reads <program folder>config\config.ini; called once by the main window's InitWindow, before any
// worker thread starts. The file is never written.
void ReadConfigIni();

// The same from a given file; a missing file or key gives the key's default.
void ReadConfigFile(const std::wstring& iniPath);
