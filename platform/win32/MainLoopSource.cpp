#include "platform/win32/MainLoopSource.h"

#include "platform/win32/ThreadQueue.h"

#include <glib.h>

namespace {

struct QueueSource {
  GSource base;
  ThreadQueue* queue;
};

gboolean Prepare(GSource* source, gint* timeout) {
  int ms = -1;
  const bool ready = reinterpret_cast<QueueSource*>(source)->queue->LoopPrepare(&ms);
  *timeout = ms;
  return ready;
}

gboolean Check(GSource* source) { return reinterpret_cast<QueueSource*>(source)->queue->LoopCheck(); }

gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
  reinterpret_cast<QueueSource*>(source)->queue->LoopDispatch();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs g_funcs = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};

}  // namespace

GSource* MainLoopSource::Attach(ThreadQueue* queue, GMainContext* context) {
  GSource* source = g_source_new(&g_funcs, sizeof(QueueSource));
  reinterpret_cast<QueueSource*>(source)->queue = queue;
  g_source_set_name(source, "veko-message-queue");
  // Window procedures may run nested loops (modal dialogs) from inside a dispatch.
  g_source_set_can_recurse(source, TRUE);
  g_source_attach(source, context);
  return source;
}
