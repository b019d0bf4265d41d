#pragma once

#include <cstddef>

// The script the converter hands to a JScript host: line 1 assigns the pinyin table to
// the global `pydic`, lines 2 to 20 declare `trans(content)`. Code page 936 bytes, lines
// joined by CR LF, with a terminating NUL after PinyinScriptSize bytes.
extern const char PinyinScript[];
extern const std::size_t PinyinScriptSize;
