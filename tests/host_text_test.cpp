// The texts at the host's boundary: nothing is lost on the way there and back.

#include "host_text.h"

#include <gtest/gtest.h>

#include "code_page.h"

namespace pinyin::test {
namespace {

struct Utf8Case {
  const char* what;
  std::string_view bytes;
  std::u16string_view host;
};

const Utf8Case kUtf8Cases[] = {
    {"ASCII", "abc", u"abc"},
    {"two, three and four bytes", "é中𠀀", u"é中\xD840\xDC00"},
    {"a stray continuation byte", "\x80", u"\xDC80"},
    {"bytes F5 to FF", "\xF5\xFF", u"\xDCF5\xDCFF"},
    {"a truncated sequence", "\xE4\xB8!", u"\xDCE4\xDCB8!"},
    {"an overlong form", "\xC0\xAF", u"\xDCC0\xDCAF"},
    {"an encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
};

void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.what; }

class Utf8BoundaryCase : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8BoundaryCase, GoesToTheHostAndBackUnchanged) {
  EXPECT_EQ(Utf8ToHost(GetParam().bytes), GetParam().host);
  EXPECT_EQ(Utf8FromHost(GetParam().host), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, Utf8BoundaryCase, testing::ValuesIn(kUtf8Cases));

TEST(HostText, EveryByteSequenceComesBackUnchanged) {
  // Every pair of bytes, and every byte before a head.
  std::string bytes;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      bytes += static_cast<char>(a);
      bytes += static_cast<char>(b);
    }
    bytes += static_cast<char>(a);
    bytes += "中";
  }
  EXPECT_EQ(Utf8FromHost(Utf8ToHost(bytes)), bytes);
}

#ifndef _WIN32
// Code page 936 on Linux: what cannot be decoded or encoded is replaced, never an error.
TEST(CodePage936, ReplacesWhatItCannotDecodeOrEncode) {
  EXPECT_EQ(DecodeCp936("a\x81"), u"a\uFFFD");
  EXPECT_EQ(DecodeCp936("\xD6\xD0"), u"中");
  EXPECT_EQ(EncodeCp936(u"a😀b"), "a??b");
  EXPECT_EQ(EncodeCp936(u"中"), "\xD6\xD0");
}
#endif

#ifdef _WIN32
TEST(HostText, CharactersTheCodePageCannotHoldBecomeItsDefaultCharacter) {
  std::u16string text;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    text += u"ก中";  // Thai is not in code page 936
    expected += "?\xD6\xD0";
  }
  EXPECT_EQ(ProgramTextFromHost(text), expected);
  EXPECT_EQ(ProgramTextFromHost(u"\xD800x"), "?x");
}
#endif

}  // namespace
}  // namespace pinyin::test
