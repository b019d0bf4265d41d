/*
 * Turns the text of a user's dictionary file into words of head numbers with their syllables and
 * merges them into a list sorted by heads. Add reads the text a line at a time and checks each
 * line's UTF-8, characters and readings with the helpers above it. It gathers the words in a map
 * and merges them only after every line has passed, so a wrong line leaves the stored words as
 * they were. SyllableOf, which Add uses for each reading, is a binary search of the sorted
 * spelling table.
 */
#include "user_words.h"

#include <algorithm>
#include <map>

#include "word_data.h"

namespace pinyin::words {

namespace {

// A line's fields split at `separator`, empty ones skipped.
std::vector<std::string_view> Fields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    // find gives npos where no separator is left, and min turns that into the line's length, so
    // the last field is taken whole; end == 0 skips the empty field between two separators, so "a
    // b" gives "a" and "b".
    const std::size_t end = std::min(line.find(separator), line.size());
    if (end != 0) fields.push_back(line.substr(0, end));
    line.remove_prefix(std::min(end + 1, line.size()));
  }
  return fields;
}

// The code points of `text`, or nothing where it is not UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF are not).
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // C0, C1, F5 to FF and the continuation bytes 80 to BF get length 0 as leads, so any of them
    // starting a character fails.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || text.size() - i < length) return std::nullopt;
    // A lead keeps its low 7 - length bits: 0xE4, three bytes long, with 0x7F >> 3 = 0x0F keeps 4.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = c << 6 | (next & 0x3F);
    }
    // The least code point each length may carry; below it the form is overlong, as E0 80 80
    // decodes to 0 < 0x800.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    decoded += c;
    i += length;
  }
  return decoded;
}

// A code point in UTF-8.
std::string EncodeUtf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  std::string bytes(length, '\0');
  // Fills the continuation bytes from the last, six bits each, shifting c down so the lead gets
  // what is left: U+4E2D gives E4 B8 AD.
  for (std::size_t k = length - 1; k > 0; --k, c >>= 6) bytes[k] = static_cast<char>(0x80 | (c & 0x3F));
  bytes[0] = static_cast<char>(kLead[length] | c);
  return bytes;
}

// A character reading by words reads: in the table, or one of the others with a reading.
bool IsHead(char32_t c) {
  const std::uint32_t head = HeadOf(c);
  // A character with no lone syllable counts as none of the table.
  return head != kNoHead && kLoneSyllable[head] != 0;
}

// "'text' what", the way a message names what it quotes.
std::string Quoted(std::string_view text, std::string_view what) {
  std::string message = "'";
  message.append(text).append("' ").append(what);
  return message;
}

}  // namespace

std::uint16_t SyllableOf(std::string_view reading) {
  const Spelling* end = kSpellings + kSpellingCount;
  const Spelling* found = std::lower_bound(
      kSpellings, end, reading, [](const Spelling& spelling, std::string_view text) { return spelling.text < text; });
  // Only an exact match of the text counts; a mere neighbour in the order gives 0.
  return found != end && found->text == reading ? found->syllable : 0;
}

std::optional<UserWords::Error> UserWords::Add(std::string_view text) {
  std::map<std::u16string, std::vector<std::uint16_t>> added;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a byte-order mark
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Skipped lines still count in number, so an error names the file's own line.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#')) continue;

    if (!DecodeUtf8(line)) return Error{number, "not UTF-8"};
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return Error{number, "expected a word, a tab and its readings"};
    // Decoding cannot fail here: the whole line decoded, and a tab byte never lies inside a
    // multi-byte sequence.
    const std::u32string word = *DecodeUtf8(line.substr(0, tab));
    for (char32_t c : word) {
      if (!IsHead(c)) return Error{number, Quoted(EncodeUtf8(c), "is not a Chinese character of the table")};
    }
    const std::vector<std::string_view> readings = Fields(line.substr(tab + 1), ' ');
    if (readings.size() != word.size()) {
      return Error{number, std::to_string(readings.size()) + " readings for a word of " + std::to_string(word.size()) +
                               " characters"};
    }
    std::vector<std::uint16_t> syllables;
    for (std::string_view reading : readings) {
      std::string lower(reading);
      // Only ASCII capitals are lowered, so "Zhōng" becomes "zhōng" and marked letters stay as
      // they are.
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
      const std::uint16_t syllable = SyllableOf(lower);
      if (syllable == 0) return Error{number, Quoted(reading, "is not a pinyin reading")};
      syllables.push_back(syllable);
    }
    std::u16string heads;
    for (char32_t c : word) heads += static_cast<char16_t>(HeadOf(c));
    // A word given twice in one file keeps the readings of its later line.
    added[heads] = std::move(syllables);
  }

  // Merged with the words of earlier files; a word given again takes its last readings.
  for (auto& [heads, syllables] : added) {
    auto at = std::lower_bound(words_.begin(), words_.end(), heads,
                               [](const Word& w, const std::u16string& h) { return w.heads.compare(h) < 0; });
    if (at == words_.end() || at->heads != heads) at = words_.insert(at, Word{heads, 0});
    // A word given again points at its new syllables, appended at the end; its old ones stay in
    // syllables_, unused.
    at->first_syllable = syllables_.size();
    syllables_.insert(syllables_.end(), syllables.begin(), syllables.end());
    // longest_ bounds the lengths ForEachAt tries.
    longest_ = std::max(longest_, heads.size());
  }
  return std::nullopt;
}

}  // namespace pinyin::words
