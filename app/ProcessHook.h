// The process-creation hook: a start whose command line contains "echo NOT SANDBOXED" (a probe run
// by the browser engine's components) reports success and starts nothing; every other start passes.
#pragma once

// Installs the hook for every thread of the process, through the layer's process-creation filter.
void InstallCreateProcessHook();
// Removes it again, when it is still the installed filter.
void RemoveCreateProcessHook();

// The hook's predicate: true swallows the start. A null command line passes.
bool CreateProcessHook(const wchar_t* commandLine);
