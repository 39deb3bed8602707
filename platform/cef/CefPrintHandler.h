// Printing callbacks; no printing exists here, the interface only carries the type.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"

class CefPrintHandler : public virtual CefBaseRefCounted {};
