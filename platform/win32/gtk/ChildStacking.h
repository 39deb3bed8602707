// Child windows drawn in their stacking order. GtkFixed draws its children in the order they were
// put in, whatever their GDK windows' stacking (which decides where input goes); a client area
// draws them itself instead, bottom first, so what the user sees is what takes the clicks and
// SetWindowPos(HWND_TOP / HWND_BOTTOM / a sibling) between child windows shows on screen.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

namespace ChildStacking {

// Draws the children of the client area `surface` (a GtkFixed with a window of its own) onto cr:
// first those without a window of their own, in list order, then the windowed ones from the
// bottom of the stacking order up.
void DrawChildren(GtkWidget* surface, cairo_t* cr);

}  // namespace ChildStacking
