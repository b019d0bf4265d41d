// The rules every entry of the pinyin table meets, checked on the table as the program
// carries it (inside the script text) and on the native index built from the same data.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "pinyin_index.h"
#include "table_support.h"

namespace pinyin::test {
namespace {

constexpr std::u16string_view kWithoutEntry =
    u"丆乊乥兙兛兝兞兡兣嗧屗斏曢朑桛歚毜毝毮烪焑燞瓧瓩瓰瓱瓸瓼甅癷皼祍稥聁聣艈茒蒊蓞藔虲蝊袰贘躼辪鍂鎼鐢闧霻鶑";
constexpr std::u16string_view kMarkedVowels = u"āáǎàēéěèīíǐìōóǒòūúǔùǘǚǜ";

bool IsMarked(char16_t c) { return kMarkedVowels.find(c) != kMarkedVowels.npos; }

TEST(PinyinTable, HoldsExactlyTheHeadsOfTheRangeButTheFiftyTwo) {
  ASSERT_EQ(kWithoutEntry.size(), 52u);
  std::set<char16_t> heads;
  for (const Entry& entry : Entries()) {
    EXPECT_TRUE(heads.insert(entry.head).second) << "twice: U+" << std::hex << int(entry.head);
  }
  EXPECT_EQ(Entries().size(), 20850u);
  EXPECT_EQ(kEntryCount, 20850u);
  for (char32_t c = kFirstHead; c <= kLastHead; ++c) {
    const bool listed = kWithoutEntry.find(static_cast<char16_t>(c)) != kWithoutEntry.npos;
    EXPECT_EQ(heads.count(static_cast<char16_t>(c)), listed ? 0u : 1u) << "U+" << std::hex << unsigned(c);
  }
}

TEST(PinyinTable, StringIsEntriesEachEndedByAComma) {
  const std::u16string_view pydic = Pydic();
  ASSERT_FALSE(pydic.empty());
  EXPECT_EQ(pydic.back(), u',');
  EXPECT_EQ(pydic.find(u",,"), pydic.npos);
  for (char16_t c : u" \t\r\n\"'\\") EXPECT_EQ(pydic.find(c), pydic.npos) << int(c);
}

TEST(PinyinTable, ReadingsUseOnlyTheReadingAlphabet) {
  for (const Entry& entry : Entries()) {
    const std::u16string& r = entry.reading;
    EXPECT_TRUE(r.size() >= 1 && r.size() <= 6) << r.size();
    const bool jun = r == u"jun1" || r == u"jun4";
    for (char16_t c : r) {
      const bool letter = c >= u'a' && c <= u'z' && c != u'v';
      const bool digit = jun && (c == u'1' || c == u'4');
      EXPECT_TRUE(letter || IsMarked(c) || digit) << "head U+" << std::hex << int(entry.head);
      // Only the marked vowels lie above 200, below the lowest head and the lowest mark, à.
      EXPECT_TRUE(IsMarked(c) ? c >= 224 : c < 200);
    }
  }
}

// The tone mark sits on a, else on e, else on the o of ou, else on the last vowel.
std::size_t ExpectedMark(const std::u16string& letters) {
  for (char16_t vowel : {u'a', u'e'}) {
    if (const std::size_t at = letters.find(vowel); at != letters.npos) return at;
  }
  if (letters.find(u"ou") != letters.npos) return letters.find(u"ou");
  return letters.find_last_of(u"iouü");
}

TEST(PinyinTable, ReadingsFollowTheOrthography) {
  for (const Entry& entry : Entries()) {
    const std::u16string& r = entry.reading;
    const auto marks = std::count_if(r.begin(), r.end(), IsMarked);
    const auto digits = std::count_if(r.begin(), r.end(), [](char16_t c) { return c == u'1' || c == u'4'; });
    EXPECT_LE(marks + digits, 1) << "head U+" << std::hex << int(entry.head);
    const Syllable syllable = SplitReading(r);
    if (marks == 1) {
      const auto at = static_cast<std::size_t>(std::find_if(r.begin(), r.end(), IsMarked) - r.begin());
      EXPECT_EQ(at, ExpectedMark(syllable.letters)) << "head U+" << std::hex << int(entry.head);
    }
    // jun always carries its digit, and only jun does.
    EXPECT_EQ(syllable.letters == u"jun", digits == 1) << "head U+" << std::hex << int(entry.head);
    // ü stands only right after an initial l or n (and is always marked: the alphabet
    // has no plain ü); lüe and nüe are written lue and nue.
    const std::size_t u_umlaut = syllable.letters.find(u'ü');
    if (u_umlaut != std::u16string::npos) {
      EXPECT_EQ(u_umlaut, 1u);
      EXPECT_TRUE(syllable.letters == u"lü" || syllable.letters == u"nü") << "head U+" << std::hex << int(entry.head);
    }
  }
}

// Syllables compare letter by letter with ü after u; a syllable precedes its extensions.
std::u16string SortKey(std::u16string letters) {
  std::replace(letters.begin(), letters.end(), u'ü', u'v');
  return letters;
}

TEST(PinyinTable, EntriesStandInSyllableThenToneOrder) {
  const auto& entries = Entries();
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const Syllable before = SplitReading(entries[i - 1].reading);
    const Syllable after = SplitReading(entries[i].reading);
    const auto key_before = std::make_pair(SortKey(before.letters), before.tone);
    const auto key_after = std::make_pair(SortKey(after.letters), after.tone);
    EXPECT_LE(key_before, key_after) << "entry " << i;
  }
}

TEST(PinyinTable, BeginsWithTheFirstEntriesAndEndsInZuoFourthTone) {
  constexpr std::u16string_view kBeginning = u"吖ā,阿ā,啊ā,锕ā,錒ā,嗄á,厑ae,哎āi,";
  EXPECT_EQ(Pydic().substr(0, kBeginning.size()), kBeginning);
  const Syllable last = SplitReading(Entries().back().reading);
  EXPECT_EQ(last.letters, u"zuo");
  EXPECT_EQ(last.tone, 4);
}

TEST(PinyinTable, SyllableAHasOnlyTheFirstEntriesInTonesOneAndTwo) {
  std::map<int, int> tones;
  for (const Entry& entry : Entries()) {
    const Syllable s = SplitReading(entry.reading);
    if (s.letters == u"a") ++tones[s.tone];
  }
  EXPECT_EQ(tones, (std::map<int, int>{{1, 5}, {2, 1}}));
}

TEST(PinyinTable, NativeIndexHoldsTheSameReadings) {
  std::map<char16_t, std::u16string> readings;
  for (const Entry& entry : Entries()) readings[entry.head] = entry.reading;
  for (char32_t c = kFirstHead - 1; c <= kLastHead + 1; ++c) {
    const auto found = readings.find(static_cast<char16_t>(c));
    EXPECT_EQ(ReadingOf(c), found == readings.end() ? u"" : found->second) << "U+" << std::hex << unsigned(c);
  }
  for (char32_t c : {U'\0', U'a', U'ā', U'〇', U'\x3400', U'\xF900', U'\x20000'}) EXPECT_EQ(ReadingOf(c), u"");
}

}  // namespace
}  // namespace pinyin::test
