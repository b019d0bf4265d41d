// The layout of the script text the converter hands to a JScript host.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "code_page.h"
#include "host_text.h"
#include "pinyin_script.h"
#include "table_support.h"

namespace pinyin::test {
namespace {

// Splits on CRLF only, so a lone CR or LF stays inside a line; text that ends in CRLF gives an
// empty last line and empty text gives one empty line, e.g. u"a\r\nb" gives {"a", "b"}.
std::vector<std::u16string> Lines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(u"\r\n", start)) != text.npos; start = end + 2) {
    lines.emplace_back(text.substr(start, end - start));
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

// Reads in binary mode so line ends arrive unchanged; a missing file gives an empty string, which
// RoutineIsTransJs stops on with its ASSERT.
std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The byte at PinyinScriptSize must be NUL and strlen must stop exactly there, so no NUL sits
// earlier in the script; decoding must produce no U+FFFD, re-encoding must give back the same
// bytes, and the text must not open with a byte order mark.
TEST(ScriptText, IsCodePage936EndedByOneNul) {
  EXPECT_EQ(PinyinScript[PinyinScriptSize], '\0');
  EXPECT_EQ(std::strlen(PinyinScript), PinyinScriptSize);
  const std::string_view bytes(PinyinScript, PinyinScriptSize);
  const std::u16string text = DecodeCp936(bytes);
  EXPECT_EQ(text.find(u'\xFFFD'), text.npos);
  EXPECT_EQ(EncodeCp936(text), bytes);
  EXPECT_NE(text.front(), u'\xFEFF');
}

TEST(ScriptText, HasTwentyLinesJoinedByCrLfOnly) {
  const std::vector<std::u16string> lines = Lines(ScriptText());
  ASSERT_EQ(lines.size(), 20u);
  for (const std::u16string& line : lines) {
    // Lines() splits on CRLF, so a CR or LF found here is a line end that is not a CRLF pair.
    EXPECT_EQ(line.find_first_of(u"\r\n"), line.npos);
    // Indentation is by tabs only.
    const std::size_t code = line.find_first_not_of(u'\t');
    EXPECT_EQ(line.substr(0, code).find(u' '), std::u16string::npos);
    // A line that is empty or holds only tabs has no first code character and is skipped.
    if (code != line.npos) {
      EXPECT_NE(line[code], u' ');
    }
  }
}

TEST(ScriptText, FirstLineAssignsTheTableOthersDeclareTrans) {
  const std::vector<std::u16string> lines = Lines(ScriptText());
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], u"var pydic=\"" + std::u16string(Pydic()) + u"\";");
  EXPECT_EQ(lines[1], u"function trans(content){");
  EXPECT_EQ(lines[2], u"\tvar con=content;");
  EXPECT_EQ(lines[3], u"\tvar str='';");
  EXPECT_EQ(lines[18], u"\treturn str;");
  EXPECT_EQ(lines[19], u"}");
}

TEST(ScriptText, RoutineIsTransJs) {
  // Everything after the first line, which holds the table, must be trans.js with each LF turned
  // into CRLF.
  std::string routine = ReadFile(PINYIN_SOURCE_DIR "/script/trans.js");
  ASSERT_FALSE(routine.empty());
  std::string script(PinyinScript, PinyinScriptSize);
  script = script.substr(script.find("\r\n") + 2);
  std::string joined;
  for (char c : routine) joined += c == '\n' ? std::string("\r\n") : std::string(1, c);
  while (joined.size() >= 2 && joined.substr(joined.size() - 2) == "\r\n") joined.resize(joined.size() - 2);
  EXPECT_EQ(script, joined);
}

TEST(ScriptText, TableEqualsTheDataFile) {
  std::istringstream lines(ReadFile(PINYIN_SOURCE_DIR "/script/pinyin_table.txt"));
  std::string expected;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Removes the first tab, joining head and reading, and each line then gets a comma: "中\tzhōng"
    // becomes "中zhōng,", so the expected table ends with a comma.
    line.erase(line.find('\t'), 1);
    expected += line + ",";
  }
  // The data file is decoded as UTF-8, while the table it is compared with was decoded from code
  // page 936.
  EXPECT_EQ(Utf8ToHost(expected), Pydic());
}

}  // namespace
}  // namespace pinyin::test
