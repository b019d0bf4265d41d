#include "written_text.h"

#include <algorithm>
#include <initializer_list>

#include "user_words.h"
#include "word_data.h"

namespace pinyin {

namespace {

// Chinese punctuation in its Latin form, and what it is for spacing: an opening mark takes a
// space before it and none after, a closing one none before and a space after, a joining one
// (the dash) none either side.
struct Punctuation {
  std::string_view chinese;
  std::string_view latin;
  bool opening;
  bool joining;
  bool ends_sentence;  // or, opening, begins one: a title's first word takes a capital too
};
constexpr Punctuation kPunctuation[] = {
    {"，", ",", false, false, false},  {"、", ",", false, false, false},   {"。", ".", false, false, true},
    {"；", ";", false, false, false},  {"：", ":", false, false, false},   {"！", "!", false, false, true},
    {"？", "?", false, false, true},   {"……", "...", false, false, false}, {"…", "...", false, false, false},
    {"“", "\"", true, false, false},   {"”", "\"", false, false, false},   {"‘", "'", true, false, false},
    {"’", "'", false, false, false},   {"「", "\"", true, false, false},   {"」", "\"", false, false, false},
    {"『", "'", true, false, false},   {"』", "'", false, false, false},   {"《", "\"", true, false, true},
    {"》", "\"", false, false, false}, {"〈", "'", true, false, false},    {"〉", "'", false, false, false},
    {"（", "(", true, false, false},   {"）", ")", false, false, false},   {"【", "[", true, false, false},
    {"】", "]", false, false, false},  {"——", "—", false, true, false},    {"～", "~", false, false, false},
};

// The punctuation that `text` begins with, if any. Its first character is looked up by its
// last byte among the marks that share it, not compared with each mark in turn.
const Punctuation* PunctuationAt(std::string_view text) {
  if (text.size() < 3) return nullptr;
  for (const Punctuation& p : kPunctuation) {
    if (p.chinese[2] == text[2] && text.starts_with(p.chinese)) return &p;
  }
  return nullptr;
}

// A syllable's tone, 1 to 4, or 5 for none.
int ToneOf(std::uint16_t syllable) {
  const std::string_view numbered =
      ReadingText(words::kSyllableTexts[static_cast<std::size_t>(words::ReadingForm::kNumbersFive)][syllable]);
  return numbered.back() - '0';
}

// The marked vowels a syllable may begin with (a, o, e), and their capitals.
struct Initial {
  std::string_view small;
  std::string_view capital;
};
constexpr Initial kMarkedInitials[] = {
    {"ā", "Ā"}, {"á", "Á"}, {"ǎ", "Ǎ"}, {"à", "À"}, {"ē", "Ē"}, {"é", "É"},
    {"ě", "Ě"}, {"è", "È"}, {"ō", "Ō"}, {"ó", "Ó"}, {"ǒ", "Ǒ"}, {"ò", "Ò"},
};

const Initial* MarkedInitial(std::string_view syllable) {
  for (const Initial& initial : kMarkedInitials) {
    if (syllable.starts_with(initial.small)) return &initial;
  }
  return nullptr;
}

// Whether a syllable begins with a, o or e: inside a word an apostrophe comes before it.
bool BeginsWithAOE(std::string_view syllable) {
  return syllable.front() == 'a' || syllable.front() == 'o' || syllable.front() == 'e' ||
         MarkedInitial(syllable) != nullptr;
}

void AppendCapitalised(std::string_view syllable, std::string& out) {
  if (const Initial* initial = MarkedInitial(syllable)) {
    out.append(initial->capital).append(syllable.substr(initial->small.size()));
  } else {
    out += static_cast<char>(syllable.front() >= 'a' && syllable.front() <= 'z' ? syllable.front() - 'a' + 'A'
                                                                                : syllable.front());
    out.append(syllable.substr(1));
  }
}

bool IsOneOf(std::string_view head, std::initializer_list<std::string_view> heads) {
  return std::find(heads.begin(), heads.end(), head) != heads.end();
}

bool IsNumeral(std::string_view head) {
  return IsOneOf(head, {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百", "千", "万", "亿", "两",
                        "萬", "億", "兩"});
}

}  // namespace

WrittenText::WrittenText(const Settings& settings, bool sandhi)
    : settings_(settings),
      sandhi_(sandhi),
      texts_(words::kSyllableTexts[static_cast<std::size_t>(FormOf(settings.Output()))]) {}

void WrittenText::Feed(std::string_view block, const WriteOutput& write) {
  for (std::size_t at = 0; at < block.size(); at += kMostHeld) {
    held_.append(block.substr(at, kMostHeld));
    // A piece ends after a line break; in a long line, before the last character that is no
    // head, where no word crosses; failing that, before the last character.
    std::size_t cut = held_.rfind('\n');
    if (cut != std::string::npos) {
      ++cut;
    } else if (held_.size() >= kMostHeld) {
      cut = LastCut(held_);
    } else {
      continue;
    }
    out_.clear();
    WritePiece(std::string_view(held_).substr(0, cut), out_);
    held_.erase(0, cut);
    if (!out_.empty()) write(out_);
  }
}

std::size_t WrittenText::LastCut(std::string_view text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t last_character = 0;
  for (std::size_t p = text.size(); p-- > 1;) {
    if (IsContinuation(data[p])) continue;
    // A character the block cut short may be a head: no place to cut.
    if (IsWordHeadLead(data[p]) && text.size() - p < WordHeadLength(data[p])) continue;
    if (last_character == 0) last_character = p;
    std::size_t length;
    if (!IsWordHeadLead(data[p]) || WordHeadAt(data + p, text.size() - p, true, length) == words::kNoHead) return p;
  }
  return last_character != 0 ? last_character : text.size();
}

void WrittenText::Finish(const WriteOutput& write) {
  out_.clear();
  WritePiece(held_, out_);
  held_.clear();
  last_ = Last::kLineStart;
  capital_ = true;
  after_colon_ = false;
  line_empty_ = true;
  starts_line_ = true;
  if (!out_.empty()) write(out_);
}

void WrittenText::WritePiece(std::string_view text, std::string& out) {
  const ReadingList list(settings_, text, starts_line_, false);
  starts_line_ = text.ends_with('\n');
  const auto& readings = list.readings();
  std::vector<std::uint16_t> syllables(readings.size());
  ChangeTones(text, list, syllables.data());
  std::size_t at = 0;
  bool after_word = false, in_given_name = false;
  for (const ReadingList::Word& word : list.words()) {
    after_word = after_word && word.offset == at;
    WriteBetween(text.substr(at, word.offset - at), out);
    const bool given_name = word.name_part == ReadingList::NamePart::kGivenName;
    WriteWord(text, list, word, syllables.data(), after_word, after_word && given_name && in_given_name, out);
    in_given_name = given_name;
    at = word.offset + word.length;
    after_word = true;
  }
  WriteBetween(text.substr(at), out);
}

void WrittenText::ChangeTones(std::string_view text, const ReadingList& list, std::uint16_t* syllables) const {
  const auto& readings = list.readings();
  for (std::size_t k = 0; k < readings.size(); ++k) syllables[k] = readings[k].syllable;
  if (!sandhi_) return;
  static const std::uint16_t kYi1 = words::SyllableOf("yi1"), kYi2 = words::SyllableOf("yi2"),
                             kYi4 = words::SyllableOf("yi4"), kBu2 = words::SyllableOf("bu2"),
                             kBu4 = words::SyllableOf("bu4");
  const auto head = [&](std::size_t k) { return text.substr(readings[k].offset, readings[k].length); };
  const auto side_by_side = [&](std::size_t k) {
    return readings[k].offset + readings[k].length == readings[k + 1].offset;
  };
  for (std::size_t k = 0; k + 1 < readings.size(); ++k) {
    // Before the next syllable of its run, where it begins its word (一样, 不是, 一 个) or
    // follows 不 in it (不一样): not where it ends a word (统一, 要不), or lies inside one
    // (统一战线, 对不起).
    const ReadingList::Word& word = list.words()[readings[k].word];
    const bool begins_word = k == word.first_reading || (k == word.first_reading + 1 && head(k - 1) == "不");
    const bool ends_word = word.reading_count > 1 && k + 1 == word.first_reading + word.reading_count;
    if (!side_by_side(k) || !begins_word || ends_word) continue;
    const int next_tone = ToneOf(readings[k + 1].syllable);
    if (readings[k].syllable == kBu4 && head(k) == "不") {
      if (next_tone == 4) syllables[k] = kBu2;
    } else if (readings[k].syllable == kYi1 && head(k) == "一") {
      // 一 as a number keeps its tone: 第一, 十一, 一九.
      const bool counted =
          (k > 0 && side_by_side(k - 1) && (IsNumeral(head(k - 1)) || head(k - 1) == "第")) || IsNumeral(head(k + 1));
      if (counted || next_tone == 5) continue;
      syllables[k] = next_tone == 4 ? kYi2 : kYi4;
    }
  }
}

void WrittenText::WriteWord(std::string_view text, const ReadingList& list, const ReadingList::Word& word,
                            const std::uint16_t* syllables, bool after_word, bool continues_name, std::string& out) {
  static const std::uint16_t kEr = words::SyllableOf("er5");
  const auto& readings = list.readings();
  const std::size_t first = word.first_reading, end = word.first_reading + word.reading_count;
  const auto head = [&](std::size_t k) { return text.substr(readings[k].offset, readings[k].length); };
  // Erhua: 儿 read er is the r of the syllable before it, in its word or just before it.
  const auto erhua = [&](std::size_t k) { return syllables[k] == kEr && IsOneOf(head(k), {"儿", "兒"}); };
  // 了 着 过 read without a tone are written with the word before them, and a given name of
  // several words as one.
  const bool joined = continues_name || (after_word && word.reading_count == 1 && ToneOf(syllables[first]) == 5 &&
                                         IsOneOf(head(first), {"了", "着", "著", "过", "過"}));
  // Each part of a person's name, the surname and the given name, begins with a capital.
  if (word.name_part != ReadingList::NamePart::kNone && !continues_name) capital_ = true;
  if (!joined && !(after_word && word.reading_count == 1 && erhua(first))) SpaceBefore(Last::kWord, out);
  for (std::size_t k = first; k < end; ++k) {
    const std::string_view syllable = ReadingText(texts_[syllables[k]]);
    const bool inside = k > first || joined;
    if ((inside || after_word) && erhua(k)) {
      out += 'r';
    } else if (!inside && capital_) {
      AppendCapitalised(syllable, out);
    } else {
      if (inside && BeginsWithAOE(syllable)) out += '\'';
      out.append(syllable);
    }
  }
  capital_ = false;
  after_colon_ = false;
  line_empty_ = false;
  last_ = Last::kWord;
}

void WrittenText::WriteBetween(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size();) {
    const char b = text[i];
    if (b == '\n' || b == '\r') {
      // A line break in a paragraph ends no sentence (text is often wrapped); an empty line
      // ends a paragraph, and what follows begins with a capital.
      out += b;
      last_ = Last::kLineStart;
      if (b == '\n') {
        capital_ = capital_ || line_empty_;
        line_empty_ = true;
      }
      after_colon_ = false;
      ++i;
    } else if (b == ' ' || b == '\t') {
      out += b;
      last_ = Last::kSpace;
      ++i;
    } else if (const Punctuation* p = static_cast<unsigned char>(b) >= 0xE2 ? PunctuationAt(text.substr(i)) : nullptr) {
      const Last kind = p->opening ? Last::kOpening : p->joining ? Last::kJoining : Last::kClosing;
      SpaceBefore(kind, out);
      out.append(p->latin);
      // A quotation after a colon begins a sentence: 他说："好的。" Tā shuō: "Hǎo de."
      capital_ = capital_ || p->ends_sentence || (p->opening && after_colon_);
      after_colon_ = p->latin == ":";
      line_empty_ = false;
      last_ = kind;
      i += p->chinese.size();
    } else {
      // A Latin word, a number, a character without a reading, a byte that is no UTF-8:
      // copied, set apart from the pinyin before it.
      if (last_ != Last::kLatin) SpaceBefore(Last::kLatin, out);
      out += b;
      last_ = Last::kLatin;
      capital_ = false;
      after_colon_ = false;
      line_empty_ = false;
      ++i;
    }
  }
}

void WrittenText::SpaceBefore(Last next, std::string& out) {
  const bool after_text = last_ == Last::kWord || last_ == Last::kLatin || last_ == Last::kClosing;
  switch (next) {
    case Last::kWord:
    case Last::kOpening:
      if (after_text) out += ' ';
      break;
    case Last::kLatin:
      if (last_ == Last::kWord || last_ == Last::kClosing) out += ' ';
      break;
    default:
      break;
  }
}

}  // namespace pinyin
