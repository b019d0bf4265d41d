/*
 * pinyin_lookup.h: Chinese text to Hanyu Pinyin.
 *
 * Text in, text out: each Chinese character of a UTF-8 text becomes its reading, read as
 * the word around it is read (行走 xíng zǒu, 银行 yín háng), followed by one space, and set
 * apart by a space from a Latin letter or a digit just before it (3台 "3 tái "); every other
 * byte, invalid UTF-8 included, is copied unchanged. The same output as the command
 * pinyin-cli gives. Or, for programs: each character's reading with its place in the text,
 * and the words the text was split into.
 *
 *     pinyin_lookup_converter *converter;
 *     if (pinyin_lookup_converter_new(NULL, &converter) != PINYIN_LOOKUP_OK) return 1;
 *     char *pinyin;
 *     size_t length;
 *     if (pinyin_lookup_convert_alloc(converter, "银行", 6, &pinyin, &length) == PINYIN_LOOKUP_OK) {
 *       puts(pinyin);  // "yín háng "
 *       pinyin_lookup_free(pinyin);
 *     }
 *     pinyin_lookup_converter_free(converter);
 *
 * A converter is made once from options (how readings are written, the user's own words)
 * and then used by any number of threads at once: every call takes it as const and holds no
 * lock. Options, results and streams belong to one thread at a time.
 *
 * Every call that can fail returns a status; pinyin_lookup_status_string() names it, and
 * pinyin_lookup_options_message() says what was wrong with options or user words. Nothing
 * is printed, and the library never ends the program. A NULL pointer where an object or a
 * result is expected, or a value an option does not take, is PINYIN_LOOKUP_INVALID_ARGUMENT.
 * Texts are given as a pointer and a length in bytes; NULL with length 0 is the empty text.
 *
 * C99; usable from C and C++.
 */
#ifndef PINYIN_LOOKUP_H
#define PINYIN_LOOKUP_H

#include <stddef.h>

#if defined(_WIN32) && defined(PINYIN_LOOKUP_SHARED)
#ifdef PINYIN_LOOKUP_BUILDING
#define PINYIN_LOOKUP_API __declspec(dllexport)
#else
#define PINYIN_LOOKUP_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) && defined(PINYIN_LOOKUP_BUILDING)
#define PINYIN_LOOKUP_API __attribute__((visibility("default")))
#else
#define PINYIN_LOOKUP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Version ------------------------------------------------------------------------ */

/* The version of this header. */
#define PINYIN_LOOKUP_VERSION "0.1.0"
#define PINYIN_LOOKUP_VERSION_MAJOR 0
#define PINYIN_LOOKUP_VERSION_MINOR 1
#define PINYIN_LOOKUP_VERSION_PATCH 0
/* MAJOR * 10000 + MINOR * 100 + PATCH: 0.1.0 is 100. */
#define PINYIN_LOOKUP_VERSION_NUMBER \
  (PINYIN_LOOKUP_VERSION_MAJOR * 10000 + PINYIN_LOOKUP_VERSION_MINOR * 100 + PINYIN_LOOKUP_VERSION_PATCH)

/* The version of the library the program runs with, as "0.1.0". */
PINYIN_LOOKUP_API const char *pinyin_lookup_version(void);

/* ---- Status codes ------------------------------------------------------------------- */

typedef enum pinyin_lookup_status {
  PINYIN_LOOKUP_OK = 0,
  /* A NULL pointer where an object is expected, or a value an option does not take. */
  PINYIN_LOOKUP_INVALID_ARGUMENT = 1,
  /* The caller's buffer is too small: the size needed was given back. */
  PINYIN_LOOKUP_BUFFER_TOO_SMALL = 2,
  /* A line of user words is wrong: pinyin_lookup_options_message() says which and why. */
  PINYIN_LOOKUP_BAD_WORDS = 3,
  /* A file could not be read: pinyin_lookup_options_message() says which and why. */
  PINYIN_LOOKUP_CANNOT_READ = 4,
  /* Memory, or a thread, could not be had. */
  PINYIN_LOOKUP_OUT_OF_MEMORY = 5,
  /* A stream's write function asked to stop. */
  PINYIN_LOOKUP_WRITE_STOPPED = 6
} pinyin_lookup_status;

/* What a status means, in a few words ("a line of user words is wrong"). Never NULL; the
 * text is static. */
PINYIN_LOOKUP_API const char *pinyin_lookup_status_string(pinyin_lookup_status status);

/* ---- Options ------------------------------------------------------------------------ */

/* What a converter is made from: options set one by one, each with a default, and the
 * user's own words. */
typedef struct pinyin_lookup_options pinyin_lookup_options;

typedef enum pinyin_lookup_option {
  /* How characters are read: PINYIN_LOOKUP_BY_WORDS (the default) or
   * PINYIN_LOOKUP_PER_CHARACTER. */
  PINYIN_LOOKUP_READING = 0,
  /* How tones are written: PINYIN_LOOKUP_TONE_MARKS (the default), _NUMBERS, _NUMBERS_FIVE
   * or _NONE. */
  PINYIN_LOOKUP_TONE = 1,
  /* What a reading is written as: PINYIN_LOOKUP_FORM_PINYIN (the default), _FIRST_LETTERS,
   * _ZHUYIN or _INITIAL_FINAL. */
  PINYIN_LOOKUP_FORM = 2,
  /* 1: every reading of a character that has several, joined by "/", the one read in
   * context first (行走: "xíng/háng/héng zǒu "); 0 (the default): the one read in context. */
  PINYIN_LOOKUP_EVERY_READING = 3,
  /* The threads one conversion may use: 0 (the default) as many as help on this machine,
   * at most two (a larger value is taken as two); 1 the calling thread only. A second
   * thread is used only for a long text, or a stream made without
   * PINYIN_LOOKUP_STREAM_PROMPT. */
  PINYIN_LOOKUP_THREADS = 4,
  /* How the output is laid out: PINYIN_LOOKUP_LAYOUT_READINGS (the default), or
   * PINYIN_LOOKUP_LAYOUT_WRITTEN, pinyin as it is written, by words, in pinyin with one
   * reading each and no separator of the caller's (the other values refused with it). */
  PINYIN_LOOKUP_LAYOUT = 5,
  /* 1: the text is a list of people's names, one a line: the first one or two characters of
   * each line are read as a surname, as surnames are read (单 Shàn, 曾 Zēng, 万俟 Mòqí), the
   * rest as the given name (and, written, both with a capital: Zhūgě Liàng). Read by words
   * only. 0 (the default): no surnames. */
  PINYIN_LOOKUP_SURNAMES = 6
} pinyin_lookup_option;

/* Values of PINYIN_LOOKUP_READING. */
enum {
  /* Each character as it is read in its word: 行 in 行走 xíng, in 银行 háng. */
  PINYIN_LOOKUP_BY_WORDS = 0,
  /* Each character its one usual reading, whatever its word: 行 háng. */
  PINYIN_LOOKUP_PER_CHARACTER = 1
};

/* Values of PINYIN_LOOKUP_TONE. All but marks write plain ASCII: ü as v, lüe as lve. */
enum {
  PINYIN_LOOKUP_TONE_MARKS = 0,        /* zhōng guó lǜ de */
  PINYIN_LOOKUP_TONE_NUMBERS = 1,      /* zhong1 guo2 lv4 de: no digit for the neutral tone */
  PINYIN_LOOKUP_TONE_NUMBERS_FIVE = 2, /* zhong1 guo2 lv4 de5: 5 for the neutral tone */
  PINYIN_LOOKUP_TONE_NONE = 3          /* zhong guo lv de */
};

/* Values of PINYIN_LOOKUP_FORM. */
enum {
  PINYIN_LOOKUP_FORM_PINYIN = 0,        /* zhōng */
  PINYIN_LOOKUP_FORM_FIRST_LETTERS = 1, /* z: for search and sort keys; takes no tone */
  PINYIN_LOOKUP_FORM_ZHUYIN = 2,        /* ㄓㄨㄥ: the tone after the syllable, or with
                                           PINYIN_LOOKUP_TONE_NONE none; no tone numbers */
  /* The initial and the final, a space between them: 中国 "zh ōng g uó"; a syllable without
   * an initial is its final alone. The final is the one the scheme's table of finals lists:
   * y and w taken away (衣 ī, 五 ǔ, 鱼 ǘ, 有 iǒu), ü where it is written u (去 q ǜ), and
   * iu, ui, un in full (九 j iǒu, 对 d uèi, 论 l uèn). With tone numbers ü is v: q v4. */
  PINYIN_LOOKUP_FORM_INITIAL_FINAL = 3
};

/* Values of PINYIN_LOOKUP_LAYOUT. */
enum {
  /* Each character's reading followed by a space (or between the readings of a run, the
   * separator): "tā zài 2023 nián mǎi le 3 tái iPhone ，hěn hǎo 。" */
  PINYIN_LOOKUP_LAYOUT_READINGS = 0,
  /* Pinyin text, by the rules of the orthography: each word written as one, an apostrophe
   * before a, o, e beginning a syllable inside a word (Xī'ān), erhua joined (yīhuìr), 了 and
   * 着 without a tone joined to the word before them, the first letter of a sentence and of
   * a paragraph a capital, Chinese punctuation in Latin form with Latin spacing, numbers and
   * Latin words kept and set apart: "Tā zài 2023 nián mǎile 3 tái iPhone, hěn hǎo." Any
   * tone style. */
  PINYIN_LOOKUP_LAYOUT_WRITTEN = 1,
  /* The same, with 一 and 不 written in the tones they change to before another syllable
   * (yíyàng, yìqǐ, bú shì), but not where 一 is a number (第一, 十一). */
  PINYIN_LOOKUP_LAYOUT_WRITTEN_SANDHI = 2
};

/* Makes options with every default. Free them with pinyin_lookup_options_free(). */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_options_new(pinyin_lookup_options **options);

/* Frees options; NULL is allowed. */
PINYIN_LOOKUP_API void pinyin_lookup_options_free(pinyin_lookup_options *options);

/* Sets an option. PINYIN_LOOKUP_INVALID_ARGUMENT for an option or value that does not
 * exist, and for a value that does not go with the others (first letters or Zhuyin with
 * tone numbers, user words with PINYIN_LOOKUP_PER_CHARACTER, the written layout with
 * another form, every reading or per character); the message says which. */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_options_set(pinyin_lookup_options *options,
                                                                 pinyin_lookup_option option, int value);

/* What stands between the readings of a run of characters instead of the space after each:
 * "-" gives "zhōng-guó-rén"; the empty text joins them. Read per character, what follows each
 * reading instead ("zhōng-guó-rén-"). Any bytes. Refused with the written layout. */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_options_set_separator(pinyin_lookup_options *options,
                                                                           const char *separator, size_t length);

/* Adds the user's own words, from UTF-8 text: one word a line, the word, a tab and its
 * readings separated by spaces, in tone marks or tone numbers ("重庆\tchóng qìng",
 * "还钱\thuan2 qian2"; ü as ü, v or u:; the neutral tone with no digit, 5 or 0). A line
 * starting with "#" and a blank line are skipped. The user's words win over the built-in
 * ones; a word given again takes its last readings. On a wrong line nothing of the text is
 * added and PINYIN_LOOKUP_BAD_WORDS is returned, the message saying "line 3: 1 readings
 * for a word of 2 characters". */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_options_add_words(pinyin_lookup_options *options, const char *text,
                                                                       size_t length);

/* The same from a file, named in UTF-8 (on Windows too). A wrong line gives the message
 * "PATH:3: 1 readings for a word of 2 characters"; a file that cannot be read
 * PINYIN_LOOKUP_CANNOT_READ and "PATH: No such file or directory". */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_options_add_words_file(pinyin_lookup_options *options,
                                                                            const char *path);

/* What was wrong in the last call on `options` that failed, or "" when none did. The text
 * is valid until the next call on `options`. */
PINYIN_LOOKUP_API const char *pinyin_lookup_options_message(const pinyin_lookup_options *options);

/* ---- Converters --------------------------------------------------------------------- */

/* Made once from options, then used by any number of threads at once. */
typedef struct pinyin_lookup_converter pinyin_lookup_converter;

/* Makes a converter from `options` (NULL: every default), which may be freed or changed
 * afterwards. Quick: the word data is used where it lies in the library, not read. */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_converter_new(const pinyin_lookup_options *options,
                                                                   pinyin_lookup_converter **converter);

/* Frees a converter; NULL is allowed. Its streams must be freed first. */
PINYIN_LOOKUP_API void pinyin_lookup_converter_free(pinyin_lookup_converter *converter);

/* ---- Text to text ------------------------------------------------------------------- */

/* The most bytes pinyin_lookup_convert() may need for a text of `length` bytes, its
 * terminating NUL included: a buffer this large never is too small. 0 when the size does
 * not fit in a size_t, or `converter` is NULL. */
PINYIN_LOOKUP_API size_t pinyin_lookup_convert_bound(const pinyin_lookup_converter *converter, size_t length);

/* Converts `text` into `output`, which has room for `capacity` bytes: the pinyin and a
 * terminating NUL, and sets *output_length to the pinyin's length (the NUL not counted).
 * Where the room is too small, PINYIN_LOOKUP_BUFFER_TOO_SMALL is returned, *output_length
 * is set to the length needed (the NUL not counted) and what `output` holds is unspecified:
 * ask with capacity 0 (`output` may then be NULL), or give pinyin_lookup_convert_bound()
 * bytes. A caller whose buffer is large enough for most texts tries it first. */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_convert(const pinyin_lookup_converter *converter, const char *text,
                                                             size_t length, char *output, size_t capacity,
                                                             size_t *output_length);

/* Converts `text` into a buffer the library allocates, NUL-terminated: *output points to it
 * and *output_length is its length, the NUL not counted (output_length may be NULL). Free it
 * with pinyin_lookup_free(). */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_convert_alloc(const pinyin_lookup_converter *converter,
                                                                   const char *text, size_t length, char **output,
                                                                   size_t *output_length);

/* Frees what pinyin_lookup_convert_alloc() allocated; NULL is allowed. */
PINYIN_LOOKUP_API void pinyin_lookup_free(void *output);

/* ---- Readings for programs ---------------------------------------------------------- */

/* A Chinese character of the text and its reading. */
typedef struct pinyin_lookup_reading {
  size_t offset;    /* where the character begins in the text, in bytes */
  size_t length;    /* its length in bytes */
  const char *text; /* its reading, NUL-terminated, as the converter writes it but for the
                       separator: "háng"; "hang2" with tone numbers; "h áng" as initial
                       and final; with every reading "háng/xíng/héng" */
  size_t word;      /* the index of its word in the result's words */
} pinyin_lookup_reading;

/* A word the text was split into: one or more characters side by side. Read per character,
 * each character is a word. */
typedef struct pinyin_lookup_word {
  size_t offset;        /* where the word begins in the text, in bytes */
  size_t length;        /* its length in bytes */
  size_t first_reading; /* its characters are readings first_reading to */
  size_t reading_count; /* first_reading + reading_count - 1 */
} pinyin_lookup_word;

/* The readings and words of one text. */
typedef struct pinyin_lookup_result pinyin_lookup_result;

/* Reads `text`: every Chinese character that has a reading, in order, and the words. What
 * has no reading (Latin letters, punctuation, invalid UTF-8) has no entry; the readings are
 * those pinyin_lookup_convert() writes for the same text. Free the result with
 * pinyin_lookup_result_free(). */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_read(const pinyin_lookup_converter *converter, const char *text,
                                                          size_t length, pinyin_lookup_result **result);

/* The readings of a result: sets *readings to the first (NULL when none) and returns how
 * many there are. They live as long as the result. */
PINYIN_LOOKUP_API size_t pinyin_lookup_result_readings(const pinyin_lookup_result *result,
                                                       const pinyin_lookup_reading **readings);

/* The words of a result, in order: sets *words to the first (NULL when none) and returns
 * how many there are. They live as long as the result. */
PINYIN_LOOKUP_API size_t pinyin_lookup_result_words(const pinyin_lookup_result *result,
                                                    const pinyin_lookup_word **words);

/* Frees a result; NULL is allowed. */
PINYIN_LOOKUP_API void pinyin_lookup_result_free(pinyin_lookup_result *result);

/* ---- Streams ------------------------------------------------------------------------ */

/* Converts a text given in blocks of any size, cut anywhere (inside a character too); the
 * output is the same wherever the blocks end, and memory stays small however long the text. */
typedef struct pinyin_lookup_stream pinyin_lookup_stream;

/* Where a stream's output goes: called with each part of it, in order. Returns 0 to go on;
 * anything else stops the call that wrote, which returns PINYIN_LOOKUP_WRITE_STOPPED. */
typedef int (*pinyin_lookup_write_fn)(void *context, const char *bytes, size_t length);

/* Flags of pinyin_lookup_stream_new(). */
enum {
  /* Each feed writes all the output its text settles, as soon as it can (as a filter that
   * answers line by line must): a run of characters still going on at the block's end waits
   * for the next block. Without it a stream may hold a few hundred kilobytes of text before
   * it writes, to convert them on two threads where the converter allows. */
  PINYIN_LOOKUP_STREAM_PROMPT = 1
};

/* Makes a stream that converts with `converter` (which must outlive it) and gives its
 * output to `write` with `context`. `flags`: 0 or PINYIN_LOOKUP_STREAM_PROMPT. */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_stream_new(const pinyin_lookup_converter *converter,
                                                                unsigned flags, pinyin_lookup_write_fn write,
                                                                void *context, pinyin_lookup_stream **stream);

/* Takes the next block of the text and writes what is converted so far. The stream keeps no
 * reference to the block: a large one (512 KB or more) is mostly converted where it lies,
 * without a copy, before the call returns. */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_stream_feed(pinyin_lookup_stream *stream, const char *block,
                                                                 size_t length);

/* Ends the text: writes the rest. The stream then takes a new text. */
PINYIN_LOOKUP_API pinyin_lookup_status pinyin_lookup_stream_finish(pinyin_lookup_stream *stream);

/* Frees a stream, dropping what it holds; NULL is allowed. */
PINYIN_LOOKUP_API void pinyin_lookup_stream_free(pinyin_lookup_stream *stream);

#ifdef __cplusplus
}
#endif

#endif /* PINYIN_LOOKUP_H */
