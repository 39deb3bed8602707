#include "plugins/recorder/ScreenGrabber.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>

#include "plugins/recorder/RecorderLog.h"

namespace recorder {

struct ScreenGrabber::Shared {
  XShmSegmentInfo info{};
};

namespace {

// Errors of our own connection are counted and swallowed while the handler is ours; those of
// other connections (the toolkit's) go to the handler that was there before.
std::atomic<Display*> g_trappedDisplay{nullptr};
std::atomic<int> g_trappedErrors{0};
XErrorHandler g_previousHandler = nullptr;

int TrapErrors(Display* display, XErrorEvent* event) {
  if (display == g_trappedDisplay.load()) {
    ++g_trappedErrors;
    return 0;
  }
  return g_previousHandler ? g_previousHandler(display, event) : 0;
}

}  // namespace

std::unique_ptr<ScreenGrabber> ScreenGrabber::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    Log("no X display to record");
    return nullptr;
  }
  std::unique_ptr<ScreenGrabber> grabber(new ScreenGrabber());
  grabber->m_display = display;
  grabber->m_root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, grabber->m_root, &attributes);
  grabber->m_width = attributes.width & ~1;  // the encoders want even sides
  grabber->m_height = attributes.height & ~1;
  XSelectInput(display, grabber->m_root, StructureNotifyMask);
  if (!grabber->AttachSharedMemory()) Log("screen grabs without shared memory");
  return grabber;
}

bool ScreenGrabber::AttachSharedMemory() {
  if (!XShmQueryExtension(m_display)) return false;
  const int screen = DefaultScreen(m_display);
  auto* shared = new Shared();
  // The image keeps the segment's record: XShmGetImage finds the segment through it.
  XImage* image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen), ZPixmap,
                                  nullptr, &shared->info, static_cast<unsigned>(m_width), static_cast<unsigned>(m_height));
  if (!image) {
    delete shared;
    return false;
  }
  shared->info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
  if (shared->info.shmid < 0) {
    XDestroyImage(image);
    delete shared;
    return false;
  }
  shared->info.shmaddr = image->data = static_cast<char*>(shmat(shared->info.shmid, nullptr, 0));
  shared->info.readOnly = False;
  g_trappedErrors = 0;
  g_trappedDisplay = m_display;
  g_previousHandler = XSetErrorHandler(TrapErrors);
  const bool attached = XShmAttach(m_display, &shared->info);
  XSync(m_display, False);
  XSetErrorHandler(g_previousHandler);
  g_trappedDisplay = nullptr;
  shmctl(shared->info.shmid, IPC_RMID, nullptr);  // goes when both sides have detached
  if (!attached || g_trappedErrors > 0 || image->bits_per_pixel != 32) {
    shmdt(shared->info.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    delete shared;
    return false;
  }
  m_image = image;
  m_shm = shared;
  return true;
}

ScreenGrabber::~ScreenGrabber() {
  if (m_shm) {
    XShmDetach(m_display, &m_shm->info);
    XSync(m_display, False);
    shmdt(m_shm->info.shmaddr);
    m_image->data = nullptr;
    delete m_shm;
  }
  if (m_image) XDestroyImage(m_image);
  XCloseDisplay(m_display);
}

bool ScreenGrabber::ScreenChanged() {
  while (XPending(m_display)) {
    XEvent event;
    XNextEvent(m_display, &event);
    if (event.type == ConfigureNotify && event.xconfigure.window == static_cast<Window>(m_root) &&
        ((event.xconfigure.width & ~1) != m_width || (event.xconfigure.height & ~1) != m_height) && !m_sizeChanged) {
      m_sizeChanged = true;
      Log("the screen changed its size: the recording keeps its last picture");
    }
  }
  return m_sizeChanged;
}

bool ScreenGrabber::Grab() {
  if (ScreenChanged()) return false;
  if (m_shm) return XShmGetImage(m_display, m_root, m_image, 0, 0, AllPlanes);
  XImage* image = XGetImage(m_display, m_root, 0, 0, static_cast<unsigned>(m_width), static_cast<unsigned>(m_height),
                            AllPlanes, ZPixmap);
  if (!image) return false;
  if (image->bits_per_pixel != 32) {
    XDestroyImage(image);
    return false;
  }
  if (m_image) XDestroyImage(m_image);
  m_image = image;
  return true;
}

const std::uint8_t* ScreenGrabber::Pixels() const {
  return m_image ? reinterpret_cast<const std::uint8_t*>(m_image->data) : nullptr;
}

int ScreenGrabber::Stride() const { return m_image ? m_image->bytes_per_line : 0; }

}  // namespace recorder
