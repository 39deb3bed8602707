// One recording: the screen at 10 pictures a second and the sound (the microphone, and the
// system mix when one is set) into one Matroska file, each on a thread of its own, timed by the
// clock from the start: a picture late by more than a frame is skipped, missing sound is silence.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace recorder {

class MatroskaWriter;
class ScreenGrabber;
class SoundSource;

class Recording {
 public:
  static constexpr int kFps = 10;

  struct Request {
    std::string path;          // UTF-8
    std::string playbackName;  // what the speaker plays: recorded through the system mix
    std::string captureName;   // the microphone
    std::string systemMixPcm;  // empty: no system mix
  };

  // Null when it cannot record: no display, or a file that cannot be written.
  static std::unique_ptr<Recording> Start(const Request& request);
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  // Stops the threads and closes the file; true when the file is complete (once).
  bool Stop();

  std::int64_t FramesKept() const { return m_framesKept.load(); }
  std::int64_t FramesSkipped() const { return m_framesSkipped.load(); }

 private:
  Recording() = default;
  void RecordScreen();
  void RecordSound();

  std::unique_ptr<ScreenGrabber> m_screen;
  std::vector<std::unique_ptr<SoundSource>> m_sounds;
  std::unique_ptr<MatroskaWriter> m_writer;
  std::atomic<bool> m_running{true};
  std::atomic<std::int64_t> m_framesKept{0};
  std::atomic<std::int64_t> m_framesSkipped{0};
  std::thread m_screenThread;
  std::thread m_soundThread;
  bool m_stopped = false;
};

}  // namespace recorder
