/*
 * Keeps one clipboard state for the process behind a mutex and ties an open session to the thread
 * that opened it. Data set in a session gathers in a pending content, which CloseClipboard hands
 * to the desktop backend or, without one, copies to an in-process content. Reads are cached for
 * the session, and the handles made or taken over during it are freed when it closes. Calls into
 * the backend run without the lock, because they may lead back into these functions. Image
 * references are counted by hand, so a content is dropped or moved from with care for its surface.
 */
#include "platform/win32/Clipboard.h"

#include <cairo.h>

#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/Bitmap.h"
#include "platform/win32/DesktopBackend.h"
#include "platform/win32/Utf8.h"

namespace {

// Gives back this content's reference to the surface. The pointer is cleared, so a second call
// does nothing.
void DropImage(ClipboardContent& content) {
  if (content.image) cairo_surface_destroy(content.image);
  content.image = nullptr;
  content.hasImage = false;
}

// Takes a reference of its own to the image, so the two contents can be dropped independently.
// They must be different objects, because the target's image is released first.
void CopyContent(ClipboardContent& to, const ClipboardContent& from) {
  DropImage(to);
  to.hasText = from.hasText;
  to.text = from.text;
  to.named = from.named;
  to.hasImage = from.hasImage;
  to.image = from.image ? cairo_surface_reference(from.image) : nullptr;
}

// Everything below is read and changed under lock.
struct ClipboardState {
  std::mutex lock;
  bool open = false;
  // Has a meaning only while open is true.
  std::thread::id openThread;
  bool changed = false;           // emptied or set since Open: CloseClipboard publishes
  ClipboardContent pending;
  std::vector<HBITMAP> given;     // bitmaps handed to the clipboard, deleted at Close
  bool readDone = false;          // read once per open session
  // After a read without the image, hasImage can be true while image is still null; ReadLocked
  // relies on that to know when to read again.
  ClipboardContent read;
  // Global memory freed at CloseClipboard: both the copies made by GetClipboardData and the blocks
  // taken over by SetClipboardData.
  std::vector<HANDLE> readHandles;
  std::vector<HBITMAP> readBitmaps;
  ClipboardContent inProcess;     // the clipboard without a desktop
  DWORD sequence = 0;
  // formats and names mirror each other, name to number and number to name, and must be filled
  // together.
  std::map<std::wstring, UINT> formats;
  std::map<UINT, std::wstring> names;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

// The caller must hold the lock.
bool HeldHere(ClipboardState& s) { return s.open && s.openThread == std::this_thread::get_id(); }

// The desktop's clipboard is read without the lock held: reading another program's content runs a
// nested main loop, in which this thread may reach the clipboard functions again. The session stays
// this thread's meanwhile, so nobody else changes it.
const ClipboardContent& ReadLocked(ClipboardState& s, std::unique_lock<std::mutex>& held, bool wantImage) {
  // The cached content serves unless an image is wanted that exists but was not fetched. Asking
  // for text first reads without the image; a later CF_BITMAP request then finds hasImage set and
  // image null, and reads once more.
  if (s.readDone && (!wantImage || !s.read.hasImage || s.read.image)) return s.read;
  // Filled apart from s.read, because a nested call may use or replace the cache while the lock is
  // released.
  ClipboardContent fresh;
  if (DesktopBackend* desktop = GetDesktopBackend()) {
    held.unlock();
    // A failed read counts as an empty clipboard and is cached as such for the rest of the
    // session. Whatever image the backend had already filled in is dropped.
    if (!desktop->ReadClipboard(fresh, wantImage)) {
      DropImage(fresh);
      fresh = ClipboardContent{};
    }
    held.lock();
  } else {
    CopyContent(fresh, s.inProcess);
  }
  // Releases the image of the earlier read, or of one done by a nested call, before the new
  // content takes its place.
  DropImage(s.read);
  s.read = std::move(fresh);
  s.readDone = true;
  return s.read;
}

// Allocates the payload plus terminator bytes behind it: "ab" as wide text takes 8 + 4 = 12 bytes
// with a 4-byte wchar_t. Returns null when the allocation fails; otherwise the caller owns the
// block.
HGLOBAL BytesHandle(const void* bytes, std::size_t size, std::size_t terminator) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size + terminator);
  if (!memory) return nullptr;
  if (size) std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  return memory;
}

// Stops at the first zero or at the end of the block, so text without a terminator is not read
// past its memory. For wide text an incomplete last character is ignored: 10 bytes hold 2
// characters.
bool TextOf(UINT format, HANDLE data, std::wstring& text) {
  auto* bytes = static_cast<const char*>(GlobalLock(data));
  const SIZE_T size = GlobalSize(data);
  if (!bytes) return false;
  if (format == CF_UNICODETEXT) {
    const auto* wide = reinterpret_cast<const wchar_t*>(bytes);
    const std::size_t count = size / sizeof(wchar_t);
    std::size_t n = 0;
    while (n < count && wide[n]) ++n;
    text.assign(wide, n);
  } else {
    std::size_t n = 0;
    while (n < size && bytes[n]) ++n;
    text = Utf8::ToWide(std::string(bytes, n));
  }
  GlobalUnlock(data);
  return true;
}

}  // namespace

BOOL OpenClipboard(HWND) {
  ClipboardState& s = State();
  std::lock_guard guard(s.lock);
  // Fails at once instead of waiting. The same thread may open again, but openings are not
  // counted: one CloseClipboard ends the session.
  if (s.open && s.openThread != std::this_thread::get_id()) return FALSE;
  s.open = true;
  s.openThread = std::this_thread::get_id();
  return TRUE;
}

// Ends the session under the lock by moving its contents into locals, then publishes and frees
// them with the lock released.
BOOL CloseClipboard() {
  ClipboardState& s = State();
  std::vector<HBITMAP> given, readBitmaps;
  std::vector<HANDLE> readHandles;
  ClipboardContent publish;
  bool toDesktop = false;
  DesktopBackend* desktop = GetDesktopBackend();
  {
    std::lock_guard guard(s.lock);
    if (!HeldHere(s)) return FALSE;
    // A session that only read publishes nothing and leaves the sequence number alone.
    if (s.changed) {
      if (desktop) {
        publish = std::move(s.pending);
        s.pending.image = nullptr;  // the reference went with the move
        toDesktop = true;
      } else {
        // The copy holds its own image reference, so dropping pending below does not affect it.
        CopyContent(s.inProcess, s.pending);
      }
      ++s.sequence;
    }
    DropImage(s.pending);
    s.pending = ClipboardContent{};
    DropImage(s.read);
    s.read = ClipboardContent{};
    s.readDone = false;
    s.changed = false;
    s.open = false;
    given.swap(s.given);
    readHandles.swap(s.readHandles);
    readBitmaps.swap(s.readBitmaps);
  }
  // Published after the session ended, outside the lock (see ReadLocked).
  if (toDesktop) desktop->PublishClipboard(publish);
  // Releases this function's reference; a backend that keeps the image after PublishClipboard
  // needs one of its own.
  DropImage(publish);
  for (HBITMAP b : given) DeleteObject(b);
  for (HBITMAP b : readBitmaps) DeleteObject(b);
  for (HANDLE h : readHandles) GlobalFree(h);
  return TRUE;
}

// Only the pending content is cleared here; the desktop sees the change at CloseClipboard. As
// changed is set, emptying and closing publishes an empty clipboard.
BOOL EmptyClipboard() {
  ClipboardState& s = State();
  std::lock_guard guard(s.lock);
  if (!HeldHere(s)) return FALSE;
  DropImage(s.pending);
  s.pending = ClipboardContent{};
  s.changed = true;
  return TRUE;
}

// The handle is put on a list for later release only after its data has been taken, so a null
// return leaves it with the caller.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& s = State();
  std::lock_guard guard(s.lock);
  if (!HeldHere(s) || !data) return nullptr;
  if (format == CF_BITMAP) {
    cairo_surface_t* surface = SurfaceOfBitmap(static_cast<HBITMAP>(data));
    if (!surface) return nullptr;
    DropImage(s.pending);
    // The extra reference keeps the pixels alive after the bitmap itself is deleted at
    // CloseClipboard.
    s.pending.image = cairo_surface_reference(surface);
    s.pending.hasImage = true;
    s.given.push_back(static_cast<HBITMAP>(data));
  } else if (format == CF_TEXT || format == CF_UNICODETEXT) {
    std::wstring text;
    if (!TextOf(format, data, text)) return nullptr;
    s.pending.hasText = true;
    s.pending.text = text;
    s.readHandles.push_back(data);  // freed with the session: the clipboard owns it now
  } else {
    auto name = s.names.find(format);
    // Only numbers given out by RegisterClipboardFormatW are known here, so CF_HDROP, for one, is
    // refused.
    if (name == s.names.end()) return nullptr;
    auto* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes) return nullptr;
    const SIZE_T size = GlobalSize(data);
    // Private formats are stored as text up to the first zero, without the terminator.
    std::size_t n = 0;
    while (n < size && bytes[n]) ++n;
    s.pending.named[name->second] = std::string(bytes, n);
    GlobalUnlock(data);
    s.readHandles.push_back(data);
  }
  s.changed = true;
  return data;
}

// Each successful call makes a new handle that belongs to the clipboard; the caller must copy what
// it needs before CloseClipboard and must not free it.
HANDLE GetClipboardData(UINT format) {
  ClipboardState& s = State();
  std::unique_lock guard(s.lock);
  if (!HeldHere(s)) return nullptr;
  // Only a bitmap request asks the backend for the image itself. The lock is held again on return,
  // so the reference into the cache stays good below.
  const ClipboardContent& c = ReadLocked(s, guard, format == CF_BITMAP);
  HANDLE result = nullptr;
  if (format == CF_BITMAP) {
    if (!c.image) return nullptr;
    HBITMAP bitmap = CreateBitmapFromSurface(c.image);
    if (bitmap) s.readBitmaps.push_back(bitmap);
    return bitmap;
  }
  if (format == CF_UNICODETEXT) {
    if (!c.hasText) return nullptr;
    result = BytesHandle(c.text.c_str(), c.text.size() * sizeof(wchar_t), sizeof(wchar_t));
  } else if (format == CF_TEXT) {
    if (!c.hasText) return nullptr;
    const std::string utf8 = Utf8::FromWide(c.text);
    result = BytesHandle(utf8.data(), utf8.size(), 1);
  } else {
    auto name = s.names.find(format);
    if (name == s.names.end()) return nullptr;
    auto it = c.named.find(name->second);
    if (it == c.named.end()) return nullptr;
    result = BytesHandle(it->second.data(), it->second.size(), 1);
  }
  if (result) s.readHandles.push_back(result);
  return result;
}

// Also answers without an open session, by reading into a local probe or looking at the in-process
// content. The image itself is not requested, since hasImage is enough.
BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& s = State();
  std::unique_lock guard(s.lock);
  const bool session = HeldHere(s);
  ClipboardContent probe;
  const ClipboardContent* c = &probe;
  if (session) {
    c = &ReadLocked(s, guard, false);
  } else if (DesktopBackend* desktop = GetDesktopBackend()) {
    guard.unlock();
    const bool read = desktop->ReadClipboard(probe, false);
    guard.lock();
    if (!read) return FALSE;
  } else {
    c = &s.inProcess;
  }
  BOOL available = FALSE;
  if (format == CF_BITMAP) available = c->hasImage;
  else if (format == CF_TEXT || format == CF_UNICODETEXT) available = c->hasText;
  else if (auto name = s.names.find(format); name != s.names.end()) available = c->named.count(name->second) != 0;
  DropImage(probe);
  return available;
}

UINT RegisterClipboardFormatW(LPCWSTR name) {
  if (!name || !*name) return 0;
  ClipboardState& s = State();
  std::lock_guard guard(s.lock);
  auto it = s.formats.find(name);
  if (it != s.formats.end()) return it->second;
  // Names are never removed, so the count gives an unused number: the third name gets 0xC002.
  const UINT id = 0xC000 + static_cast<UINT>(s.formats.size());
  s.formats[name] = id;
  s.names[id] = name;
  return id;
}

std::vector<std::wstring> RegisteredClipboardFormatNames() {
  ClipboardState& s = State();
  std::lock_guard guard(s.lock);
  std::vector<std::wstring> out;
  for (const auto& [name, id] : s.formats) out.push_back(name);
  return out;
}

DWORD GetClipboardSequenceNumber() {
  ClipboardState& s = State();
  std::lock_guard guard(s.lock);
  return s.sequence;
}

bool SetClipboardUnicodeText(HWND owner, const wchar_t* text) {
  // If this thread already has the clipboard open, the CloseClipboard below ends that session too.
  if (!text || !OpenClipboard(owner)) return false;
  EmptyClipboard();
  const std::size_t n = std::wcslen(text);
  HGLOBAL memory = BytesHandle(text, n * sizeof(wchar_t), sizeof(wchar_t));
  const bool set = memory && SetClipboardData(CF_UNICODETEXT, memory);
  // A refused handle still belongs to this function.
  if (!set && memory) GlobalFree(memory);
  CloseClipboard();
  return set;
}

bool GetClipboardUnicodeText(HWND owner, std::wstring& text) {
  text.clear();
  if (!OpenClipboard(owner)) return false;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  // The text is copied out before CloseClipboard frees the handle.
  const bool got = data && TextOf(CF_UNICODETEXT, data, text);
  CloseClipboard();
  return got;
}
