#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace pinyin::console {

// A regular file's bytes from its current position, mapped into memory a window at a time,
// so that they are converted where they lie instead of being copied block by block. A file
// that is small, not regular, or that the system does not map gives no window: read it.
// After the last window the file's position is at the end of what was mapped, and reading
// goes on from there (with what was added since).
class MappedFile {
 public:
  explicit MappedFile(std::FILE* file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // The next window of the file's bytes, valid until the next call; empty at the end.
  std::string_view Next();

  // Whether part of the file could not be read while mapped (cut short by another program,
  // or a read error): those bytes read as zeros.
  bool cut_short() const;

  static constexpr std::size_t kLeastMapped = 1 << 20;  // smaller files are read
  static constexpr std::size_t kWindow = 64 << 20;

 private:
  void Unmap();

  int descriptor_ = -1;
  std::uint64_t next_ = 0;  // the file offset of the next window
  std::uint64_t end_ = 0;   // the file's size when it was opened
  void* window_ = nullptr;
  std::size_t window_size_ = 0;
};

}  // namespace pinyin::console
