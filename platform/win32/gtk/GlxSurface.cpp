/*
 * Creates an X window inside a window's client surface, with a GLX context to render into it, and
 * wraps both as a GlSurface. CreateGlxSurface picks a framebuffer configuration first, since the
 * visual, colormap, window and context must all agree with it. It returns null when a step fails,
 * and otherwise hands the X resources to the GlxSurface, which frees them.
 */
#include "platform/win32/gtk/GlxSurface.h"

#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/winuser.h"

namespace {

#ifndef GLX_CONTEXT_PROFILE_MASK_ARB
#define GLX_CONTEXT_PROFILE_MASK_ARB 0x9126
#endif
#ifndef GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB
#define GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB 0x00000002
#endif
#ifndef GLX_CONTEXT_MAJOR_VERSION_ARB
#define GLX_CONTEXT_MAJOR_VERSION_ARB 0x2091
#define GLX_CONTEXT_MINOR_VERSION_ARB 0x2092
#endif

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

// Owns the window, colormap and context, but not the display connection, which is GDK's and must
// outlive this object.
class GlxSurface : public GlSurface {
 public:
  GlxSurface(Display* display, Window window, Colormap colormap, GLXContext context)
      : display_(display), window_(window), colormap_(colormap), context_(context) {}
  ~GlxSurface() override {
    // GLX puts off destroying a context while it is current, so it is released first if this
    // thread has it.
    if (glXGetCurrentContext() == context_) glXMakeContextCurrent(display_, None, None, nullptr);
    glXDestroyContext(display_, context_);
    XDestroyWindow(display_, window_);
    XFreeColormap(display_, colormap_);
    XFlush(display_);
  }
  bool MakeCurrent() override { return glXMakeContextCurrent(display_, window_, window_, context_) == True; }
  void ReleaseCurrent() override { glXMakeContextCurrent(display_, None, None, nullptr); }
  void SwapBuffers() override { glXSwapBuffers(display_, window_); }
  void Resize(int width, int height) override {
    // X refuses a window with a zero side, so a collapsed client area keeps one pixel.
    XResizeWindow(display_, window_, static_cast<unsigned>(std::max(1, width)), static_cast<unsigned>(std::max(1, height)));
  }

 private:
  Display* display_;
  Window window_;
  Colormap colormap_;
  GLXContext context_;
};

}  // namespace

std::unique_ptr<GlSurface> CreateGlxSurface(HWND hwnd) {
  GtkDisplay* gtkDisplay = GtkDisplay::Get();
  GtkWidget* surface = gtkDisplay ? gtkDisplay->ClientWidget(hwnd) : nullptr;
  if (!surface) return nullptr;
  // Before it is realized the widget has no GdkWindow to serve as parent.
  gtk_widget_realize(surface);
  GdkWindow* parent = gtk_widget_get_window(surface);
  // A GdkWindow may exist only inside GDK; the X child needs a parent with an X window of its own.
  if (!parent || !GDK_IS_X11_WINDOW(parent) || !gdk_window_ensure_native(parent)) return nullptr;
  Display* display = GDK_WINDOW_XDISPLAY(parent);
  const int screen = DefaultScreen(display);
  const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                            GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                            GLX_DEPTH_SIZE, 16, None};
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
  if (!configs || count == 0) return nullptr;
  // The array is only a list of handles, so the chosen one stays valid after XFree.
  GLXFBConfig config = configs[0];
  XFree(configs);
  XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
  if (!visual) return nullptr;
  RECT client{};
  GetClientRect(hwnd, &client);
  // The chosen visual may differ from the parent's, and a window's colormap must match its own
  // visual.
  Colormap colormap = XCreateColormap(display, gdk_x11_window_get_xid(parent), visual->visual, AllocNone);
  XSetWindowAttributes set{};
  set.colormap = colormap;
  // Set explicitly because the default border is copied from the parent, which X rejects with
  // BadMatch when the depths differ.
  set.border_pixel = 0;
  set.event_mask = 0;  // the events belong to the surface below
  Window window = XCreateWindow(display, gdk_x11_window_get_xid(parent), 0, 0,
                                static_cast<unsigned>(std::max<LONG>(1, client.right)),
                                static_cast<unsigned>(std::max<LONG>(1, client.bottom)), 0, visual->depth, InputOutput,
                                visual->visual, CWColormap | CWBorderPixel | CWEventMask, &set);
  XFree(visual);
  GLXContext context = nullptr;
  // This entry belongs to a GLX extension, so it is looked up at run time.
  auto createWithAttributes = reinterpret_cast<CreateContextAttribs>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  if (createWithAttributes) {
    const int compatibility[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 2, GLX_CONTEXT_MINOR_VERSION_ARB, 1,
                                 GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
    context = createWithAttributes(display, config, nullptr, True, compatibility);
  }
  // Without the extension, or when it gave no context, the plain GLX call is tried with the same
  // configuration.
  if (!context) context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
  if (!context) {
    XDestroyWindow(display, window);
    XFreeColormap(display, colormap);
    return nullptr;
  }
  // Mapped only once a context exists, so the failure path above never shows an empty window.
  XMapWindow(display, window);
  XFlush(display);
  return std::make_unique<GlxSurface>(display, window, colormap, context);
}
