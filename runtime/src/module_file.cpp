/*
 * Looks at a module's path and reports a reason to refuse it, or nothing. unloadable_module opens
 * the path once and takes the file's type and size from that descriptor; cut_short then reads the
 * ELF headers through it and compares the ranges they name with the size. An empty answer
 * therefore means either that the checks passed or that the file was not judged here, and the
 * caller goes on to dlopen in both cases.
 */
#include "module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace tivok9 {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// Opened without blocking, so that a FIFO with no writer does not hold us here.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  // A copy would hold the same descriptor, and both destructors would close it.
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool is_open() const { return fd_ >= 0; }
  std::optional<struct stat> status() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return std::nullopt;
    return info;
  }
  template <class T>
  bool read_at(uint64_t offset, T& out) const {
    // A read that ends early counts as a failure, so `out` is completely filled whenever this
    // returns true.
    return ::pread(fd_, &out, sizeof out, static_cast<off_t>(offset)) == static_cast<ssize_t>(sizeof out);
  }

 private:
  int fd_;
};

bool fits(uint64_t offset, uint64_t length, uint64_t size) {
  // Written as a subtraction because offset + length can wrap around: with offset 100, length 2^64
  // - 50 and size 200 the sum would be 50 and seem to fit, while here the length is compared with
  // 100 and refused.
  return offset <= size && length <= size - offset;
}

std::optional<std::u16string> cut_short(const ReadOnlyFile& file, uint64_t size) {
  Header header;
  if (!file.read_at(0, header)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass) {
    return std::nullopt;
  }
  const std::u16string why = u"the file is cut short: it ends before the parts its ELF headers name";
  // The loop below steps by sizeof(Segment), so a table with entries of another size could not be
  // read correctly.
  if (header.e_phentsize != sizeof(Segment) ||
      !fits(header.e_phoff, uint64_t{header.e_phnum} * sizeof(Segment), size)) {
    return why;
  }
  for (uint16_t i = 0; i < header.e_phnum; ++i) {
    Segment segment;
    if (!file.read_at(header.e_phoff + uint64_t{i} * sizeof(Segment), segment)) return why;
    // Only PT_LOAD segments are mapped from the file. p_filesz is compared rather than p_memsz,
    // since the memory beyond it is filled with zeros and needs no bytes in the file.
    if (segment.p_type == PT_LOAD && !fits(segment.p_offset, segment.p_filesz, size)) return why;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> unloadable_module(const std::string& path) {
  if (path.find('/') == std::string::npos) return std::nullopt;
  ReadOnlyFile file(path);
  if (!file.is_open()) return std::nullopt;
  auto info = file.status();
  if (!info) return std::nullopt;
  if (!S_ISREG(info->st_mode)) return u"it is not a regular file";
  return cut_short(file, static_cast<uint64_t>(info->st_size));
}

}  // namespace tivok9
