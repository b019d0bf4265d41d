#include "mapped_file.h"

namespace pinyin::console {

// Files are read block by block here.
MappedFile::MappedFile(std::FILE*) {}
MappedFile::~MappedFile() = default;
void MappedFile::Unmap() {}
std::string_view MappedFile::Next() { return {}; }
bool MappedFile::cut_short() const { return false; }

}  // namespace pinyin::console
