/*
 * Copies a tar.xz from a descriptor to disk, entry by entry, through one libarchive handle that
 * reads and one that writes. Name, type and running size are checked before an entry's header is
 * written, and its path is replaced by one under dest. The first failure returns at once and
 * leaves the earlier entries on disk, so the caller has to discard dest on any result but Ok.
 */
#include "updater/PackageUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <memory>
#include <string_view>

namespace {

// Reading and writing handles have different free functions, hence two deleters; they release both
// handles on every early return.
struct ReadFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
  void operator()(archive* a) const { archive_write_free(a); }
};

// The part of name below "VekoClient-<version>/" ("" for the folder itself); false when the name
// leaves that folder or is no plain relative path.
bool RelativeInsidePackage(std::string_view name, const std::string& top, std::string& inside) {
  if (name.empty() || name.front() == '/') return false;
  // substr shortens itself to the length of name, so a name shorter than top simply compares
  // unequal.
  if (name.substr(0, top.size()) != top) return false;
  std::string_view rest = name.substr(top.size());
  if (rest.empty()) {
    inside.clear();
    return true;
  }
  if (rest.front() != '/') return false;  // "VekoClient-1.0.0.2x/..." is another folder
  rest.remove_prefix(1);
  // Folder entries usually end in "/". Only one is removed: "a//" becomes "a/", whose last part is
  // empty and is refused below.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) {
    inside.clear();
    return true;
  }
  // Checks the path part by part: in "a/../b" the part "a" passes and ".." refuses the name, while
  // "a//b" fails on its empty middle part. A name such as "..a" is allowed.
  for (std::size_t start = 0;;) {
    const std::size_t end = rest.find('/', start);
    const std::string_view part = rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  inside = std::string(rest);
  return true;
}

PackageUnpacker::Result Fail(PackageUnpacker::Result result, std::string* detail, std::string text) {
  if (detail) *detail = std::move(text);
  return result;
}

}  // namespace

PackageUnpacker::Result PackageUnpacker::Unpack(int fd, const std::string& version, const std::string& dest,
                                                std::string* detail) {
  std::unique_ptr<archive, ReadFree> in(archive_read_new());
  std::unique_ptr<archive, WriteFree> out(archive_write_disk_new());
  if (!in || !out) return Fail(Result::WriteError, detail, "out of memory");
  // Tar is the only format enabled and xz the only compression, so an archive of another kind is
  // not recognised.
  archive_read_support_filter_xz(in.get());
  archive_read_support_format_tar(in.get());
  // Entry names are checked below and rewritten to absolute paths under dest, so the absolute-path
  // guard of libarchive cannot be used; the other two still hold for what is written.
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                ARCHIVE_EXTRACT_NO_OVERWRITE);
  // Reading starts at the descriptor's current position, in blocks of 262144 bytes. The descriptor
  // stays the caller's to close.
  if (archive_read_open_fd(in.get(), fd, 256 * 1024) != ARCHIVE_OK)
    return Fail(Result::Broken, detail, archive_error_string(in.get()) ? archive_error_string(in.get()) : "not an archive");

  const std::string top = "VekoClient-" + version;
  std::size_t entries = 0;
  std::uint64_t total = 0;
  std::string inside;
  for (;;) {
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(in.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    // Anything but ARCHIVE_OK refuses the package, mere warnings included.
    if (r != ARCHIVE_OK) return Fail(Result::Broken, detail, "unreadable entry header");
    // Counted before the comparison: entry 20000 passes and entry 20001 is refused. The top folder
    // counts as well.
    if (++entries > kMaxEntries) return Fail(Result::TooManyEntries, detail, "too many entries");
    const char* name = archive_entry_pathname(entry);
    const std::string shown = name ? name : "";
    if (!name || !RelativeInsidePackage(name, top, inside))
      return Fail(Result::HostileEntry, detail, "entry outside " + top + "/: " + shown);
    const mode_t type = archive_entry_filetype(entry);
    // A hard link can carry the type of a regular file, so the link fields are tested as well as
    // the type.
    if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
      return Fail(Result::HostileEntry, detail, "not a plain file or folder: " + shown);
    // Must come before the cast below, which would turn -1 into a huge unsigned number.
    if (archive_entry_size(entry) < 0) return Fail(Result::Broken, detail, "negative size: " + shown);
    total += static_cast<std::uint64_t>(archive_entry_size(entry));
    // Uses the size in the header, before any data of the entry is written. A total of exactly
    // 2147483648 bytes still passes. Since total is within the cap before each addition, the sum
    // cannot wrap.
    if (total > kMaxTotalBytes) return Fail(Result::TooLarge, detail, "content over 2 GiB");
    if (inside.empty()) {
      if (type != AE_IFDIR) return Fail(Result::HostileEntry, detail, "the top entry is no folder");
      continue;  // dest stands for it
    }

    // The entry is edited before it is written: the path becomes dest plus the checked part, and a
    // file mode of 04777 becomes 0755, 0444 becomes 0644.
    const std::string target = dest + "/" + inside;
    archive_entry_set_pathname(entry, target.c_str());
    // Owner read and write always; no set-id or sticky bits.
    archive_entry_set_perm(entry, (archive_entry_perm(entry) & 0755) | (type == AE_IFDIR ? 0700 : 0600));
    const int w = archive_write_header(out.get(), entry);
    if (w != ARCHIVE_OK)
      return Fail(Result::WriteError, detail, std::string("cannot write ") + shown + ": " +
                                                  (archive_error_string(out.get()) ? archive_error_string(out.get()) : ""));
    if (type == AE_IFREG) {
      const void* block = nullptr;
      size_t size = 0;
      la_int64_t offset = 0;
      for (;;) {
        const int d = archive_read_data_block(in.get(), &block, &size, &offset);
        if (d == ARCHIVE_EOF) break;
        if (d != ARCHIVE_OK) return Fail(Result::Broken, detail, "truncated data: " + shown);
        // Each block is written at its own offset, so gaps in a sparse file keep their place.
        if (archive_write_data_block(out.get(), block, size, offset) != ARCHIVE_OK)
          return Fail(Result::WriteError, detail, "cannot write the data of " + shown);
      }
    }
    if (archive_write_finish_entry(out.get()) != ARCHIVE_OK) return Fail(Result::WriteError, detail, "cannot finish " + shown);
  }
  // An archive with just the top folder counts one entry and gives Ok; UpdateInstaller then
  // notices that the program is absent.
  if (entries == 0) return Fail(Result::Broken, detail, "empty archive");
  // Closing applies what libarchive puts off to the end, such as folder permissions, so Ok has to
  // wait for its result.
  if (archive_write_close(out.get()) != ARCHIVE_OK) return Fail(Result::WriteError, detail, "cannot close the files");
  return Result::Ok;
}

const char* PackageUnpacker::ResultName(Result result) {
  switch (result) {
    case Result::Ok: return "ok";
    case Result::Broken: return "broken archive";
    case Result::HostileEntry: return "refused entry";
    case Result::TooLarge: return "over the size cap";
    case Result::TooManyEntries: return "over the entry cap";
    case Result::WriteError: return "write error";
  }
  // Reached only by a value outside the enumeration.
  return "unknown";
}
