/*
 * Runs one recording: a screen thread and, when there is sound, a sound thread feed a shared
 * MatroskaWriter. Both pace themselves by a steady clock from their own start, so delays lead to
 * skipped frames or larger sound blocks and do not add up. Stop ends the loops, joins the threads
 * and then finishes the file; the destructor relies on it too.
 */
#include "plugins/recorder/Recording.h"

#include <algorithm>
#include <chrono>

#include "plugins/recorder/MatroskaWriter.h"
#include "plugins/recorder/PcmNames.h"
#include "plugins/recorder/RecorderLog.h"
#include "plugins/recorder/ScreenGrabber.h"
#include "plugins/recorder/SoundSource.h"

namespace recorder {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::unique_ptr<Recording> Recording::Start(const Request& request) {
  std::unique_ptr<Recording> recording(new Recording());
  recording->m_screen = ScreenGrabber::Open();
  if (!recording->m_screen) return nullptr;

  // Resolve answers "default" for an unknown name, so the default microphone is tried then. A
  // source that does not open is logged and left out.
  const std::string microphone = PcmNames::Resolve(request.captureName, PcmNames::CaptureEntries());
  if (auto source = SoundSource::Open(microphone)) recording->m_sounds.push_back(std::move(source));
  else Log("no microphone (" + request.captureName + " as " + microphone + ")");
  if (!request.systemMixPcm.empty()) {
    if (auto source = SoundSource::Open(request.systemMixPcm)) recording->m_sounds.push_back(std::move(source));
    else Log("no system mix of " + request.playbackName + " (" + request.systemMixPcm + ")");
  }
  if (recording->m_sounds.empty()) Log("no sound input: the recording has the picture only");

  // The sources are opened before the writer because it must know up front whether to create a
  // sound stream.
  recording->m_writer = MatroskaWriter::Open(request.path, recording->m_screen->Width(), recording->m_screen->Height(),
                                             kFps, !recording->m_sounds.empty());
  if (!recording->m_writer) return nullptr;
  Log("recording " + request.path + " (" + recording->m_writer->VideoCodecName() + ", " +
      std::to_string(recording->m_screen->Width()) + "x" + std::to_string(recording->m_screen->Height()) +
      (recording->m_screen->UsesSharedMemory() ? ", shared memory)" : ")"));
  // The threads use a plain pointer to the recording. It stays valid because the destructor calls
  // Stop, which joins them before the members go away.
  Recording* self = recording.get();
  recording->m_screenThread = std::thread([self] { self->RecordScreen(); });
  if (recording->m_writer->HasSound()) recording->m_soundThread = std::thread([self] { self->RecordSound(); });
  return recording;
}

Recording::~Recording() { Stop(); }

void Recording::RecordScreen() {
  const auto start = Clock::now();
  const auto period = std::chrono::milliseconds(1000 / kFps);
  std::int64_t frame = 0;
  bool grabFailed = false;
  while (m_running) {
    const bool grabbed = m_screen->Grab();
    // The flag is not reset, so a screen that stays unreadable gives one log line instead of one
    // per frame.
    if (!grabbed && !grabFailed) {
      grabFailed = true;
      Log("the screen could not be read: the recording keeps the last picture");
    }
    if (grabbed || frame > 0) {
      if (m_writer->WriteVideo(m_screen->Pixels(), m_screen->Stride(), frame)) ++m_framesKept;
    }
    // The next frame due now; those whose time has passed while this one was made are skipped.
    const std::int64_t due = (Clock::now() - start) / period + 1;
    // Example with a 100 ms period: frame 4 starts at 400 ms and is done at 650 ms, so due is 7.
    // Frames 5 and 6 count as skipped, and the loop sleeps until 700 ms.
    if (due > frame + 1) m_framesSkipped += due - frame - 1;
    frame = std::max(frame + 1, due);
    std::this_thread::sleep_until(start + frame * period);
  }
}

void Recording::RecordSound() {
  const auto start = Clock::now();
  std::int64_t written = 0;
  while (m_running) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    // The amount comes from the total time elapsed, not from the sleep, so late wake-ups even out.
    // At 48000 Hz, 20 ms gives 960 samples; waking next at 41 ms gives 1968 - 960 = 1008.
    const std::int64_t due = elapsed * SoundSource::kSampleRate / 1000000 - written;
    if (due <= 0) continue;
    // Starts as silence: a source that delivers fewer samples leaves zeros, and the sound keeps
    // its length against the clock. The loop below relies on Take returning no more than it was
    // asked for.
    std::vector<int> mixed(static_cast<std::size_t>(due), 0);
    for (const auto& source : m_sounds) {
      const std::vector<std::int16_t> samples = source->Take(static_cast<std::size_t>(due));
      for (std::size_t i = 0; i < samples.size(); ++i) mixed[i] += samples[i];
    }
    std::vector<std::int16_t> block(mixed.size());
    // The sum is kept in int and limited here: 30000 + 10000 becomes 32767 instead of wrapping to
    // a negative sample.
    for (std::size_t i = 0; i < mixed.size(); ++i) block[i] = static_cast<std::int16_t>(std::clamp(mixed[i], -32768, 32767));
    m_writer->WriteSound(block.data(), block.size());
    written += due;
  }
}

bool Recording::Stop() {
  // A later call, such as the destructor's after an explicit Stop, returns false and does nothing.
  if (m_stopped) return false;
  m_stopped = true;
  m_running = false;
  if (m_screenThread.joinable()) m_screenThread.join();
  if (m_soundThread.joinable()) m_soundThread.join();
  // The sound thread reads this list without a lock, so it is cleared after the join. Finish also
  // has to wait for both joins, as it uses the same encoders.
  m_sounds.clear();
  if (!m_writer) return false;  // it never started
  const bool complete = m_writer->Finish();
  Log(std::string(complete ? "recording complete: " : "recording incomplete: ") + std::to_string(m_framesKept) +
      " pictures kept, " + std::to_string(m_framesSkipped) + " skipped");
  return complete;
}

}  // namespace recorder
