#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "mapped_file.h"

namespace pinyin::console {

namespace {

// A mapped file cut short by another program raises SIGBUS where its lost pages are read, as
// does a page that fails to be read from its disk. The handler maps zeros over the rest of
// the window and notes it: the conversion ends, and the program reports the loss instead of
// being killed. One file is mapped at a time; the window is shared with the handler here.
std::atomic<bool> file_mapped{false};
std::atomic<char*> window_begin{nullptr};
std::atomic<char*> window_end{nullptr};
std::atomic<bool> window_cut_short{false};
std::size_t page_size = 0;
struct sigaction previous_action;

void OnBusError(int signal, siginfo_t* info, void*) {
  char* const begin = window_begin.load();
  char* const end = window_end.load();
  char* const at = static_cast<char*>(info->si_addr);
  if (begin != nullptr && at >= begin && at < end) {
    char* const page = begin + (at - begin) / page_size * page_size;
    if (mmap(page, end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      window_cut_short.store(true);
      return;
    }
  }
  // Not ours: given to what would have had it without this handler.
  sigaction(SIGBUS, &previous_action, nullptr);
  raise(signal);
}

}  // namespace

MappedFile::MappedFile(std::FILE* file) {
  const int descriptor = fileno(file);
  struct stat status;
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return;
  const off_t position = lseek(descriptor, 0, SEEK_CUR);
  if (position < 0 || status.st_size - position < static_cast<off_t>(kLeastMapped)) return;
  if (file_mapped.exchange(true)) return;  // another file is mapped
  page_size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  struct sigaction action = {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGBUS, &action, &previous_action) != 0) {
    file_mapped.store(false);
    return;
  }
  window_cut_short.store(false);
  descriptor_ = descriptor;
  next_ = static_cast<std::uint64_t>(position);
  end_ = static_cast<std::uint64_t>(status.st_size);
}

MappedFile::~MappedFile() {
  if (descriptor_ < 0) return;
  Unmap();
  sigaction(SIGBUS, &previous_action, nullptr);
  file_mapped.store(false);
}

void MappedFile::Unmap() {
  if (window_ == nullptr) return;
  window_begin.store(nullptr);
  window_end.store(nullptr);
  munmap(window_, window_size_);
  window_ = nullptr;
}

std::string_view MappedFile::Next() {
  if (descriptor_ < 0) return {};
  Unmap();
  if (next_ >= end_ || window_cut_short.load()) return {};
  // A window begins on a page; the first may begin before the file's position.
  const std::uint64_t offset = next_ / page_size * page_size;
  const std::size_t skip = static_cast<std::size_t>(next_ - offset);
  const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, end_ - offset));
  void* const window = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor_, static_cast<off_t>(offset));
  if (window == MAP_FAILED) return {};  // read from here on
  window_ = window;
  window_size_ = size;
  window_begin.store(static_cast<char*>(window));
  window_end.store(static_cast<char*>(window) + size);
  next_ = offset + size;
  lseek(descriptor_, static_cast<off_t>(next_), SEEK_SET);
  return {static_cast<const char*>(window) + skip, size - skip};
}

bool MappedFile::cut_short() const { return descriptor_ >= 0 && window_cut_short.load(); }

}  // namespace pinyin::console
