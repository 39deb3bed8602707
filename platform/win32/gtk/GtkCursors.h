// Pointer shapes for the GTK backend: the system cursors of LoadCursorW by their GDK names, the
// program's own cursor resources (res/cursor_<n>.cur) as pictures with their hot spots, and the
// sizing edges of WM_NCHITTEST. Cursors made from pictures are kept for the process.
#pragma once

#include "platform/win32/winuser.h"

typedef struct _GdkCursor GdkCursor;
typedef struct _GdkDisplay GdkDisplay;

// A new reference the caller releases; for hit HTCLIENT the cursor of resourceId (0: the default).
GdkCursor* NewGtkCursor(GdkDisplay* display, LRESULT hit, int resourceId);
