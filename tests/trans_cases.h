/*
 * Holds the shared cases that the transliteration tests run as parameters, each a label, an input
 * and its expected output. PrintTo prints only the label, so each case is reported by what it
 * shows.
 */
#pragma once

// What `trans` gives for each of the conversion's edge cases: one row an input and its
// output. The native routine and every script host are held to the same rows.

#include <ostream>
#include <string_view>

namespace pinyin::test {

// input and output are views of literals; rows with an embedded NUL or a lone surrogate give the
// length explicitly, so the view does not stop at the first NUL.
struct TransCase {
  const char* what;
  std::u16string_view input;
  std::u16string_view output;
};

// As the rows show, each head becomes its reading plus one space, and nothing is put before it.
// The other units in these rows are copied unchanged: punctuation, marked vowels, NUL, surrogates,
// and 丆, which sits in the range but has no entry. Because output letters are never heads,
// converting a result again returns it. In "NUL is copied", 'a', NUL and "zhōng " make 8 units.
inline const TransCase kTransCases[] = {
    {"empty text", u"", u""},
    {"ASCII is copied, no space added", u"abc 123", u"abc 123"},
    {"one space after each reading, the last too", u"中国", u"zhōng guó "},
    {"no space before a reading", u"Chinese中文", u"Chinesezhōng wén "},
    {"full-width punctuation copied", u"你好，世界！", u"nǐ hǎo ，shì jiè ！"},
    {"line breaks stay", u"中\r\n国", u"zhōng \r\nguó "},
    {"digits and full stop copied", u"第3章。", u"dì 3zhāng 。"},
    {"the tone digit of jun", u"军队", u"jun1 duì "},
    {"a range character without entry", u"一丆一", u"yī 丆yī "},
    {"ideographic zero is no head", u"〇", u"〇"},
    {"the first entry", u"吖", u"ā "},
    {"shuan", u"傱", u"shuǎn "},
    {"the last code point of the range", u"龥", u"yuè "},
    {"codes 128 to 200 copied", u"°·±È", u"°·±È"},
    {"codes above 200 outside the table copied", u"É×êüǖ", u"É×êüǖ"},
    {"a first-tone vowel is copied", u"ā", u"ā"},
    {"a fourth-tone vowel is copied", u"à", u"à"},
    {"pinyin is copied", u"bàba", u"bàba"},
    {"pinyin with third tones is copied", u"nǐ hǎo", u"nǐ hǎo"},
    {"converting a result again keeps it", u"zhōng guó ", u"zhōng guó "},
    {"accented Latin before a head", u"Pokémon中国", u"Pokémonzhōng guó "},
    {"accented Latin", u"café", u"café"},
    {"every marked vowel", u"āáǎàēéěèīíǐìōóǒòūúǔùǘǚǜ", u"āáǎàēéěèīíǐìōóǒòūúǔùǘǚǜ"},
    {"a surrogate pair comes out whole", u"\U00020000中", u"\U00020000zhōng "},
    {"lone surrogate halves are copied", std::u16string_view(u"\xD840中\xDC00", 3), u"\xD840zhōng \xDC00"},
    {"an extension A ideograph is no head", u"\x3400", u"\x3400"},
    {"a compatibility ideograph is no head", u"\xF900", u"\xF900"},
    {"NUL is copied", std::u16string_view(u"a\0中", 3), std::u16string_view(u"a\0zhōng ", 8)},
    {"tab and other controls", u"\t中\x7F", u"\tzhōng \x7F"},
};

// Tests are named by what their row shows.
inline void PrintTo(const TransCase& c, std::ostream* out) { *out << c.what; }

}  // namespace pinyin::test
