#include "text_units.h"

#include <stdint.h>
#include <string.h>

/* On x86-64, the encoder works eight units at a time with SSE2, which every such processor
 * has, and the decoder sixteen bytes at a time where the processor has SSSE3 and POPCNT, asked
 * when it runs: the module is built for any x86-64. */
#if defined(__x86_64__) && defined(__GNUC__)
#define WITH_X86_VECTORS 1
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

#if WITH_X86_VECTORS
/* For each of eight units of two bytes, how many bytes fewer than three it takes in UTF-8,
 * negated: a mask of -1 for each of "below U+0800" and "below U+0080". */
static inline __m128i FewerThanThree(__m128i units) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i below_two = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16((short)0xFF80)), zero);
  const __m128i below_three = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16((short)0xF800)), zero);
  return _mm_add_epi16(below_two, below_three);
}
#endif

size_t Utf8SizeOfUnits(int kind, const void *data, size_t count) {
  if (kind == PyUnicode_1BYTE_KIND) {
    const Py_UCS1 *units = data;
    size_t size = count;
    for (size_t k = 0; k < count; ++k) size += units[k] >> 7;
    return size;
  }
  /* Three bytes a unit, less one for each below U+0800 and one more for each below U+0080. */
  const Py_UCS2 *units = data;
  size_t fewer = 0, k = 0;
#if WITH_X86_VECTORS
  /* Eight at a time, each lane counting to at most 2 * 8,192 before the lanes are summed. */
  while (count - k >= 8) {
    const size_t stop = count - k > 8 * 8192 ? k + 8 * 8192 : count - (count - k) % 8;
    __m128i lanes = _mm_setzero_si128();
    for (; k < stop; k += 8)
      lanes = _mm_sub_epi16(lanes, FewerThanThree(_mm_loadu_si128((const __m128i *)(units + k))));
    uint16_t counted[8];
    _mm_storeu_si128((__m128i *)counted, lanes);
    for (int lane = 0; lane < 8; ++lane) fewer += counted[lane];
  }
#endif
  for (; k < count; ++k) fewer += (units[k] < 0x80) + (units[k] < 0x800);
  return 3 * count - fewer;
}

#if WITH_X86_VECTORS
/* Eight units of a str of two bytes a character in UTF-8 at `at`, without a branch: each
 * unit's bytes are made in a lane of 32 bits, then each lane stored whole, four bytes, where
 * the bytes of the unit before it end. Chinese text mixes characters of three bytes with
 * ASCII spaces, digits and line breaks, on which a loop that branched per unit would often
 * mispredict. Writes up to 3 * 8 + 1 bytes; returns those that count. */
static inline size_t EncodeEight(const Py_UCS2 *units, unsigned char *at) {
  const __m128i zero = _mm_setzero_si128(), six_bits = _mm_set1_epi32(0x3F);
  const __m128i wide = _mm_loadu_si128((const __m128i *)units);
  uint32_t sequences[8];
  for (int half = 0; half < 2; ++half) {
    const __m128i unit = half ? _mm_unpackhi_epi16(wide, zero) : _mm_unpacklo_epi16(wide, zero);
    const __m128i last = _mm_slli_epi32(_mm_and_si128(unit, six_bits), 8); /* its last six bits, moved */
    const __m128i high = _mm_srli_epi32(unit, 6);
    const __m128i two = _mm_or_si128(_mm_or_si128(_mm_set1_epi32(0x80C0), high), last);
    const __m128i three =
        _mm_or_si128(_mm_or_si128(_mm_set1_epi32(0x8080E0), _mm_srli_epi32(unit, 12)),
                     _mm_or_si128(_mm_slli_epi32(_mm_and_si128(high, six_bits), 8), _mm_slli_epi32(last, 8)));
    const __m128i beyond_ascii = _mm_cmpgt_epi32(unit, _mm_set1_epi32(0x7F));
    const __m128i beyond_two = _mm_cmpgt_epi32(unit, _mm_set1_epi32(0x7FF));
    const __m128i multi = _mm_or_si128(_mm_and_si128(beyond_two, three), _mm_andnot_si128(beyond_two, two));
    const __m128i bytes = _mm_or_si128(_mm_and_si128(beyond_ascii, multi), _mm_andnot_si128(beyond_ascii, unit));
    _mm_storeu_si128((__m128i *)(sequences + 4 * half), bytes);
  }
  uint16_t length[8];
  _mm_storeu_si128((__m128i *)length, _mm_add_epi16(_mm_set1_epi16(3), FewerThanThree(wide)));
  size_t size = 0;
  for (int k = 0; k < 8; ++k) {
    memcpy(at + size, &sequences[k], 4);
    size += length[k];
  }
  return size;
}
#endif

size_t EncodeUnits(int kind, const void *data, size_t count, char *out) {
  unsigned char *at = (unsigned char *)out;
  if (kind == PyUnicode_1BYTE_KIND) {
    const Py_UCS1 *units = data;
    for (size_t k = 0; k < count; ++k) {
      const unsigned unit = units[k];
      if (unit < 0x80) {
        *at++ = (unsigned char)unit;
      } else {
        *at++ = (unsigned char)(0xC0 | unit >> 6);
        *at++ = (unsigned char)(0x80 | (unit & 0x3F));
      }
    }
  } else {
    const Py_UCS2 *units = data;
    size_t k = 0;
#if WITH_X86_VECTORS
    /* Eight at a time while a unit is left after them, so that the four bytes stored for the
     * last of the eight stay within 3 * count. */
    for (; k + 9 <= count; k += 8) at += EncodeEight(units + k, at);
#endif
    for (; k < count; ++k) {
      const unsigned unit = units[k];
      if (unit < 0x80) {
        *at++ = (unsigned char)unit;
      } else if (unit < 0x800) {
        *at++ = (unsigned char)(0xC0 | unit >> 6);
        *at++ = (unsigned char)(0x80 | (unit & 0x3F));
      } else {
        *at++ = (unsigned char)(0xE0 | unit >> 12);
        *at++ = (unsigned char)(0x80 | (unit >> 6 & 0x3F));
        *at++ = (unsigned char)(0x80 | (unit & 0x3F));
      }
    }
  }
  return (size_t)(at - (unsigned char *)out);
}

/* The unit of the sequence of two or three bytes at *in, whose lead byte is below F0; moves
 * *in past it. */
static inline unsigned TakeUnit(const unsigned char **in) {
  const unsigned char *at = *in;
  if (at[0] < 0xE0) {
    *in += 2;
    return (at[0] & 0x1Fu) << 6 | (at[1] & 0x3Fu);
  }
  *in += 3;
  return (at[0] & 0x0Fu) << 12 | (at[1] & 0x3Fu) << 6 | (at[2] & 0x3Fu);
}

#if WITH_X86_VECTORS
/* For each set of kept lanes among eight of 16 bits (a bit each), the shuffle that moves them,
 * in order, to the front: the n-th kept lane is the one with n kept lanes before it. The lanes
 * past the kept ones get lane 0, of no use. */
#define KEPT(m, k) ((m) >> (k)&1)
#define BEFORE(m, k)                                                                                   \
  (KEPT(m, 0) * ((k) > 0) + KEPT(m, 1) * ((k) > 1) + KEPT(m, 2) * ((k) > 2) + KEPT(m, 3) * ((k) > 3) + \
   KEPT(m, 4) * ((k) > 4) + KEPT(m, 5) * ((k) > 5) + KEPT(m, 6) * ((k) > 6))
#define SOURCE_IS(m, n, k) ((k) * (KEPT(m, k) && BEFORE(m, k) == (n)))
#define SOURCE(m, n)                                                                                        \
  (SOURCE_IS(m, n, 1) + SOURCE_IS(m, n, 2) + SOURCE_IS(m, n, 3) + SOURCE_IS(m, n, 4) + SOURCE_IS(m, n, 5) + \
   SOURCE_IS(m, n, 6) + SOURCE_IS(m, n, 7))
#define LANE(m, n) 2 * SOURCE(m, n), 2 * SOURCE(m, n) + 1
#define ROW(m) \
  { LANE(m, 0), LANE(m, 1), LANE(m, 2), LANE(m, 3), LANE(m, 4), LANE(m, 5), LANE(m, 6), LANE(m, 7) }
#define ROWS4(m) ROW(m), ROW(m + 1), ROW(m + 2), ROW(m + 3)
#define ROWS16(m) ROWS4(m), ROWS4(m + 4), ROWS4(m + 8), ROWS4(m + 12)
#define ROWS64(m) ROWS16(m), ROWS16(m + 16), ROWS16(m + 32), ROWS16(m + 48)
static const unsigned char kKeptToFront[256][16] = {ROWS64(0), ROWS64(64), ROWS64(128), ROWS64(192)};

/* The units of the sixteen bytes at `in`, one a byte, in `low` (the first eight) and `high`:
 * a byte's own where it is ASCII, else the unit of the sequence it leads (its continuation
 * bytes read from in + 1 and in + 2, so 18 bytes must be readable). What a continuation byte
 * gets is of no use: the caller drops it. */
static inline void UnitsOfBytes(const unsigned char *in, __m128i *low, __m128i *high) {
  const __m128i zero = _mm_setzero_si128(), six_bits = _mm_set1_epi16(0x3F);
  const __m128i bytes = _mm_loadu_si128((const __m128i *)in);
  const __m128i next = _mm_loadu_si128((const __m128i *)(in + 1));
  const __m128i after = _mm_loadu_si128((const __m128i *)(in + 2));
  const __m128i ascii = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-1));
  const __m128i lead3 = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8((char)0xE0)), bytes);
  for (int half = 0; half < 2; ++half) {
    const __m128i b = half ? _mm_unpackhi_epi8(bytes, zero) : _mm_unpacklo_epi8(bytes, zero);
    const __m128i b1 = _mm_and_si128(half ? _mm_unpackhi_epi8(next, zero) : _mm_unpacklo_epi8(next, zero), six_bits);
    const __m128i b2 = _mm_and_si128(half ? _mm_unpackhi_epi8(after, zero) : _mm_unpacklo_epi8(after, zero), six_bits);
    const __m128i is_ascii = half ? _mm_unpackhi_epi8(ascii, ascii) : _mm_unpacklo_epi8(ascii, ascii);
    const __m128i is_lead3 = half ? _mm_unpackhi_epi8(lead3, lead3) : _mm_unpacklo_epi8(lead3, lead3);
    const __m128i two = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b, _mm_set1_epi16(0x1F)), 6), b1);
    /* The lead's high bits shift out of the sixteen. */
    const __m128i three = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(b, 12), _mm_slli_epi16(b1, 6)), b2);
    const __m128i multi = _mm_or_si128(_mm_and_si128(is_lead3, three), _mm_andnot_si128(is_lead3, two));
    const __m128i units = _mm_or_si128(_mm_and_si128(is_ascii, b), _mm_andnot_si128(is_ascii, multi));
    *(half ? high : low) = units;
  }
}

/* Reads whole sequences from `in` sixteen bytes at a time, at a fixed stride, so that no step
 * waits on where the last one ended: each byte that leads a character (or is one) gives its
 * unit, and the continuation bytes, among them those of a character the last sixteen began,
 * are dropped. (Pinyin has a marked vowel every few letters: a loop that went a character at
 * a time would branch on each.) Stops before a sequence beyond U+FFFF and 18 bytes before
 * `end`, at the start of a character; returns where, having stored a unit a byte at most at
 * *out and moved it past them, and ORed them into *seen. */
__attribute__((target("ssse3,popcnt"))) static const unsigned char *DecodeBySixteen(const unsigned char *in,
                                                                                    const unsigned char *end,
                                                                                    Py_UCS2 **out, unsigned *seen) {
  const __m128i continuation_bits = _mm_set1_epi8((char)0xC0), continuation = _mm_set1_epi8((char)0x80);
  const __m128i beyond_bmp = _mm_set1_epi8((char)0xF0);
  __m128i seen_units = _mm_setzero_si128();
  Py_UCS2 *to = *out;
  for (; end - in >= 18; in += 16) {
    const __m128i bytes = _mm_loadu_si128((const __m128i *)in);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, beyond_bmp), bytes))) break;
    const __m128i continued = _mm_cmpeq_epi8(_mm_and_si128(bytes, continuation_bits), continuation);
    const unsigned kept = ~(unsigned)_mm_movemask_epi8(continued);
    __m128i low, high;
    UnitsOfBytes(in, &low, &high);
    seen_units = _mm_or_si128(seen_units, _mm_andnot_si128(_mm_unpacklo_epi8(continued, continued), low));
    seen_units = _mm_or_si128(seen_units, _mm_andnot_si128(_mm_unpackhi_epi8(continued, continued), high));
    const unsigned kept_low = kept & 0xFF, kept_high = kept >> 8 & 0xFF;
    _mm_storeu_si128((__m128i *)to, _mm_shuffle_epi8(low, _mm_loadu_si128((const __m128i *)kKeptToFront[kept_low])));
    to += __builtin_popcount(kept_low);
    _mm_storeu_si128((__m128i *)to, _mm_shuffle_epi8(high, _mm_loadu_si128((const __m128i *)kKeptToFront[kept_high])));
    to += __builtin_popcount(kept_high);
  }
  Py_UCS2 gathered[8];
  _mm_storeu_si128((__m128i *)gathered, seen_units);
  for (int k = 0; k < 8; ++k) *seen |= gathered[k];
  *out = to;
  while (in < end && (in[0] & 0xC0) == 0x80) ++in; /* the rest of a character read above */
  return in;
}
#endif

/* Reads [in, end), whole sequences, into the sink; 0 as DecodeUnits(). */
static int DecodeWhole(UnitSink *sink, const unsigned char *in, const unsigned char *end) {
  Py_UCS2 *out = sink->units + sink->count, *const full = sink->units + sink->room;
  unsigned seen = sink->seen;
#if WITH_X86_VECTORS
  /* The room, checked first, holds a unit a byte. */
  if (end - in >= 18 && (size_t)(full - out) >= (size_t)(end - in) && __builtin_cpu_supports("ssse3") &&
      __builtin_cpu_supports("popcnt")) {
    in = DecodeBySixteen(in, end, &out, &seen);
  }
#endif
  int whole = 1;
  while (in < end) {
    if (out == full || in[0] >= 0xF0) {
      whole = 0;
      break;
    }
    if (in[0] < 0x80) {
      *out++ = *in++;
      continue;
    }
    const unsigned unit = TakeUnit(&in);
    seen |= unit;
    *out++ = (Py_UCS2)unit;
  }
  sink->count = (size_t)(out - sink->units);
  sink->seen = seen;
  return whole;
}

int DecodeUnits(UnitSink *sink, const char *bytes, size_t size) {
  const unsigned char *in = (const unsigned char *)bytes, *end = in + size;
  if (sink->cut_size > 0) {
    /* The character the last part cut, completed. */
    unsigned char sequence[4];
    memcpy(sequence, sink->cut, sink->cut_size);
    size_t have = sink->cut_size;
    const size_t length = Utf8SequenceLength(sequence[0]);
    while (have < length && in < end) sequence[have++] = *in++;
    sink->cut_size = 0;
    if (have < length) {
      memcpy(sink->cut, sequence, have);
      sink->cut_size = have;
      return 1;
    }
    if (!DecodeWhole(sink, sequence, sequence + length)) return 0;
  }
  /* A character this part cuts: its lead byte among the last three, its length beyond them. */
  const unsigned char *whole_end = end;
  for (const unsigned char *at = end; at > in && end - at < 3;) {
    const unsigned byte = *--at;
    if ((byte & 0xC0) != 0x80) {
      if (Utf8SequenceLength((unsigned char)byte) > (size_t)(end - at)) whole_end = at;
      break;
    }
  }
  if (!DecodeWhole(sink, in, whole_end)) return 0;
  sink->cut_size = (size_t)(end - whole_end);
  memcpy(sink->cut, whole_end, sink->cut_size);
  return 1;
}

PyObject *StrOfUnits(const UnitSink *sink, PyObject *made) {
  const Py_ssize_t count = (Py_ssize_t)sink->count;
  if (sink->seen >= 0x100) {
    if (made && PyUnicode_KIND(made) == PyUnicode_2BYTE_KIND && PyUnicode_2BYTE_DATA(made) == sink->units) {
      if (PyUnicode_Resize(&made, count) == 0) return made;
      Py_DECREF(made);
      return NULL;
    }
    Py_XDECREF(made);
    /* Copied as they are: Python's maker would look for the widest unit again. */
    PyObject *wide = PyUnicode_New(count, 0xFFFF);
    if (wide) memcpy(PyUnicode_2BYTE_DATA(wide), sink->units, (size_t)count * sizeof *sink->units);
    return wide;
  }
  /* Latin-1 or ASCII only: a str of one byte a character, as Python makes such text. */
  PyObject *narrow = PyUnicode_New(count, sink->seen >= 0x80 ? 0xFF : 0x7F);
  if (narrow) {
    Py_UCS1 *to = PyUnicode_1BYTE_DATA(narrow);
    for (Py_ssize_t k = 0; k < count; ++k) to[k] = (Py_UCS1)sink->units[k];
  }
  Py_XDECREF(made);
  return narrow;
}
