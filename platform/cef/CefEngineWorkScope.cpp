/*
 * Counts nested scopes per thread, so leaving an inner one keeps the outer active.
 */
#include "platform/cef/CefEngineWorkScope.h"

namespace {
thread_local int t_depth = 0;
}

CefEngineWorkScope::CefEngineWorkScope() { ++t_depth; }

CefEngineWorkScope::~CefEngineWorkScope() { --t_depth; }

bool CefEngineWorkScope::Active() { return t_depth > 0; }
