// Localised strings and resources of the engine; no bundle is used here.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"

class CefResourceBundleHandler : public virtual CefBaseRefCounted {};
