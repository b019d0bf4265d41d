#pragma once

#include <string>

namespace pinyin {

// Reads the whole file named `path` in UTF-8 (on Windows too, whatever the code page) into
// `text`. Returns 0, or the errno of what failed.
int ReadFileText(const std::string& path, std::string& text);

}  // namespace pinyin
