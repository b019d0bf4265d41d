/*
 * Reads a whole file into a string as bytes. The path, taken as UTF-8, is opened for binary
 * reading, by its UTF-16 form on Windows, and read in 64 KiB blocks appended to the caller's
 * `text`. Any failure is returned as an errno value.
 */
#include "file_text.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace pinyin {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::FILE* OpenForReading(const std::string& path) {
#ifdef _WIN32
  // The name in UTF-16, so that any name opens whatever the system's code page.
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), nullptr, 0);
  // A path that is not valid UTF-8 has no UTF-16 name, so it is reported as not found.
  if (units == 0 && !path.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  std::wstring name(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), name.data(), units);
  return _wfopen(name.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

int ReadFileText(const std::string& path, std::string& text) {
  // Cleared first so that a stale errno is not taken for this call's failure.
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
  if (!file) return errno != 0 ? errno : ENOENT;
  char block[64 * 1024];
  std::size_t read;
  while ((read = std::fread(block, 1, sizeof block, file.get())) != 0) text.append(block, read);
  if (std::ferror(file.get())) return errno != 0 ? errno : EIO;
  return 0;
}

}  // namespace pinyin
