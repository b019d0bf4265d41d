/*
 * Recovers the pinyin table from the embedded script text. The code page 936 bytes are decoded,
 * the quoted string on the first line is cut out, and that string is split into head and reading
 * entries. ScriptText and Entries cache their results in function statics, so each is built once
 * per process. The file also splits a reading into letters and tone, and parses the head+reading
 * rows the tests write by hand.
 */
#include "table_support.h"

#include <stdexcept>

#include "code_page.h"
#include "pinyin_script.h"

namespace pinyin::test {

const std::u16string& ScriptText() {
  static const std::u16string text = DecodeCp936({PinyinScript, PinyinScriptSize});
  return text;
}

// Throws unless the text opens with var pydic=" and holds a closing "; somewhere after it; the
// first "; ends the table, so the table itself must not contain one.
std::u16string_view Pydic() {
  static constexpr std::u16string_view kOpening = u"var pydic=\"";
  const std::u16string_view text = ScriptText();
  const std::size_t end = text.find(u"\";");
  if (text.substr(0, kOpening.size()) != kOpening || end == text.npos) throw std::runtime_error("no pydic");
  return text.substr(kOpening.size(), end - kOpening.size());
}

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> result;
    const std::u16string_view pydic = Pydic();
    // Each piece up to a comma is one head unit followed by its reading; after the table's final
    // comma start equals the size, so no empty entry is added.
    for (std::size_t start = 0; start < pydic.size();) {
      std::size_t comma = pydic.find(u',', start);
      if (comma == pydic.npos) comma = pydic.size();
      result.push_back({pydic[start], std::u16string(pydic.substr(start + 1, comma - start - 1))});
      start = comma + 1;
    }
    return result;
  }();
  return entries;
}

// A digit 1 or 4 sets the tone directly; a marked vowel is replaced by its plain letter and its
// place in the group gives the tone, so "lǜ" yields letters "lü" and tone 4. A reading with
// neither keeps tone 0.
Syllable SplitReading(std::u16string_view reading) {
  static constexpr std::u16string_view kMarked[] = {u"āáǎà", u"ēéěè", u"īíǐì", u"ōóǒò", u"ūúǔù", u"ǖǘǚǜ"};
  static constexpr char16_t kPlain[] = u"aeiou";
  Syllable result{{}, 0};
  for (char16_t c : reading) {
    if (c == u'1' || c == u'4') {
      result.tone = c - u'0';
      continue;
    }
    bool marked = false;
    for (int vowel = 0; vowel < 6 && !marked; ++vowel) {
      const std::size_t tone = kMarked[vowel].find(c);
      if (tone != std::u16string_view::npos) {
        // The sixth group stands for ü, which kPlain does not hold, so it is written out here.
        result.letters += vowel == 5 ? u'ü' : kPlain[vowel];
        result.tone = static_cast<int>(tone) + 1;
        marked = true;
      }
    }
    if (!marked) result.letters += c;
  }
  return result;
}

// Splits on single spaces and skips empty pieces, so doubled or trailing spaces add nothing; the
// first unit of each piece is the head and the rest is its reading.
std::vector<Entry> ParseHeadsAndReadings(std::u16string_view text) {
  std::vector<Entry> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u' ', start);
    if (end == text.npos) end = text.size();
    if (end > start) entries.push_back({text[start], std::u16string(text.substr(start + 1, end - start - 1))});
    start = end + 1;
  }
  return entries;
}

}  // namespace pinyin::test
