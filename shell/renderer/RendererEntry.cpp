// The client's application object for the web-process extension.
#include "platform/cef/extension/RendererApplication.h"
#include "shell/renderer/ClientAppRenderer.h"

CefRefPtr<CefApp> CefCreateRendererApplication() { return new client::ClientAppRenderer(); }
