// The application object of the web process, made by the program that the extension is built
// for (the client's renderer side). Called once, when WebKit loads the extension.
#pragma once

#include "platform/cef/CefApp.h"

CefRefPtr<CefApp> CefCreateRendererApplication();
