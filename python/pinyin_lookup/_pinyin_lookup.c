/* _pinyin_lookup: the library's calls for Python. The module pinyin_lookup (__init__.py)
 * gives what is here under its own name.
 *
 * Texts go to the library in UTF-8 (a lone surrogate as its three bytes, which the library
 * keeps as it keeps any byte that is not a character, and which come back as they went);
 * positions come back as indices of the Python string. Long conversions release the GIL. */

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <stdlib.h>
#include <string.h>
#include <structmember.h>

#include "pinyin_lookup.h"
#include "text_units.h"

/* Texts of at least this many bytes are converted with the GIL released: below it, taking
 * the GIL back would cost more than other threads gain. */
#define RELEASE_GIL_FROM 4096
/* Output up to this size is made on the stack. */
#define STACK_OUTPUT 4096
/* Texts of up to this many characters are converted on the stack, with the GIL held: below
 * it, taking the GIL back would cost more than other threads gain. */
#define SHORT_TEXT 1024
/* Characters of a longer text made UTF-8 and given to the library at a time. */
#define LONG_BLOCK 65536

typedef struct {
  PyTypeObject *converter_type;
  PyTypeObject *word_type;
  pinyin_lookup_converter *plain; /* every default, for calls with no option */
} ModuleState;

static ModuleState *StateOf(PyObject *module) { return (ModuleState *)PyModule_GetState(module); }

/* ---- Options -------------------------------------------------------------------------- */

/* The options a conversion takes as keyword arguments, as the library names their values. */
typedef struct {
  int tone, form, per_character, every_reading;
  PyObject *separator; /* a str, or NULL for one space */
  int written, sandhi; /* pinyin as it is written; with 一 and 不 in their changed tones */
  int surnames;        /* each line a person's name, its surname read as one */
} Options;

static const Options kDefaults = {PINYIN_LOOKUP_TONE_MARKS, PINYIN_LOOKUP_FORM_PINYIN, 0, 0, NULL, 0, 0, 0};

typedef struct {
  const char *name;
  int value;
} Named;

static const Named kTones[] = {{"marks", PINYIN_LOOKUP_TONE_MARKS},
                               {"numbers", PINYIN_LOOKUP_TONE_NUMBERS},
                               {"numbers5", PINYIN_LOOKUP_TONE_NUMBERS_FIVE},
                               {"none", PINYIN_LOOKUP_TONE_NONE},
                               {NULL, 0}};
static const Named kForms[] = {{"pinyin", PINYIN_LOOKUP_FORM_PINYIN},
                               {"first-letters", PINYIN_LOOKUP_FORM_FIRST_LETTERS},
                               {"zhuyin", PINYIN_LOOKUP_FORM_ZHUYIN},
                               {"initial-final", PINYIN_LOOKUP_FORM_INITIAL_FINAL},
                               {NULL, 0}};

/* The value `object` names in `table`, for the argument `argument`; -1 with an exception set. */
static int ValueNamed(PyObject *object, const Named *table, const char *argument) {
  if (!PyUnicode_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s must be a str, not %.100s", argument, Py_TYPE(object)->tp_name);
    return -1;
  }
  for (const Named *named = table; named->name; ++named) {
    if (PyUnicode_CompareWithASCIIString(object, named->name) == 0) return named->value;
  }
  PyObject *names = PyUnicode_FromString("");
  for (const Named *named = table; names && named->name; ++named) {
    PyObject *joined = PyUnicode_FromFormat("%U%s'%s'", names, named == table ? "" : ", ", named->name);
    Py_SETREF(names, joined);
  }
  if (names) PyErr_Format(PyExc_ValueError, "%s must be one of %U, not %R", argument, names, object);
  Py_XDECREF(names);
  return -1;
}

/* The name `value` has in `table`. */
static const char *NameOf(const Named *table, int value) {
  for (const Named *named = table; named->name; ++named) {
    if (named->value == value) return named->name;
  }
  return "?";
}

/* Reads one keyword argument into `options`; 0, or -1 with an exception set. */
static int ReadOption(Options *options, PyObject *name, PyObject *value) {
  if (PyUnicode_CompareWithASCIIString(name, "tone") == 0) {
    return (options->tone = ValueNamed(value, kTones, "tone")) < 0 ? -1 : 0;
  }
  if (PyUnicode_CompareWithASCIIString(name, "form") == 0) {
    return (options->form = ValueNamed(value, kForms, "form")) < 0 ? -1 : 0;
  }
  if (PyUnicode_CompareWithASCIIString(name, "per_character") == 0) {
    return (options->per_character = PyObject_IsTrue(value)) < 0 ? -1 : 0;
  }
  if (PyUnicode_CompareWithASCIIString(name, "every_reading") == 0) {
    return (options->every_reading = PyObject_IsTrue(value)) < 0 ? -1 : 0;
  }
  if (PyUnicode_CompareWithASCIIString(name, "written") == 0) {
    return (options->written = PyObject_IsTrue(value)) < 0 ? -1 : 0;
  }
  if (PyUnicode_CompareWithASCIIString(name, "sandhi") == 0) {
    return (options->sandhi = PyObject_IsTrue(value)) < 0 ? -1 : 0;
  }
  if (PyUnicode_CompareWithASCIIString(name, "surnames") == 0) {
    return (options->surnames = PyObject_IsTrue(value)) < 0 ? -1 : 0;
  }
  if (PyUnicode_CompareWithASCIIString(name, "separator") == 0) {
    if (!PyUnicode_Check(value)) {
      PyErr_Format(PyExc_TypeError, "separator must be a str, not %.100s", Py_TYPE(value)->tp_name);
      return -1;
    }
    options->separator = value;
    return 0;
  }
  PyErr_Format(PyExc_TypeError, "unexpected keyword argument %R", name);
  return -1;
}

/* Raises the Python exception for a status of the library's, with `message` if any. */
static void RaiseStatus(pinyin_lookup_status status, const char *message) {
  if (!message || !*message) message = pinyin_lookup_status_string(status);
  switch (status) {
    case PINYIN_LOOKUP_OUT_OF_MEMORY:
      PyErr_NoMemory();
      return;
    case PINYIN_LOOKUP_CANNOT_READ:
      PyErr_SetString(PyExc_OSError, message);
      return;
    default:
      PyErr_SetString(PyExc_ValueError, message);
      return;
  }
}

/* Library options made from `options`; NULL with an exception set. */
static pinyin_lookup_options *MakeOptions(const Options *options) {
  if (options->sandhi && !options->written) {
    PyErr_SetString(PyExc_ValueError, "sandhi is a choice of the written style: it needs written=True");
    return NULL;
  }
  pinyin_lookup_options *made = NULL;
  if (pinyin_lookup_options_new(&made) != PINYIN_LOOKUP_OK) {
    PyErr_NoMemory();
    return NULL;
  }
  if (options->separator) {
    Py_ssize_t length = 0;
    const char *separator = PyUnicode_AsUTF8AndSize(options->separator, &length);
    if (!separator) {
      pinyin_lookup_options_free(made);
      return NULL;
    }
    pinyin_lookup_options_set_separator(made, separator, (size_t)length);
  }
  const struct {
    pinyin_lookup_option option;
    int value;
  } values[] = {
      {PINYIN_LOOKUP_READING, options->per_character ? PINYIN_LOOKUP_PER_CHARACTER : PINYIN_LOOKUP_BY_WORDS},
      {PINYIN_LOOKUP_TONE, options->tone},
      {PINYIN_LOOKUP_FORM, options->form},
      {PINYIN_LOOKUP_EVERY_READING, options->every_reading},
      {PINYIN_LOOKUP_LAYOUT, !options->written ? PINYIN_LOOKUP_LAYOUT_READINGS
                             : options->sandhi ? PINYIN_LOOKUP_LAYOUT_WRITTEN_SANDHI
                                               : PINYIN_LOOKUP_LAYOUT_WRITTEN},
      {PINYIN_LOOKUP_SURNAMES, options->surnames},
  };
  for (size_t k = 0; k < sizeof values / sizeof values[0]; ++k) {
    const pinyin_lookup_status status = pinyin_lookup_options_set(made, values[k].option, values[k].value);
    if (status != PINYIN_LOOKUP_OK) {
      RaiseStatus(status, pinyin_lookup_options_message(made));
      pinyin_lookup_options_free(made);
      return NULL;
    }
  }
  return made;
}

/* A converter made from library options; NULL with an exception set. */
static pinyin_lookup_converter *MakeConverter(const pinyin_lookup_options *options) {
  pinyin_lookup_converter *converter = NULL;
  const pinyin_lookup_status status = pinyin_lookup_converter_new(options, &converter);
  if (status != PINYIN_LOOKUP_OK) RaiseStatus(status, NULL);
  return converter;
}

/* ---- Texts ---------------------------------------------------------------------------- */

/* A str in UTF-8: its own cached UTF-8 where it has one that can be, else bytes made with
 * lone surrogates as three bytes each ("surrogatepass"). */
typedef struct {
  const char *bytes;
  Py_ssize_t size;
  PyObject *owner; /* the bytes object holding them, or NULL */
} Utf8;

static int Utf8Of(PyObject *text, Utf8 *utf8) {
  if (!PyUnicode_Check(text)) {
    PyErr_Format(PyExc_TypeError, "text must be a str, not %.100s", Py_TYPE(text)->tp_name);
    return 0;
  }
  utf8->owner = NULL;
  utf8->bytes = PyUnicode_AsUTF8AndSize(text, &utf8->size);
  if (utf8->bytes) return 1;
  if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return 0;
  PyErr_Clear();
  utf8->owner = PyUnicode_AsEncodedString(text, "utf-8", "surrogatepass");
  if (!utf8->owner) return 0;
  utf8->bytes = PyBytes_AS_STRING(utf8->owner);
  utf8->size = PyBytes_GET_SIZE(utf8->owner);
  return 1;
}

/* A str of UTF-8 the library wrote, lone surrogates given back as they came. Its sequences
 * are whole (the text was a str's, and the readings and the separator are whole): they are
 * decoded here without the checks of Python's decoder, which is several times slower on
 * pinyin; into units on the stack for a short one, else into a str of its size, cut to its
 * length. A character beyond U+FFFF, rare, is left to Python's decoder. */
static PyObject *Decode(const char *bytes, size_t size) {
  Py_UCS2 units[STACK_OUTPUT];
  PyObject *made = NULL;
  if (size > STACK_OUTPUT && !(made = PyUnicode_New((Py_ssize_t)size, 0xFFFF))) return NULL;
  UnitSink sink = {made ? PyUnicode_2BYTE_DATA(made) : units, 0, size, 0, {0}, 0};
  if (DecodeUnits(&sink, bytes, size) && sink.cut_size == 0) return StrOfUnits(&sink, made);
  Py_XDECREF(made);
  return PyUnicode_DecodeUTF8(bytes, (Py_ssize_t)size, "surrogatepass");
}

/* ---- Conversions ---------------------------------------------------------------------- */

/* Converts through the str's UTF-8 and Python's decoder: a str with a character beyond
 * U+FFFF, whose output may have one too. */
static PyObject *ConvertUtf8(const pinyin_lookup_converter *converter, PyObject *text) {
  Utf8 in;
  if (!Utf8Of(text, &in)) return NULL;
  PyObject *result = NULL;
  size_t length = 0;
  pinyin_lookup_status status;
  if (in.size < RELEASE_GIL_FROM) {
    /* A sentence or two: on the stack, or where it is too small in a buffer of the size asked. */
    char output[STACK_OUTPUT];
    status = pinyin_lookup_convert(converter, in.bytes, (size_t)in.size, output, sizeof output, &length);
    if (status == PINYIN_LOOKUP_OK) {
      result = Decode(output, length);
    } else if (status == PINYIN_LOOKUP_BUFFER_TOO_SMALL) {
      char *larger = PyMem_Malloc(length + 1);
      status = larger ? pinyin_lookup_convert(converter, in.bytes, (size_t)in.size, larger, length + 1, &length)
                      : PINYIN_LOOKUP_OUT_OF_MEMORY;
      if (status == PINYIN_LOOKUP_OK) result = Decode(larger, length);
      PyMem_Free(larger);
    }
  } else {
    /* Longer: into a buffer of the bound (what the output does not reach is never touched),
     * or one the library grows, without the GIL. */
    const size_t bound = pinyin_lookup_convert_bound(converter, (size_t)in.size);
    char *output = bound ? malloc(bound) : NULL;
    PyThreadState *released = PyEval_SaveThread();
    if (output) {
      status = pinyin_lookup_convert(converter, in.bytes, (size_t)in.size, output, bound, &length);
    } else {
      status = pinyin_lookup_convert_alloc(converter, in.bytes, (size_t)in.size, &output, &length);
    }
    PyEval_RestoreThread(released);
    if (status == PINYIN_LOOKUP_OK) result = Decode(output, length);
    free(output);
  }
  if (status != PINYIN_LOOKUP_OK) RaiseStatus(status, NULL);
  Py_XDECREF(in.owner);
  return result;
}

/* Converts a short str of one or two bytes a character: its UTF-8 and the output on the
 * stack, or where the output is too long, in a buffer of the size asked. */
static PyObject *ConvertShort(const pinyin_lookup_converter *converter, PyObject *text) {
  char input[3 * SHORT_TEXT];
  const size_t size =
      EncodeUnits(PyUnicode_KIND(text), PyUnicode_DATA(text), (size_t)PyUnicode_GET_LENGTH(text), input);
  char output[STACK_OUTPUT];
  char *bytes = output, *larger = NULL;
  size_t length = 0;
  pinyin_lookup_status status = pinyin_lookup_convert(converter, input, size, output, sizeof output, &length);
  if (status == PINYIN_LOOKUP_BUFFER_TOO_SMALL) {
    bytes = larger = PyMem_Malloc(length + 1);
    status = larger ? pinyin_lookup_convert(converter, input, size, larger, length + 1, &length)
                    : PINYIN_LOOKUP_OUT_OF_MEMORY;
  }
  PyObject *result = status == PINYIN_LOOKUP_OK ? Decode(bytes, length) : NULL;
  if (status != PINYIN_LOOKUP_OK) RaiseStatus(status, NULL);
  PyMem_Free(larger);
  return result;
}

static int WriteUnits(void *sink, const char *bytes, size_t length) { return DecodeUnits(sink, bytes, length) ? 0 : 1; }

/* Converts a long str of one or two bytes a character without the GIL: fed to a stream a block
 * at a time, each block made UTF-8 from the str's own characters, and the output decoded as it
 * is written into a str of the bound, cut to its length at the end. The str is neither copied
 * nor given a UTF-8 form of its own, and the decoding shares the time the library's second
 * thread converts in. Sets *wide, returning NULL, where the output has a character beyond
 * U+FFFF or the bound's str cannot be had. */
static PyObject *ConvertLong(const pinyin_lookup_converter *converter, PyObject *text, int *wide) {
  const int kind = PyUnicode_KIND(text);
  const char *units = PyUnicode_DATA(text);
  const size_t length = (size_t)PyUnicode_GET_LENGTH(text);
  PyThreadState *released = PyEval_SaveThread();
  const size_t bound = pinyin_lookup_convert_bound(converter, Utf8SizeOfUnits(kind, units, length));
  PyEval_RestoreThread(released);
  PyObject *made = bound && bound <= PY_SSIZE_T_MAX ? PyUnicode_New((Py_ssize_t)bound, 0xFFFF) : NULL;
  char *block = made ? PyMem_Malloc(3 * (size_t)LONG_BLOCK) : NULL;
  if (!block) {
    PyErr_Clear(); /* through UTF-8, with the library's own buffer */
    Py_XDECREF(made);
    *wide = 1;
    return NULL;
  }
  UnitSink sink = {PyUnicode_2BYTE_DATA(made), 0, bound, 0, {0}, 0};
  pinyin_lookup_stream *stream = NULL;
  released = PyEval_SaveThread();
  pinyin_lookup_status status = pinyin_lookup_stream_new(converter, 0, WriteUnits, &sink, &stream);
  for (size_t at = 0; status == PINYIN_LOOKUP_OK && at < length; at += LONG_BLOCK) {
    const size_t count = length - at < LONG_BLOCK ? length - at : LONG_BLOCK;
    const size_t size = EncodeUnits(kind, units + at * (size_t)kind, count, block);
    status = pinyin_lookup_stream_feed(stream, block, size);
  }
  if (status == PINYIN_LOOKUP_OK) status = pinyin_lookup_stream_finish(stream);
  pinyin_lookup_stream_free(stream);
  PyEval_RestoreThread(released);
  PyMem_Free(block);
  if (status == PINYIN_LOOKUP_OK && sink.cut_size == 0) return StrOfUnits(&sink, made);
  Py_DECREF(made);
  if (status == PINYIN_LOOKUP_OK || status == PINYIN_LOOKUP_WRITE_STOPPED) {
    *wide = 1;
  } else {
    RaiseStatus(status, NULL);
  }
  return NULL;
}

static PyObject *Convert(const pinyin_lookup_converter *converter, PyObject *text) {
  if (!PyUnicode_Check(text)) {
    PyErr_Format(PyExc_TypeError, "text must be a str, not %.100s", Py_TYPE(text)->tp_name);
    return NULL;
  }
  if (PyUnicode_KIND(text) == PyUnicode_4BYTE_KIND) return ConvertUtf8(converter, text);
  if (PyUnicode_GET_LENGTH(text) <= SHORT_TEXT) return ConvertShort(converter, text);
  int wide = 0;
  PyObject *result = ConvertLong(converter, text, &wide);
  return wide ? ConvertUtf8(converter, text) : result;
}

/* Reads `text` with the GIL released for a long one; the result, or NULL with an exception. */
static pinyin_lookup_result *Read(const pinyin_lookup_converter *converter, const Utf8 *in) {
  pinyin_lookup_result *result = NULL;
  PyThreadState *released = in->size >= RELEASE_GIL_FROM ? PyEval_SaveThread() : NULL;
  const pinyin_lookup_status status = pinyin_lookup_read(converter, in->bytes, (size_t)in->size, &result);
  if (released) PyEval_RestoreThread(released);
  if (status != PINYIN_LOOKUP_OK) RaiseStatus(status, NULL);
  return result;
}

/* Walks a str's UTF-8 to byte offsets in increasing order, giving each its character's index. */
typedef struct {
  const unsigned char *bytes;
  size_t offset;
  Py_ssize_t index;
} Walk;

static Py_ssize_t IndexAt(Walk *walk, size_t offset) {
  while (walk->offset < offset) {
    walk->offset += Utf8SequenceLength(walk->bytes[walk->offset]);
    ++walk->index;
  }
  return walk->index;
}

static PyObject *Readings(const pinyin_lookup_converter *converter, PyObject *text) {
  Utf8 in;
  if (!Utf8Of(text, &in)) return NULL;
  PyObject *list = NULL;
  pinyin_lookup_result *result = Read(converter, &in);
  if (result) list = PyList_New(PyUnicode_GetLength(text));
  if (list) {
    for (Py_ssize_t k = 0; k < PyList_GET_SIZE(list); ++k) PyList_SET_ITEM(list, k, Py_NewRef(Py_None));
    const pinyin_lookup_reading *readings = NULL;
    const size_t count = pinyin_lookup_result_readings(result, &readings);
    Walk walk = {(const unsigned char *)in.bytes, 0, 0};
    for (size_t k = 0; k < count; ++k) {
      PyObject *reading = Decode(readings[k].text, strlen(readings[k].text));
      if (!reading) {
        Py_CLEAR(list);
        break;
      }
      const Py_ssize_t index = IndexAt(&walk, readings[k].offset);
      Py_SETREF(PyList_GET_ITEM(list, index), reading);
    }
  }
  pinyin_lookup_result_free(result);
  Py_XDECREF(in.owner);
  return list;
}

static PyObject *Words(PyTypeObject *word_type, const pinyin_lookup_converter *converter, PyObject *text) {
  Utf8 in;
  if (!Utf8Of(text, &in)) return NULL;
  PyObject *list = NULL;
  pinyin_lookup_result *result = Read(converter, &in);
  const pinyin_lookup_reading *readings = NULL;
  const pinyin_lookup_word *words = NULL;
  pinyin_lookup_result_readings(result, &readings);
  const size_t count = pinyin_lookup_result_words(result, &words);
  if (result) list = PyList_New((Py_ssize_t)count);
  Walk walk = {(const unsigned char *)in.bytes, 0, 0};
  for (size_t w = 0; list && w < count; ++w) {
    const Py_ssize_t start = IndexAt(&walk, words[w].offset);
    const Py_ssize_t end = IndexAt(&walk, words[w].offset + words[w].length);
    PyObject *word = PyStructSequence_New(word_type);
    PyObject *its_readings = PyList_New((Py_ssize_t)words[w].reading_count);
    PyObject *its_text = PyUnicode_Substring(text, start, end);
    int made = word && its_readings && its_text;
    for (size_t r = 0; made && r < words[w].reading_count; ++r) {
      const char *reading = readings[words[w].first_reading + r].text;
      PyObject *decoded = Decode(reading, strlen(reading));
      made = decoded != NULL;
      if (made) PyList_SET_ITEM(its_readings, (Py_ssize_t)r, decoded);
    }
    if (!made) {
      Py_XDECREF(word);
      Py_XDECREF(its_readings);
      Py_XDECREF(its_text);
      Py_CLEAR(list);
      break;
    }
    PyStructSequence_SET_ITEM(word, 0, its_text);
    PyStructSequence_SET_ITEM(word, 1, PyLong_FromSsize_t(start));
    PyStructSequence_SET_ITEM(word, 2, PyLong_FromSsize_t(end));
    PyStructSequence_SET_ITEM(word, 3, its_readings);
    if (!PyStructSequence_GET_ITEM(word, 1) || !PyStructSequence_GET_ITEM(word, 2)) {
      Py_DECREF(word);
      Py_CLEAR(list);
      break;
    }
    PyList_SET_ITEM(list, (Py_ssize_t)w, word);
  }
  pinyin_lookup_result_free(result);
  Py_XDECREF(in.owner);
  return list;
}

/* ---- The module's functions ----------------------------------------------------------- */

typedef enum { kConvert, kReadings, kWords } Kind;

/* A module function: the text, then options as keyword arguments. */
static PyObject *Call(PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames, Kind kind,
                      const char *name) {
  if (nargs != 1) {
    PyErr_Format(PyExc_TypeError, "%s() takes the text as its one positional argument (%zd given)", name, nargs);
    return NULL;
  }
  ModuleState *state = StateOf(module);
  const pinyin_lookup_converter *converter = state->plain;
  pinyin_lookup_converter *made = NULL;
  const Py_ssize_t keywords = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
  if (keywords > 0) {
    Options options = kDefaults;
    for (Py_ssize_t k = 0; k < keywords; ++k) {
      if (ReadOption(&options, PyTuple_GET_ITEM(kwnames, k), args[nargs + k]) < 0) return NULL;
    }
    pinyin_lookup_options *settings = MakeOptions(&options);
    if (!settings) return NULL;
    made = MakeConverter(settings);
    pinyin_lookup_options_free(settings);
    if (!made) return NULL;
    converter = made;
  }
  PyObject *result = kind == kConvert    ? Convert(converter, args[0])
                     : kind == kReadings ? Readings(converter, args[0])
                                         : Words(state->word_type, converter, args[0]);
  pinyin_lookup_converter_free(made);
  return result;
}

static PyObject *ModuleConvert(PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
  return Call(module, args, nargs, kwnames, kConvert, "convert");
}
static PyObject *ModuleReadings(PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
  return Call(module, args, nargs, kwnames, kReadings, "readings");
}
static PyObject *ModuleWords(PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
  return Call(module, args, nargs, kwnames, kWords, "words");
}

/* ---- Converter ------------------------------------------------------------------------ */

typedef struct {
  PyObject_HEAD pinyin_lookup_converter *converter;
  Options options; /* for the attributes; separator is held */
  PyTypeObject *word_type;
} ConverterObject;

/* Adds the user words `words` (a dict, a path, or an iterable of either) to `options`. */
static int AddUserWords(pinyin_lookup_options *options, PyObject *words) {
  if (PyDict_Check(words)) {
    PyObject *word, *readings;
    Py_ssize_t at = 0;
    while (PyDict_Next(words, &at, &word, &readings)) {
      if (!PyUnicode_Check(word) || !PyUnicode_Check(readings)) {
        PyErr_Format(PyExc_TypeError, "user words map a str to its readings in a str, not %.100s to %.100s",
                     Py_TYPE(word)->tp_name, Py_TYPE(readings)->tp_name);
        return -1;
      }
      PyObject *line = PyUnicode_FromFormat("%U\t%U", word, readings);
      if (!line) return -1;
      Py_ssize_t length = 0;
      const char *bytes = PyUnicode_AsUTF8AndSize(line, &length);
      const pinyin_lookup_status status =
          bytes ? pinyin_lookup_options_add_words(options, bytes, (size_t)length) : PINYIN_LOOKUP_OK;
      Py_DECREF(line);
      if (!bytes) return -1;
      if (status == PINYIN_LOOKUP_BAD_WORDS) {
        /* The message names the line, which is this word's alone: name the word instead. */
        const char *message = pinyin_lookup_options_message(options);
        if (strncmp(message, "line 1: ", 8) == 0) message += 8;
        PyErr_Format(PyExc_ValueError, "user word %R: %s", word, message);
        return -1;
      }
      if (status != PINYIN_LOOKUP_OK) {
        RaiseStatus(status, pinyin_lookup_options_message(options));
        return -1;
      }
    }
    return 0;
  }
  if (PyUnicode_Check(words) || PyBytes_Check(words) || PyObject_HasAttrString(words, "__fspath__")) {
    PyObject *path = NULL;
    if (!PyUnicode_FSConverter(words, &path)) return -1;
    const pinyin_lookup_status status = pinyin_lookup_options_add_words_file(options, PyBytes_AS_STRING(path));
    Py_DECREF(path);
    if (status != PINYIN_LOOKUP_OK) {
      RaiseStatus(status, pinyin_lookup_options_message(options));
      return -1;
    }
    return 0;
  }
  PyObject *iterator = PyObject_GetIter(words);
  if (!iterator) {
    PyErr_Format(PyExc_TypeError, "user_words must be a dict, a path or a list of them, not %.100s",
                 Py_TYPE(words)->tp_name);
    return -1;
  }
  PyObject *item;
  while ((item = PyIter_Next(iterator)) != NULL) {
    const int added =
        PyUnicode_Check(item) || PyDict_Check(item) || PyBytes_Check(item) || PyObject_HasAttrString(item, "__fspath__")
            ? AddUserWords(options, item)
            : (PyErr_Format(PyExc_TypeError,
                            "user_words must be a dict, a path or a list of them, not "
                            "a list holding %.100s",
                            Py_TYPE(item)->tp_name),
               -1);
    Py_DECREF(item);
    if (added < 0) {
      Py_DECREF(iterator);
      return -1;
    }
  }
  Py_DECREF(iterator);
  return PyErr_Occurred() ? -1 : 0;
}

static int ConverterInit(PyObject *self, PyObject *args, PyObject *kwargs) {
  ConverterObject *object = (ConverterObject *)self;
  if (PyTuple_GET_SIZE(args) != 0) {
    PyErr_SetString(PyExc_TypeError, "Converter() takes keyword arguments only");
    return -1;
  }
  Options options = kDefaults;
  PyObject *user_words = NULL;
  PyObject *name, *value;
  Py_ssize_t at = 0;
  while (kwargs && PyDict_Next(kwargs, &at, &name, &value)) {
    if (PyUnicode_CompareWithASCIIString(name, "user_words") == 0) {
      user_words = value == Py_None ? NULL : value;
    } else if (ReadOption(&options, name, value) < 0) {
      return -1;
    }
  }
  pinyin_lookup_options *settings = MakeOptions(&options);
  if (!settings) return -1;
  if (user_words && AddUserWords(settings, user_words) < 0) {
    pinyin_lookup_options_free(settings);
    return -1;
  }
  pinyin_lookup_converter *converter = MakeConverter(settings);
  pinyin_lookup_options_free(settings);
  if (!converter) return -1;
  pinyin_lookup_converter_free(object->converter);
  object->converter = converter;
  Py_XINCREF(options.separator);
  Py_XSETREF(object->options.separator, options.separator);
  object->options = (Options){
      options.tone,    options.form,   options.per_character, options.every_reading, object->options.separator,
      options.written, options.sandhi, options.surnames};
  return 0;
}

static void ConverterDealloc(PyObject *self) {
  ConverterObject *object = (ConverterObject *)self;
  PyTypeObject *type = Py_TYPE(self);
  pinyin_lookup_converter_free(object->converter);
  Py_XDECREF(object->options.separator);
  type->tp_free(self);
  Py_DECREF(type);
}

static PyObject *ConverterNew(PyTypeObject *type, PyObject *args, PyObject *kwargs) {
  (void)args;
  (void)kwargs;
  ConverterObject *object = (ConverterObject *)type->tp_alloc(type, 0);
  if (!object) return NULL;
  object->options = kDefaults;
  PyObject *module = PyType_GetModule(type);
  object->word_type = module ? StateOf(module)->word_type : NULL;
  return (PyObject *)object;
}

/* The converter of `self`, or NULL with an exception where __init__ failed or never ran. */
static const pinyin_lookup_converter *ConverterOf(PyObject *self) {
  const ConverterObject *object = (const ConverterObject *)self;
  if (!object->converter) PyErr_SetString(PyExc_ValueError, "the Converter was never made");
  return object->converter;
}

static PyObject *ConverterConvert(PyObject *self, PyObject *text) {
  const pinyin_lookup_converter *converter = ConverterOf(self);
  return converter ? Convert(converter, text) : NULL;
}
static PyObject *ConverterReadings(PyObject *self, PyObject *text) {
  const pinyin_lookup_converter *converter = ConverterOf(self);
  return converter ? Readings(converter, text) : NULL;
}
static PyObject *ConverterWords(PyObject *self, PyObject *text) {
  const pinyin_lookup_converter *converter = ConverterOf(self);
  return converter ? Words(((ConverterObject *)self)->word_type, converter, text) : NULL;
}

static PyObject *ConverterRepr(PyObject *self) {
  const Options *options = &((ConverterObject *)self)->options;
  PyObject *separator = options->separator ? Py_NewRef(options->separator) : PyUnicode_FromString(" ");
  if (!separator) return NULL;
  PyObject *repr = PyUnicode_FromFormat(
      "Converter(tone='%s', form='%s', per_character=%s, every_reading=%s, separator=%R, written=%s, sandhi=%s, "
      "surnames=%s)",
      NameOf(kTones, options->tone), NameOf(kForms, options->form), options->per_character ? "True" : "False",
      options->every_reading ? "True" : "False", separator, options->written ? "True" : "False",
      options->sandhi ? "True" : "False", options->surnames ? "True" : "False");
  Py_DECREF(separator);
  return repr;
}

static PyObject *GetTone(PyObject *self, void *closure) {
  (void)closure;
  return PyUnicode_FromString(NameOf(kTones, ((ConverterObject *)self)->options.tone));
}
static PyObject *GetForm(PyObject *self, void *closure) {
  (void)closure;
  return PyUnicode_FromString(NameOf(kForms, ((ConverterObject *)self)->options.form));
}
static PyObject *GetPerCharacter(PyObject *self, void *closure) {
  (void)closure;
  return PyBool_FromLong(((ConverterObject *)self)->options.per_character);
}
static PyObject *GetEveryReading(PyObject *self, void *closure) {
  (void)closure;
  return PyBool_FromLong(((ConverterObject *)self)->options.every_reading);
}

static PyObject *GetWritten(PyObject *self, void *closure) {
  (void)closure;
  return PyBool_FromLong(((ConverterObject *)self)->options.written);
}

static PyObject *GetSandhi(PyObject *self, void *closure) {
  (void)closure;
  return PyBool_FromLong(((ConverterObject *)self)->options.sandhi);
}

static PyObject *GetSurnames(PyObject *self, void *closure) {
  (void)closure;
  return PyBool_FromLong(((ConverterObject *)self)->options.surnames);
}
static PyObject *GetSeparator(PyObject *self, void *closure) {
  (void)closure;
  PyObject *separator = ((ConverterObject *)self)->options.separator;
  return separator ? Py_NewRef(separator) : PyUnicode_FromString(" ");
}

static PyGetSetDef kConverterAttributes[] = {
    {"tone", GetTone, NULL, "How tones are written: 'marks', 'numbers', 'numbers5' or 'none'.", NULL},
    {"form", GetForm, NULL, "What a reading is written as: 'pinyin', 'first-letters', 'zhuyin' or 'initial-final'.",
     NULL},
    {"per_character", GetPerCharacter, NULL, "Whether each character takes its one usual reading.", NULL},
    {"every_reading", GetEveryReading, NULL, "Whether every reading of a character is given.", NULL},
    {"written", GetWritten, NULL, "Whether convert() writes pinyin as it is written.", NULL},
    {"sandhi", GetSandhi, NULL, "Whether the written style writes 一 and 不 in their changed tones.", NULL},
    {"surnames", GetSurnames, NULL, "Whether each line is read as a person's name, its surname as a surname.", NULL},
    {"separator", GetSeparator, NULL,
     "What stands between the readings of a run in convert() (follows each per character).", NULL},
    {NULL, NULL, NULL, NULL, NULL},
};

static PyMethodDef kConverterMethods[] = {
    {"convert", ConverterConvert, METH_O,
     "convert(text, /) -> str\n--\n\nThe text with each Chinese character replaced by its reading, as pinyin-cli "
     "writes it."},
    {"readings", ConverterReadings, METH_O,
     "readings(text, /) -> list[str | None]\n--\n\nEach character's reading, None for what has none."},
    {"words", ConverterWords, METH_O,
     "words(text, /) -> list[Word]\n--\n\nThe words the Chinese of the text was split into, in order."},
    {NULL, NULL, 0, NULL},
};

static PyType_Slot kConverterSlots[] = {
    {Py_tp_doc,
     "Converter(*, tone='marks', form='pinyin', per_character=False, every_reading=False, separator=' ', "
     "written=False, sandhi=False, surnames=False, user_words=None)\n--\n\n"
     "A converter made once from options and user words, and used by any number of threads."},
    {Py_tp_new, ConverterNew},
    {Py_tp_init, ConverterInit},
    {Py_tp_dealloc, ConverterDealloc},
    {Py_tp_repr, ConverterRepr},
    {Py_tp_methods, kConverterMethods},
    {Py_tp_getset, kConverterAttributes},
    {0, NULL},
};

static PyType_Spec kConverterSpec = {
    "pinyin_lookup.Converter", sizeof(ConverterObject), 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE,
    kConverterSlots,
};

/* ---- Word ----------------------------------------------------------------------------- */

static PyStructSequence_Field kWordFields[] = {
    {"text", "the word as it stands in the text"},
    {"start", "the index of its first character in the text"},
    {"end", "the index after its last character"},
    {"readings", "its characters' readings"},
    {NULL, NULL},
};

static PyStructSequence_Desc kWordDesc = {
    "pinyin_lookup.Word",
    "A word the text was split into: text[start:end], and its characters' readings.",
    kWordFields,
    4,
};

/* ---- The module ----------------------------------------------------------------------- */

static PyMethodDef kFunctions[] = {
    {"convert", (PyCFunction)(void (*)(void))ModuleConvert, METH_FASTCALL | METH_KEYWORDS,
     "convert(text, /, *, tone='marks', form='pinyin', per_character=False, every_reading=False, separator=' ', "
     "written=False, sandhi=False, surnames=False) -> str\n--\n\n"
     "The text with each Chinese character replaced by its reading, as pinyin-cli writes it."},
    {"readings", (PyCFunction)(void (*)(void))ModuleReadings, METH_FASTCALL | METH_KEYWORDS,
     "readings(text, /, **options) -> list[str | None]\n--\n\nEach character's reading, None for what has none."},
    {"words", (PyCFunction)(void (*)(void))ModuleWords, METH_FASTCALL | METH_KEYWORDS,
     "words(text, /, **options) -> list[Word]\n--\n\nThe words the Chinese of the text was split into, in order."},
    {NULL, NULL, 0, NULL},
};

static int ModuleExec(PyObject *module) {
  ModuleState *state = StateOf(module);
  state->converter_type = (PyTypeObject *)PyType_FromModuleAndSpec(module, &kConverterSpec, NULL);
  if (!state->converter_type || PyModule_AddType(module, state->converter_type) < 0) return -1;
  state->word_type = PyStructSequence_NewType(&kWordDesc);
  if (!state->word_type || PyModule_AddType(module, state->word_type) < 0) return -1;
  state->plain = MakeConverter(NULL);
  if (!state->plain) return -1;
  return PyModule_AddStringConstant(module, "LIBRARY_VERSION", pinyin_lookup_version());
}

static int ModuleTraverse(PyObject *module, visitproc visit, void *arg) {
  ModuleState *state = StateOf(module);
  Py_VISIT(state->converter_type);
  Py_VISIT(state->word_type);
  return 0;
}

static int ModuleClear(PyObject *module) {
  ModuleState *state = StateOf(module);
  Py_CLEAR(state->converter_type);
  Py_CLEAR(state->word_type);
  return 0;
}

static void ModuleFree(void *module) {
  ModuleClear((PyObject *)module);
  pinyin_lookup_converter_free(StateOf((PyObject *)module)->plain);
}

static PyModuleDef_Slot kSlots[] = {{Py_mod_exec, ModuleExec}, {0, NULL}};

static struct PyModuleDef kModule = {
    PyModuleDef_HEAD_INIT,
    "_pinyin_lookup",
    "The library's calls for Python; use them through the module pinyin_lookup.",
    sizeof(ModuleState),
    kFunctions,
    kSlots,
    ModuleTraverse,
    ModuleClear,
    ModuleFree,
};

PyMODINIT_FUNC PyInit__pinyin_lookup(void) { return PyModuleDef_Init(&kModule); }
