/*
 * Never calls Visit: the posted empty closure only carries the visitor's reference to the UI
 * thread.
 */
#include "platform/cef/CefWebPlugin.h"

#include "platform/cef/CefTask.h"

void CefVisitWebPluginInfo(CefRefPtr<CefWebPluginInfoVisitor> visitor) {
  if (visitor) CefPostTask(TID_UI, CefCreateClosureTask([visitor] {}));
}
