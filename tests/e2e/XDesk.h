// Real X input and screen reads for the end-to-end tests: pointer and keyboard through XTest
// (xdotool), window placement, the window manager's close request, screenshots.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Last: Xlib's macros (None, Bool, Status) would otherwise change the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

class XDesk {
 public:
  XDesk() : display_(XOpenDisplay(nullptr)) {}
  ~XDesk() {
    if (display_) XCloseDisplay(display_);
  }
  XDesk(const XDesk&) = delete;
  XDesk& operator=(const XDesk&) = delete;

  bool ok() const { return display_ != nullptr; }

  static bool Click(int x, int y) {
    return Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  // A left-button drag from one point to another, through a point between (the tools follow moves).
  static bool Drag(int x1, int y1, int x2, int y2) {
    const auto at = [](int x, int y) { return " mousemove --sync " + std::to_string(x) + " " + std::to_string(y); };
    return Run("xdotool" + at(x1, y1) + " mousedown 1" + at((x1 + x2) / 2, (y1 + y2) / 2) + at(x2, y2) + " mouseup 1");
  }
  // Types the text as keystrokes (Chinese included, through XTest with remapped key codes).
  static bool Type(const std::string& utf8) { return Run("xdotool type --delay 40 -- " + Quote(utf8)); }
  static bool Key(const std::string& keys) { return Run("xdotool key " + keys); }
  // The client's top-level window by its title (and process), or 0.
  static unsigned long FindWindow(const std::string& title, int pid) {
    std::string out = Output("xdotool search --all --pid " + std::to_string(pid) + " --name " + Quote("^" + title + "$"));
    return std::strtoul(out.c_str(), nullptr, 10);
  }
  static bool Move(unsigned long window, int x, int y) {
    return Run("xdotool windowmove " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  static bool Raise(unsigned long window) { return Run("xdotool windowraise " + std::to_string(window)); }
  // What a window manager's click-to-focus does (Xvfb has none): the keyboard to that window.
  static bool Focus(unsigned long window) { return Run("xdotool windowfocus --sync " + std::to_string(window)); }
  static bool Screenshot(const std::string& png) { return Run("import -window root " + Quote(png)); }

  // What a window manager's close button sends: WM_PROTOCOLS / WM_DELETE_WINDOW.
  void RequestClose(unsigned long window) const {
    if (!display_) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

  // The pixel at a screen point, 0xRRGGBB.
  unsigned long Pixel(int x, int y) const {
    if (!display_) return 0;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

 private:
  static std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
  static std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
      ::pclose(p);
    }
    return out;
  }

  Display* display_;
};

}  // namespace e2e
