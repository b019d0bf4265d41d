#pragma once

#include <string>
#include <string_view>

namespace pinyin {

// The native routine: what `trans` does, over the same table. Each head is replaced by
// its reading and one space; every other UTF-16 unit (tone-marked vowels, surrogate
// halves, characters without an entry) is copied unchanged.
std::u16string Transliterate(std::u16string_view text);

// Appends the transliteration of `text` to `out`.
void AppendTransliteration(std::u16string_view text, std::u16string& out);

}  // namespace pinyin
