/* A str's characters as UTF-8 for the library, and the library's UTF-8 as a str's characters,
 * done here rather than by Python's codecs: without the GIL, a block at a time, straight from
 * and into the str's own storage, and for the output, several times faster than Python's
 * decoder on pinyin, whose short ASCII runs between marked vowels defeat its fast paths.
 *
 * Only strs of one or two bytes a character are handled (the library's output has a character
 * beyond U+FFFF only where the text or the separator has one, and those go through Python's
 * codecs). A lone surrogate is written as its three bytes and read back as it went. */
#ifndef PINYIN_LOOKUP_TEXT_UNITS_H
#define PINYIN_LOOKUP_TEXT_UNITS_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <stddef.h>

/* The length of the UTF-8 sequence led by `lead` (a continuation byte counts one): every text
 * here is a str's UTF-8. */
static inline size_t Utf8SequenceLength(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

/* The bytes `count` characters of a str of `kind` (1 or 2) take in UTF-8, from `data`. */
size_t Utf8SizeOfUnits(int kind, const void *data, size_t count);

/* Writes `count` characters of a str of `kind` (1 or 2), from `data`, in UTF-8 at `out`, which
 * has room for 3 * count bytes. Returns the bytes written. */
size_t EncodeUnits(int kind, const void *data, size_t count, char *out);

/* UTF-8 read into UTF-16 units in `units`, which has room for `room`; `seen` has each bit that
 * any unit beyond ASCII has (and may have those of ASCII ones), which tells the smallest kind
 * of str that holds them. The output comes in parts that may end inside a character: the
 * first bytes of one cut are held for the next. */
typedef struct {
  Py_UCS2 *units;
  size_t count, room;
  unsigned seen;
  unsigned char cut[3];
  size_t cut_size;
} UnitSink;

/* Reads the next `size` bytes of UTF-8 into the sink. Returns 1; or 0 at a sequence beyond
 * U+FFFF or where the room runs out. The text has been read whole where cut_size is then 0. */
int DecodeUnits(UnitSink *sink, const char *bytes, size_t size);

/* The str of the sink's units, in the smallest kind that holds them, made from `made` where it
 * is a str of two bytes a character holding them, which is then resized (never copied) or
 * dropped. The GIL must be held. NULL with an exception set. */
PyObject *StrOfUnits(const UnitSink *sink, PyObject *made);

#endif
