// Two processes in one lesson through a real broker (mosquitto on a free port) with the local
// audio/video backend: the student's remote camera view shows the teacher's test pattern on
// screen, turns grey when the teacher leaves, and both processes close and end cleanly.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "tests/av/AvBroker.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/video/VideoTestSupport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A peer process with a pipe to its stdin and the lines of its stdout.
class Peer {
 public:
  Peer(const std::string& role, int x, int y, const std::string& folder, const std::string& signature) {
    int in[2], out[2];
    // Close-on-exec, so a later peer does not hold this one's stdin open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "VEKO_PROGRAM_FOLDER=", 20) != 0) env.emplace_back(*e);
    env.push_back("VEKO_PROGRAM_FOLDER=" + folder);
    env.push_back("VIDEO_PEER_SIG=" + signature);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = VIDEO_PEER_PATH, xs = std::to_string(x), ys = std::to_string(y), r = role;
    char* argv[] = {path.data(), r.data(), xs.data(), ys.data(), nullptr};
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    reader_ = std::thread([this, fd = out[0]] {
      std::string line;
      char c;
      while (read(fd, &c, 1) == 1) {
        if (c != '\n') {
          line += c;
          continue;
        }
        std::lock_guard lock(mutex_);
        lines_.insert(line);
        line.clear();
      }
      close(fd);
    });
  }
  ~Peer() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdin_ >= 0) close(stdin_);
    if (reader_.joinable()) reader_.join();
  }
  bool Started() const { return pid_ > 0; }
  bool Said(const std::string& line) {
    std::lock_guard lock(mutex_);
    return lines_.count(line) > 0;
  }
  void Quit() {
    const char command[] = "quit\n";
    if (write(stdin_, command, sizeof command - 1) < 0) return;
    close(stdin_);
    stdin_ = -1;
  }
  // The exit code once the process ended within the limit; -1 otherwise.
  int WaitExit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  bool exited_ = false;
  std::thread reader_;
  std::mutex mutex_;
  std::set<std::string> lines_;
};

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Samples of the student's remote camera view (176 x 132 at 454, 338 of its 640 x 480 window).
std::set<std::uint32_t> RemoteViewColours(int windowX, int windowY) {
  std::set<std::uint32_t> colours;
  for (int sx = 10; sx < 176; sx += 20)
    for (int sy = 10; sy < 132; sy += 30) colours.insert(displaytest::ScreenPixel(windowX + 454 + sx, windowY + 338 + sy));
  return colours;
}

TEST(TwoProcessLesson, TheStudentSeesTheTeachersCameraUntilTheTeacherLeaves) {
  if (!displaytest::Backend()) GTEST_SKIP() << "no X display";
  avtest::AvBroker broker({"teacher1", "student1"});
  if (broker.port() <= 0) GTEST_SKIP() << "no broker (mosquitto) on this machine";
  const std::string config = "[Config]\r\nAvBackend=local\r\nImHost=127.0.0.1\r\nImPort=" +
                             std::to_string(broker.port()) + "\r\nAvCameraFps=15\r\n";
  const std::string teacherFolder = videotest::MakeProgramFolder(config);
  const std::string studentFolder = videotest::MakeProgramFolder(config);
  // The student's window as far right as the screen allows (the screen's size read from the
  // display), its remote view clear of the teacher's window at 20, 40.
  const int tx = 20, ty = 40, sy = 40;
  const int sx = std::min(700, GetSystemMetrics(SM_CXSCREEN) - 640);
  if (sx + 454 < tx + 640 || sy + 480 > GetSystemMetrics(SM_CYSCREEN))
    GTEST_SKIP() << "the screen is too small for both windows";

  Peer teacher("teacher", tx, ty, teacherFolder, broker.Sign("teacher1"));
  ASSERT_TRUE(teacher.Started());
  ASSERT_TRUE(WaitFor([&] { return teacher.Said("ROOM"); }, std::chrono::seconds(15)));
  Peer student("student", sx, sy, studentFolder, broker.Sign("student1"));
  ASSERT_TRUE(student.Started());
  ASSERT_TRUE(WaitFor([&] { return student.Said("ROOM"); }, std::chrono::seconds(15)));

  // Within 3 s of the student's room entry its view shows the moving colour bars: many colours,
  // none of them the empty view's grey.
  const auto inRoom = Clock::now();
  const bool shown = WaitFor(
      [&] {
        const auto colours = RemoteViewColours(sx, sy);
        return student.Said("SHOWN") && colours.size() >= 4 && !colours.count(0x606060);
      },
      std::chrono::seconds(3));
  const auto seconds = std::chrono::duration<double>(Clock::now() - inRoom).count();
  EXPECT_TRUE(shown) << "after " << seconds << " s; colours " << RemoteViewColours(sx, sy).size();
  displaytest::SaveScreen(std::string(VIDEO_TEST_OUTPUT_DIR) + "two_process_lesson.png");

  // The teacher leaves and ends; the student's view of it turns grey.
  teacher.Quit();
  EXPECT_EQ(teacher.WaitExit(std::chrono::seconds(10)), 0);
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto colours = RemoteViewColours(sx, sy);
        return colours.size() == 1 && *colours.begin() == 0x606060;
      },
      std::chrono::seconds(5)))
      << std::hex << *RemoteViewColours(sx, sy).begin();

  student.Quit();
  EXPECT_EQ(student.WaitExit(std::chrono::seconds(10)), 0);
  EXPECT_TRUE(student.Said("QUIT"));
}

}  // namespace
