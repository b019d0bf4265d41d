// A large regular file read in place: its bytes from where it was left, the position left at
// the end of them; small files and pipes read as before; on POSIX systems, a file cut short
// while it is read reported instead of killing the program.

#include "mapped_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pinyin::console {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// `size` bytes that differ from their neighbours.
std::string Bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// A temporary file holding `bytes`, at its start.
File Holding(const std::string& bytes) {
  File file(std::tmpfile());
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
  std::fflush(file.get());
  std::rewind(file.get());
  return file;
}

TEST(MappedFile, GivesTheFileFromItsPositionAndLeavesItAtTheEnd) {
  for (const std::size_t size : {MappedFile::kLeastMapped + 4097, MappedFile::kWindow + 3 * 65536 + 5}) {
    const std::string bytes = Bytes(size + 1000);
    const File file = Holding(bytes);
    ASSERT_EQ(std::fseek(file.get(), 1000, SEEK_SET), 0);  // read that far by another
    std::string got;
    {
      MappedFile mapped(file.get());
      for (std::string_view window; !(window = mapped.Next()).empty();) got += window;
      EXPECT_FALSE(mapped.cut_short());
    }
    EXPECT_TRUE(got == bytes.substr(1000)) << size;
    EXPECT_EQ(std::fgetc(file.get()), EOF) << size;  // what reads on finds the end
  }
}

TEST(MappedFile, LeavesSmallFilesAndPipesToBeRead) {
  const File small = Holding(Bytes(MappedFile::kLeastMapped - 1));
  EXPECT_TRUE(MappedFile(small.get()).Next().empty());
  int ends[2];
#ifdef _WIN32
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  const File pipe_end(_fdopen(ends[0], "rb"));
#else
  ASSERT_EQ(pipe(ends), 0);
  const File pipe_end(fdopen(ends[0], "rb"));
#endif
  EXPECT_TRUE(MappedFile(pipe_end.get()).Next().empty());
#ifdef _WIN32
  _close(ends[1]);
#else
  close(ends[1]);
#endif
}

#ifndef _WIN32

// A file of `size` bytes in a folder of its own, for another program to shorten.
class NamedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/mapped_file_testXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    path_ = folder_ + "/text";
  }
  void TearDown() override {
    std::remove(path_.c_str());
    std::remove((folder_ + "/other").c_str());
    rmdir(folder_.c_str());
  }
  File Make(std::size_t size) {
    bytes_ = Bytes(size);
    File file(std::fopen(path_.c_str(), "w+b"));
    EXPECT_EQ(std::fwrite(bytes_.data(), 1, size, file.get()), size);
    std::fflush(file.get());
    std::rewind(file.get());
    return file;
  }

  std::string folder_, path_, bytes_;
};

// Another program shortens the file while it is read: what it lost reads as zeros and is
// reported; the program lives on.
TEST_F(NamedFileTest, AFileCutShortReadsAsZerosAndIsReported) {
  const std::size_t size = 3 << 20, kept = 1 << 20;
  const File file = Make(size);
  MappedFile mapped(file.get());
  const std::string_view window = mapped.Next();
  ASSERT_EQ(window.size(), size);
  ASSERT_EQ(truncate(path_.c_str(), static_cast<off_t>(kept)), 0);
  EXPECT_EQ(window[kept - 1], bytes_[kept - 1]);
  EXPECT_EQ(window[kept + 4096 + 7], 0);
  EXPECT_EQ(window[size - 1], 0);
  EXPECT_TRUE(mapped.cut_short());
  EXPECT_TRUE(mapped.Next().empty());
}

// A fault elsewhere (another mapped file cut short) still ends the program, as without the
// reader.
TEST_F(NamedFileTest, OtherFaultsStillEndTheProgram) {
  const File file = Make(3 << 20);
  EXPECT_EXIT(
      {
        alarm(10);  // a fault handled over and over would never end
        MappedFile mapped(file.get());
        mapped.Next();
        const std::string other = folder_ + "/other";
        const int descriptor = open(other.c_str(), O_RDWR | O_CREAT, 0600);
        if (ftruncate(descriptor, 8192) != 0) std::exit(1);
        const auto* bytes =
            static_cast<const volatile char*>(mmap(nullptr, 8192, PROT_READ, MAP_SHARED, descriptor, 0));
        if (ftruncate(descriptor, 0) != 0) std::exit(1);
        std::exit(bytes[4096]);
      },
      testing::KilledBySignal(SIGBUS), "");
}

#endif

}  // namespace
}  // namespace pinyin::console
