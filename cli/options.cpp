/*
 * Turns pinyin-cli's arguments into an Options value, or into a UsageError naming what is wrong
 * and the argument concerned, and holds the help text. ParseOptions walks the arguments once. It
 * splits each option into a name and an optional value, checks the name against the tables of
 * options that take a value and options that take none, and sets an Options field or a local flag.
 * Arguments that are not options become file names. After the loop it derives the output form and
 * layout from the local flags and rejects combinations that mean nothing; the first error met is
 * returned.
 */
#include "options.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace pinyin::cli {

// The text --help prints. Its option list names exactly the options that kWithValue and
// kWithoutValue accept, so a name added to those tables belongs here too.
const char kUsage[] =
    "usage: pinyin-cli [OPTION]... [FILE...]\n"
    "       pinyin-cli [OPTION]... -t TEXT\n"
    "       pinyin-cli --script [FILE...]\n"
    "       pinyin-cli --print-script\n"
    "\n"
    "Converts each FILE, or standard input when no FILE is given or for \"-\", from UTF-8\n"
    "Chinese text to pinyin on standard output: each Chinese character becomes its reading\n"
    "and one space; everything else, invalid UTF-8 included, is copied unchanged. Characters\n"
    "are read by words, as a reader reads them: 行走 gives \"xíng zǒu \", 银行 \"yín háng \".\n"
    "At a terminal each line is converted as soon as it is entered.\n"
    "\n"
    "  -t, --text=TEXT   convert TEXT instead of files, then a line break:\n"
    "                    pinyin-cli -t 重新开始 gives \"chóng xīn kāi shǐ \"\n"
    "  --tone=marks      tone marks: zhōng guó, lǜ (the default)\n"
    "  --tone=numbers    the tone's digit after the syllable, in plain ASCII: zhong1 guo2,\n"
    "                    lv4, lve4; none for a toneless reading (de, ma)\n"
    "  --tone=numbers5   the same, 5 for a toneless reading: de5, ma5\n"
    "  --tone=none       no tones, in plain ASCII: zhong guo, lv, lve\n"
    "  --first-letters   the first letter of each reading, for search and sort keys:\n"
    "                    中国人 gives \"z g r \"\n"
    "  --bopomofo        Zhuyin, the tone after the syllable (none for the first tone, ˙\n"
    "                    before a toneless one): 中国的 gives \"ㄓㄨㄥ ㄍㄨㄛˊ ˙ㄉㄜ \";\n"
    "                    with --tone=none without tones\n"
    "  --initial-final   each reading's initial and final, a space between: 中国 gives\n"
    "                    \"zh ōng g uó \"; the final as the scheme's table of finals lists\n"
    "                    it: 有 \"iǒu\", 去 \"q ǜ\", 对 \"d uèi\"\n"
    "  --separator=TEXT  what stands between the readings of a run instead of the space\n"
    "                    after each: 中国人 gives \"zhōng-guó-rén\" with -, \"zhōngguórén\"\n"
    "                    with --separator=; with --per-character, what follows each reading\n"
    "  --written         pinyin as it is written: words as words, capitals, apostrophes, erhua,\n"
    "                    Latin punctuation: 我们去西安。 gives \"Wǒmen qù Xī'ān.\"\n"
    "  --sandhi          with --written, 一 and 不 in the tones they change to: yíyàng, bú shì\n"
    "  --surname         a list of people's names, one a line: each line's first one or two\n"
    "                    characters read as a surname, as surnames are read: 单田芳 gives\n"
    "                    \"shàn tián fāng \", with --written \"Shàn Tiánfāng\"\n"
    "  --all             every reading of a character with several, joined by \"/\": the one\n"
    "                    read in context first, then the others: 行走 gives \"xíng/háng/héng zǒu \"\n"
    "  --dict=FILE       your own words, read before the built-in ones: UTF-8, one a line,\n"
    "                    the word, a tab and its readings separated by spaces, in tone marks\n"
    "                    or numbers (\"重庆\\tchóng qìng\" or \"重庆\\tchong2 qing4\"); \"#\" starts\n"
    "                    a comment line. May be given more than once\n"
    "  --per-character   one reading per character, the table's, as the window program gives\n"
    "                    it: 行走 gives \"háng zǒu \"\n"
    "  --script          convert by running trans() in the system's script host, one\n"
    "                    conversion per file (tone marks, one reading per character: the same\n"
    "                    output as --per-character, much slower)\n"
    "  --print-script    write the JScript text (code page 936) that defines trans()\n"
    "  --encoding=NAME   read the files and standard input in an older Chinese encoding: gbk,\n"
    "                    gb18030 or big5 (the output stays UTF-8). Without it, UTF-8, or UTF-16\n"
    "                    where a file begins with a byte-order mark (Notepad's \"Unicode\")\n"
    "  --line-buffered   write each line's output as soon as the line is read, also from a\n"
    "                    pipe, for a program that sends lines one by one and reads the answers\n"
    "                    (at a terminal this is so without it)\n"
    "  -h, --help        show this help\n"
    "  -V, --version     show the version\n"
    "  --                treat the remaining arguments as file names\n";

namespace {

// The tone styles by the names --tone takes.
struct ToneName {
  std::string_view name;
  // A PINYIN_LOOKUP_TONE_* value, stored unchanged in Options::tone.
  int tone;
};
// Searched by exact, case-sensitive match on the value of --tone; "Marks" is a usage error.
constexpr ToneName kToneNames[] = {
    {"marks", PINYIN_LOOKUP_TONE_MARKS},
    {"numbers", PINYIN_LOOKUP_TONE_NUMBERS},
    {"numbers5", PINYIN_LOOKUP_TONE_NUMBERS_FIVE},
    {"none", PINYIN_LOOKUP_TONE_NONE},
};

// The options that take a value, given as "--name=VALUE" or "--name VALUE" (or "-t VALUE",
// "-tVALUE"), and those that take none.
constexpr std::string_view kWithValue[] = {"--tone", "--dict", "--separator", "--text", "-t", "--encoding"};
// "--" is listed so that it passes the known-name check; "-" never gets here because it is taken
// as a file.
constexpr std::string_view kWithoutValue[] = {"--",
                                              "--help",
                                              "-h",
                                              "--version",
                                              "-V",
                                              "--print-script",
                                              "--script",
                                              "--all",
                                              "--per-character",
                                              "--first-letters",
                                              "--bopomofo",
                                              "--initial-final",
                                              "--line-buffered",
                                              "--written",
                                              "--sandhi",
                                              "--surname"};

// The encodings by the names --encoding takes, in any case.
struct NamedEncoding {
  std::string_view name;
  Encoding encoding;
};
// Matched against the lowercased value, so each name here must itself be lowercase. "utf-8" and
// "utf8" give the default back, which also lets -t pass the check against --encoding.
constexpr NamedEncoding kEncodingNames[] = {
    {"utf-8", Encoding::kUtf8},      {"utf8", Encoding::kUtf8}, {"gbk", Encoding::kGbk},    {"cp936", Encoding::kGbk},
    {"gb18030", Encoding::kGb18030}, {"big5", Encoding::kBig5}, {"cp950", Encoding::kBig5},
};

// A linear search; the array size is a template parameter so both option tables fit.
template <std::size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

// Options given again overwrite earlier ones (--tone, --separator, --encoding), while --dict and
// -t accumulate in order.
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  // These are kept apart from Options because form and layout are derived from several of them
  // together after the loop. tone_given tells an explicit --tone=marks from the default.
  bool options_ended = false, tone_given = false, first_letters = false, bopomofo = false, initial_final = false,
       written = false, sandhi = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Every argument after "--", "-", an empty argument, and any argument not starting with '-' is
    // a file.
    if (options_ended || argument == "-" || argument.empty() || argument[0] != '-') {
      options.files.push_back(argument);
      continue;
    }
    // An option and its value, if it takes one.
    std::string_view name = argument;
    std::optional<std::string> value;
    // "=" splits long options only: "--tone=numbers" gives "--tone" and "numbers". "--separator="
    // gives an empty value, which is how the readings are joined with nothing between them.
    if (const std::size_t equals = argument.find('='); equals != std::string::npos && argument.starts_with("--")) {
      name = std::string_view(argument).substr(0, equals);
      value = argument.substr(equals + 1);
    } else if (argument.starts_with("-t") && argument.size() > 2) {
      name = "-t";  // -tTEXT, as getopt takes it
      value = argument.substr(2);
    }
    const bool takes_value = IsOneOf(name, kWithValue);
    // The message names only the part before any "=": "--colour=x" reports "--colour".
    if (!takes_value && !IsOneOf(name, kWithoutValue)) return UsageError{"unknown option", std::string(name)};
    if (takes_value && !value) {
      // A missing value is an error only at the very end of the argument list.
      if (i + 1 == arguments.size()) return UsageError{"this option takes a value:", argument};
      // The next argument is taken as the value even when it begins with '-': "-t --help" converts
      // the text "--help", and "--separator -" joins the readings with "-".
      value = arguments[++i];
    } else if (!takes_value && value) {
      return UsageError{"this option takes no value:", argument};
    }

    // Each flag branch only ever sets true, so repeating a flag changes nothing.
    if (name == "--") {
      options_ended = true;
    } else if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version" || name == "-V") {
      options.version = true;
    } else if (name == "--line-buffered") {
      options.line_buffered = true;
    } else if (name == "--print-script") {
      options.print_script = true;
    } else if (name == "--script") {
      options.script = true;
    } else if (name == "--all") {
      options.every_reading = true;
    } else if (name == "--per-character") {
      options.by_words = false;
    } else if (name == "--written") {
      written = true;
    } else if (name == "--sandhi") {
      sandhi = true;
    } else if (name == "--surname") {
      options.surnames = true;
    } else if (name == "--first-letters") {
      first_letters = true;
    } else if (name == "--bopomofo") {
      bopomofo = true;
    } else if (name == "--initial-final") {
      initial_final = true;
    } else if (name == "--dict") {
      // An empty file name, from "--dict=" or an empty next argument, is refused.
      if (value->empty()) return UsageError{"--dict takes a file:", argument};
      options.dictionaries.push_back(*value);
    } else if (name == "--separator") {
      // Unlike --dict, an empty value is allowed here.
      options.separator = *value;
    } else if (name == "--text" || name == "-t") {
      options.texts.push_back(*value);
    } else if (name == "--encoding") {
      // The cast to unsigned char keeps std::tolower's argument non-negative for bytes above 0x7F,
      // so "GBK" and "Cp936" are accepted.
      std::string lower(*value);
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      const auto* found = std::find_if(std::begin(kEncodingNames), std::end(kEncodingNames),
                                       [&](const NamedEncoding& encoding) { return encoding.name == lower; });
      if (found == std::end(kEncodingNames)) return UsageError{"--encoding takes gbk, gb18030 or big5, not", *value};
      options.encoding = found->encoding;
    } else if (name == "--tone") {
      const auto* found = std::find_if(std::begin(kToneNames), std::end(kToneNames),
                                       [&](const ToneName& tone) { return tone.name == *value; });
      if (found == std::end(kToneNames))
        return UsageError{"--tone takes marks, numbers, numbers5 or none, not", *value};
      options.tone = found->tone;
      // Set even for --tone=marks, so --first-letters is refused with any explicit --tone.
      tone_given = true;
    }
  }

  // Combinations that mean nothing.
  if (first_letters + bopomofo + initial_final > 1) {
    return UsageError{"choose one of --first-letters, --bopomofo and", "--initial-final"};
  }
  if (first_letters && tone_given) return UsageError{"first letters have no tone; --first-letters takes no", "--tone"};
  // Only the numbered tones are refused here; --bopomofo allows marks and none.
  if (bopomofo && (options.tone == PINYIN_LOOKUP_TONE_NUMBERS || options.tone == PINYIN_LOOKUP_TONE_NUMBERS_FIVE)) {
    return UsageError{"Zhuyin writes tones as marks; --bopomofo takes no", "--tone=numbers"};
  }
  // At most one flag is set by now, so the order of the tests only picks the default. The form is
  // derived before the checks below that read options.form.
  options.form = first_letters   ? PINYIN_LOOKUP_FORM_FIRST_LETTERS
                 : bopomofo      ? PINYIN_LOOKUP_FORM_ZHUYIN
                 : initial_final ? PINYIN_LOOKUP_FORM_INITIAL_FINAL
                                 : PINYIN_LOOKUP_FORM_PINYIN;
  // Compared with the default values rather than with whether the options were given. An explicit
  // --tone=marks or --separator=" " therefore passes, while --per-character, --surname and
  // --encoding are not checked here.
  if (options.script &&
      (options.every_reading || options.tone != PINYIN_LOOKUP_TONE_MARKS || options.form != PINYIN_LOOKUP_FORM_PINYIN ||
       options.separator != " " || !options.dictionaries.empty())) {
    return UsageError{"--script gives tone marks, one reading and one space only; it takes no",
                      "--tone/--all/--first-letters/--bopomofo/--initial-final/--separator/--dict"};
  }
  // The restriction applies to any encoding other than UTF-8, whatever name was used for it.
  if (!options.texts.empty() && options.encoding != Encoding::kUtf8) {
    return UsageError{"-t takes its text as the command line gives it; it takes no", "--encoding"};
  }
  if (options.script && options.line_buffered) {
    return UsageError{"--script converts each file whole; it takes no", "--line-buffered"};
  }
  if (sandhi && !written) return UsageError{"--sandhi is a choice of the written style; it needs", "--written"};
  // By this point --per-character has already cleared by_words and form is known, so one test
  // covers every option --written excludes.
  if (written && (!options.by_words || options.every_reading || options.form != PINYIN_LOOKUP_FORM_PINYIN ||
                  options.separator != " " || options.script)) {
    return UsageError{"--written writes pinyin by words, one reading each; it takes no",
                      "--per-character/--all/--first-letters/--bopomofo/--initial-final/--separator/--script"};
  }
  // READINGS without --written; --sandhi reaches here only together with --written, because of the
  // check above.
  options.layout = !written ? PINYIN_LOOKUP_LAYOUT_READINGS
                   : sandhi ? PINYIN_LOOKUP_LAYOUT_WRITTEN_SANDHI
                            : PINYIN_LOOKUP_LAYOUT_WRITTEN;
  // --surname reads the first characters of each line as a word, so it needs reading by words.
  if (options.surnames && (!options.by_words || options.script)) {
    return UsageError{"--surname reads names by words; it cannot go with", "--per-character/--script"};
  }
  if (!options.dictionaries.empty() && !options.by_words) {
    return UsageError{"--dict adds words to reading by words; it cannot go with", "--per-character"};
  }
  if (options.print_script && !options.files.empty())
    return UsageError{"--print-script takes no file:", options.files.front()};
  if (options.print_script && !options.texts.empty()) return UsageError{"--print-script takes no", "--text"};
  // Texts and files exclude each other; help, version and the other flags are not checked against
  // them here.
  if (!options.texts.empty() && !options.files.empty()) {
    return UsageError{"-t converts its text instead of files; it takes no file:", options.files.front()};
  }
  // help and version are returned alongside the other settings; nothing here gives them
  // precedence.
  return options;
}

}  // namespace pinyin::cli
