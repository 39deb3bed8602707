// Web-process callbacks; their side runs in the web-process extension.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"

class CefRenderProcessHandler : public virtual CefBaseRefCounted {};
