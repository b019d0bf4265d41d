#include "text_units.h"

#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

size_t Utf8SizeOfUnits(int kind, const void *data, size_t count) {
  size_t size = count;
  if (kind == PyUnicode_1BYTE_KIND) {
    const Py_UCS1 *units = data;
    for (size_t k = 0; k < count; ++k) size += units[k] >> 7;
  } else {
    const Py_UCS2 *units = data;
    for (size_t k = 0; k < count; ++k) size += (units[k] >= 0x80) + (units[k] >= 0x800);
  }
  return size;
}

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
    for (size_t k = 0; k < count; ++k) {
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

/* Reads [in, end), whole sequences, into the sink; 0 as DecodeUnits(). */
static int DecodeWhole(UnitSink *sink, const unsigned char *in, const unsigned char *end) {
  Py_UCS2 *out = sink->units + sink->count, *const full = sink->units + sink->room;
  unsigned seen = sink->seen;
#if defined(__SSE2__)
  /* Sixteen bytes at a time: their ASCII ones are widened at once, up to the first that is
   * not, which is read alone. Pinyin has a marked vowel every few letters, so a loop that
   * branches on each byte's kind mispredicts often; this one's branches hardly ever do.
   * The sixteen units stored at `out` never pass what the bytes up to in + 16 become, as no
   * byte becomes more than a unit: the room, checked first, holds them. */
  if ((size_t)(full - out) >= (size_t)(end - in)) {
    const __m128i zero = _mm_setzero_si128();
    while (end - in >= 16) {
      const __m128i bytes = _mm_loadu_si128((const __m128i *)in);
      const unsigned not_ascii = (unsigned)_mm_movemask_epi8(bytes);
      _mm_storeu_si128((__m128i *)out, _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128((__m128i *)(out + 8), _mm_unpackhi_epi8(bytes, zero));
      if (not_ascii == 0) {
        in += 16;
        out += 16;
        continue;
      }
      const unsigned ascii = (unsigned)__builtin_ctz(not_ascii);
      in += ascii;
      out += ascii;
      if (in[0] >= 0xF0) break; /* beyond U+FFFF: the loop below stops there */
      const unsigned unit = TakeUnit(&in);
      seen |= unit;
      *out++ = (Py_UCS2)unit;
    }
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
    return PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, sink->units, count);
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
