/*
 * Builds the dump's file name and writes the crash report as text straight to a file descriptor.
 * Write opens the file and sends the header, registers, backtrace and memory map, in that order,
 * through one SafeText. SafeText gathers bytes in a fixed buffer and remembers a failed write, so
 * the helpers need not check each step and Write can report the outcome at the end. Prepare
 * belongs before the first crash.
 */
#include "app/crash/CrashDumpWriter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace {

// A fixed buffer of text in front of a file descriptor: no allocation, no stdio.
class SafeText {
 public:
  explicit SafeText(int fd) : fd_(fd) {}
  ~SafeText() { Flush(); }

  SafeText& Text(const char* s) {
    while (s && *s) Put(*s++);
    return *this;
  }
  SafeText& Hex(std::uint64_t v, int digits = 16) {
    char tmp[16];
    // Fills all 16 places from the right, lowest four bits first; digits then selects how many of
    // the last ones are printed. 0x1f with 8 digits gives 0x0000001f. More than 16 digits would
    // index before tmp.
    for (int i = 15; i >= 0; --i, v >>= 4) tmp[i] = "0123456789abcdef"[v & 0xF];
    Text("0x");
    for (int i = 16 - digits; i < 16; ++i) Put(tmp[i]);
    return *this;
  }
  SafeText& Dec(std::int64_t v) {
    char tmp[24];
    int n = 0;
    // Negates in unsigned arithmetic, because the lowest 64-bit value has no positive signed
    // counterpart.
    std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // Runs at least once so that 0 prints as "0"; the digits come out lowest first and are written
    // in reverse.
    do {
      tmp[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u);
    if (v < 0) Put('-');
    while (n) Put(tmp[--n]);
    return *this;
  }
  SafeText& Raw(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) Put(data[i]);
    return *this;
  }
  bool Flush() {
    std::size_t done = 0;
    while (done < len_) {
      // write may take only part of the buffer, so the loop goes on from done. A result of zero or
      // less drops the rest and leaves ok_ false for good.
      ssize_t n = ::write(fd_, buffer_ + done, len_ - done);
      if (n <= 0) {
        ok_ = false;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    len_ = 0;
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  void Put(char c) {
    // Flush empties the buffer even after a failure, so there is room for the next byte.
    if (len_ == sizeof buffer_) Flush();
    buffer_[len_++] = c;
  }

  int fd_;
  char buffer_[2048];
  std::size_t len_ = 0;
  bool ok_ = true;
};

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    // The dump shows the number beside this name, so other signals can still be told apart.
    default: return "signal";
  }
}

void WriteRegisters(SafeText& out, const ucontext_t* uc) {
  out.Text("registers:\n");
  if (!uc) return;
#if defined(__x86_64__)
  // The order follows glibc's gregs indexes, from REG_R8 to REG_CR2; reordering the names would
  // mislabel the values.
  static const char* const kNames[NGREG] = {"r8",  "r9",  "r10", "r11", "r12", "r13",    "r14",     "r15",
                                            "rdi", "rsi", "rbp", "rbx", "rdx", "rax",    "rcx",     "rsp",
                                            "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
  for (int i = 0; i < NGREG; ++i) {
    out.Text("  ").Text(kNames[i]).Text(" ").Hex(static_cast<std::uint64_t>(uc->uc_mcontext.gregs[i])).Text("\n");
  }
#elif defined(__aarch64__)
  for (int i = 0; i < 31; ++i) out.Text("  x").Dec(i).Text(" ").Hex(uc->uc_mcontext.regs[i]).Text("\n");
  out.Text("  sp ").Hex(uc->uc_mcontext.sp).Text("\n  pc ").Hex(uc->uc_mcontext.pc).Text("\n");
#endif
}

void CopyMemoryMap(SafeText& out) {
  out.Text("memory map:\n");
  int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char chunk[1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    // A chunk may end in the middle of a line, which does not matter since the bytes are copied as
    // they are.
    out.Raw(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
}

bool Append(char* out, std::size_t size, std::size_t& len, const char* text) {
  while (text && *text) {
    // Keeps one byte for the terminator: size 4 holds three characters. After false the text is
    // cut and may lack its terminator, so it must not be used as a path.
    if (len + 1 >= size) return false;
    out[len++] = *text++;
  }
  out[len] = '\0';
  return true;
}

}  // namespace

void CrashDumpWriter::Prepare() {
  void* frames[2];
  backtrace(frames, 2);
}

bool CrashDumpWriter::FormatDumpPath(char* out, std::size_t size, const char* folder, const char* version,
                                     const char* address, DWORD tick) {
  if (!out || size == 0) return false;
  out[0] = '\0';
  // "%d" of the tick: the 32-bit value read as signed.
  const std::int64_t value = static_cast<std::int32_t>(tick);
  // A tick of 4294967295 has become -1 here, so its name ends in "_-1.dmp".
  std::uint64_t u = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char reversed[12];
  int d = 0;
  do {
    reversed[d++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  char number[13];
  int n = 0;
  if (value < 0) number[n++] = '-';
  while (d) number[n++] = reversed[--d];
  number[n] = '\0';
  std::size_t len = 0;
  // len carries over from piece to piece, and the first one that does not fit ends the chain.
  return Append(out, size, len, folder) && Append(out, size, len, "DumpFile_") && Append(out, size, len, version) &&
         Append(out, size, len, "_") && Append(out, size, len, address) && Append(out, size, len, "_") &&
         Append(out, size, len, number) && Append(out, size, len, ".dmp");
}

bool CrashDumpWriter::Write(const char* path, const EXCEPTION_POINTERS* pointers, const char* version) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok;
  {
    // The inner scope destroys out before the descriptor is closed, so its last flush cannot reach
    // a closed file.
    SafeText out(fd);
    const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
    const CONTEXT* context = pointers ? pointers->ContextRecord : nullptr;
    int sig = context ? context->signalNumber : 0;
    out.Text("VekoLiveClient crash dump\nversion: ").Text(version).Text("\npid: ").Dec(::getpid());
    out.Text("\nsignal: ").Dec(sig).Text(" ").Text(SignalName(sig));
    if (context && context->signalInfo) out.Text("\nsignal code: ").Dec(context->signalInfo->si_code);
    if (record) {
      out.Text("\nexception code: ").Hex(record->ExceptionCode, 8);
      out.Text("\ninstruction address: ").Hex(reinterpret_cast<std::uintptr_t>(record->ExceptionAddress));
    }
    if (context && context->signalInfo)
      out.Text("\nfault address: ").Hex(reinterpret_cast<std::uintptr_t>(context->signalInfo->si_addr));
    out.Text("\n");
    WriteRegisters(out, context ? context->userContext : nullptr);

    // The handler's own frames come first, then the signal frame and the crashing code.
    out.Text("backtrace:\n");
    void* frames[128];
    // Only raw addresses are written, as backtrace_symbols would allocate; the memory map below
    // relates them to the loaded modules.
    int count = backtrace(frames, 128);
    for (int i = 0; i < count; ++i) out.Text("  #").Dec(i).Text(" ").Hex(reinterpret_cast<std::uintptr_t>(frames[i])).Text("\n");

    CopyMemoryMap(out);
    // A dump without this last line was cut short.
    out.Text("end of dump\n");
    ok = out.Flush();
  }
  // close can still report a write error, so its result counts as well.
  if (::close(fd) != 0) ok = false;
  return ok;
}
