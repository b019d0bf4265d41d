#pragma once

// The pinyin table as the program carries it: parsed out of the script text.

#include <string>
#include <string_view>
#include <vector>

namespace pinyin::test {

struct Entry {
  char16_t head;
  std::u16string reading;
};

// The script text, decoded from its code page 936 bytes.
const std::u16string& ScriptText();

// The table string of the script's first line, without its quotation marks.
std::u16string_view Pydic();

// The entries of Pydic() in table order.
const std::vector<Entry>& Entries();

// A reading split into its syllable (ü kept) and its tone, 0 for none.
struct Syllable {
  std::u16string letters;
  int tone;
};
Syllable SplitReading(std::u16string_view reading);

// "中zhōng 国guó" -> {{u'中', u"zhōng"}, {u'国', u"guó"}}
std::vector<Entry> ParseHeadsAndReadings(std::u16string_view text);

}  // namespace pinyin::test
