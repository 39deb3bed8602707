// The GLib source through which the main thread's message queue joins the default main context.
#pragma once

struct _GMainContext;
struct _GSource;
class ThreadQueue;

class MainLoopSource {
 public:
  // Attaches a source that reports the queue's readiness and timer deadlines; returns a reference.
  static _GSource* Attach(ThreadQueue* queue, _GMainContext* context);
};
