/*
 * Turns a WM_NCHITTEST result and a cursor id into a GDK cursor. An id below the system range is
 * first looked up among the program's cursor files while the pointer is over the client area;
 * whatever that does not settle is mapped to a cursor name. Loaded pictures stay in a process-wide
 * map, so a file is read at most once per id.
 */
#include "platform/win32/gtk/GtkCursors.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <map>

#include "platform/win32/Resources.h"

namespace {

constexpr int kFirstSystemCursor = 32512;

// The hit decides before the id: HTLEFT with 32513 gives "ew-resize", not "text".
const char* SystemCursorName(LRESULT hit, int cursorId) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return "ew-resize";
    case HTTOP:
    case HTBOTTOM: return "ns-resize";
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return "nwse-resize";
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return "nesw-resize";
    default: break;
  }
  switch (cursorId) {
    case 32513: return "text";
    case 32514: return "wait";
    case 32515: return "crosshair";
    case 32642: return "nwse-resize";
    case 32643: return "nesw-resize";
    case 32644: return "ew-resize";
    case 32645: return "ns-resize";
    case 32646: return "move";
    case 32648: return "not-allowed";
    case 32649: return "pointer";
    default: return "default";
  }
}

// A picture without the option gets 0, which puts the hot spot at its top left corner.
int HotSpot(GdkPixbuf* pixbuf, const char* key) {
  const char* value = gdk_pixbuf_get_option(pixbuf, key);
  return value ? std::atoi(value) : 0;
}

// The program's cursor resource, or null when it is missing or unreadable (the caller falls back).
GdkCursor* ResourceCursor(GdkDisplay* display, int id) {
  static std::map<int, GdkCursor*> made;  // GTK thread only
  if (auto it = made.find(id); it != made.end()) return it->second ? GDK_CURSOR(g_object_ref(it->second)) : nullptr;
  GdkCursor* cursor = nullptr;
  const std::string path = ResourceFilePath(L"CURSOR", static_cast<unsigned>(id));
  if (GdkPixbuf* pixbuf = path.empty() ? nullptr : gdk_pixbuf_new_from_file(path.c_str(), nullptr)) {
    cursor = gdk_cursor_new_from_pixbuf(display, pixbuf, HotSpot(pixbuf, "x_hot"), HotSpot(pixbuf, "y_hot"));
    g_object_unref(pixbuf);
  }
  // A failure is stored too, as null, so a missing file is not looked for on each pointer move.
  // The map keeps its own reference and each caller gets another.
  made[id] = cursor;
  return cursor ? GDK_CURSOR(g_object_ref(cursor)) : nullptr;
}

}  // namespace

GdkCursor* NewGtkCursor(GdkDisplay* display, LRESULT hit, int resourceId) {
  if (hit == HTCLIENT && resourceId > 0 && resourceId < kFirstSystemCursor)
    if (GdkCursor* own = ResourceCursor(display, resourceId)) return own;
  return gdk_cursor_new_from_name(display, SystemCursorName(hit, resourceId));
}
