#include <io.h>
#include <windows.h>

#include <algorithm>

#include "mapped_file.h"

namespace pinyin::console {

// The system refuses to shorten a file while a view of it is open, so nothing is lost while
// it is read.
MappedFile::MappedFile(std::FILE* file) {
  const int descriptor = _fileno(file);
  if (descriptor < 0) return;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  LARGE_INTEGER size;
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) return;
  const __int64 position = _lseeki64(descriptor, 0, SEEK_CUR);
  if (position < 0 || size.QuadPart - position < static_cast<__int64>(kLeastMapped)) return;
  descriptor_ = descriptor;
  next_ = static_cast<std::uint64_t>(position);
  end_ = static_cast<std::uint64_t>(size.QuadPart);
}

MappedFile::~MappedFile() { Unmap(); }

void MappedFile::Unmap() {
  if (window_ == nullptr) return;
  UnmapViewOfFile(window_);
  window_ = nullptr;
}

std::string_view MappedFile::Next() {
  if (descriptor_ < 0) return {};
  Unmap();
  if (next_ >= end_) return {};
  // A view begins on the system's allocation granularity; the first may begin before the
  // file's position.
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::uint64_t offset = next_ / system.dwAllocationGranularity * system.dwAllocationGranularity;
  const std::size_t skip = static_cast<std::size_t>(next_ - offset);
  const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, end_ - offset));
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor_));
  const HANDLE mapping = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return {};  // read from here on
  void* const window = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(offset >> 32),
                                     static_cast<DWORD>(offset & 0xFFFFFFFF), size);
  CloseHandle(mapping);  // the view keeps what it needs
  if (window == nullptr) return {};
  window_ = window;
  window_size_ = size;
  next_ = offset + size;
  _lseeki64(descriptor_, static_cast<__int64>(next_), SEEK_SET);
  return {static_cast<const char*>(window) + skip, size - skip};
}

bool MappedFile::cut_short() const { return false; }

}  // namespace pinyin::console
