#include "module_file.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace tivok9 {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

template <class T>
bool read_at(std::ifstream& file, uint64_t offset, T& out) {
  file.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(file.read(reinterpret_cast<char*>(&out), sizeof out));
}

bool fits(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

}  // namespace

std::optional<std::u16string> truncated_module(const std::string& path) {
  if (path.find('/') == std::string::npos) return std::nullopt;
  std::error_code error;
  uint64_t size = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  Header header;
  if (error || !file || !read_at(file, 0, header)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass) {
    return std::nullopt;
  }
  const std::u16string cut_short = u"the file is cut short: it ends before the parts its ELF headers name";
  if (header.e_phentsize != sizeof(Segment) || !fits(header.e_phoff, uint64_t{header.e_phnum} * sizeof(Segment), size)) {
    return cut_short;
  }
  for (uint16_t i = 0; i < header.e_phnum; ++i) {
    Segment segment;
    if (!read_at(file, header.e_phoff + uint64_t{i} * sizeof(Segment), segment)) return cut_short;
    if (segment.p_type == PT_LOAD && !fits(segment.p_offset, segment.p_filesz, size)) return cut_short;
  }
  return std::nullopt;
}

}  // namespace tivok9
