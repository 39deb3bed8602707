// The body of a classroom handler whose behaviour comes with another part of the client: it writes
// the handler's name to the log, once per handler, so that a route shows where it leads without a
// timer flooding the log.
#pragma once

void LogNotBuiltYet(const wchar_t* handlerName);
