// The whole X screen (the root window of $DISPLAY) as 32-bit BGRX pictures, through shared memory
// (MIT-SHM) when the server offers it, the plain image request otherwise. Opened on one thread,
// then used by one thread at a time. When the screen changes size the grabs stop (an image
// request beyond the screen would be a fatal X error): the last picture stays.
#pragma once

#include <cstdint>
#include <memory>

typedef struct _XDisplay Display;
struct _XImage;

namespace recorder {

class ScreenGrabber {
 public:
  // Null without a display.
  static std::unique_ptr<ScreenGrabber> Open();
  ~ScreenGrabber();
  ScreenGrabber(const ScreenGrabber&) = delete;
  ScreenGrabber& operator=(const ScreenGrabber&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool UsesSharedMemory() const { return m_shm != nullptr; }

  // The screen now; false when nothing could be read (the previous picture stays valid).
  bool Grab();
  const std::uint8_t* Pixels() const;
  int Stride() const;

 private:
  ScreenGrabber() = default;
  bool AttachSharedMemory();
  bool ScreenChanged();

  Display* m_display = nullptr;
  unsigned long m_root = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_sizeChanged = false;
  _XImage* m_image = nullptr;  // the shared image, or the last plain one
  struct Shared;
  Shared* m_shm = nullptr;
};

}  // namespace recorder
