#pragma once

#include <string>

#include "user_words.h"
#include "utf8_transliterator.h"

namespace pinyin {

// What a converter is made with: how readings are written, whether characters are read by
// words, the user's words and the threads one conversion may use. Once made, only read, by
// any number of threads at once.
struct Settings {
  ToneStyle style = ToneStyle::kMarks;
  Form form = Form::kPinyin;
  bool every_reading = false;
  std::string separator = " ";
  bool by_words = true;
  // Pinyin as it is written (WrittenText), and with 一 and 不 in their changed tones.
  bool written = false;
  bool sandhi = false;
  // Each line a person's name: the first one or two characters of its first run read as a
  // surname (单 Shàn, 万俟 Mòqí).
  bool surnames = false;
  unsigned threads = 0;  // 0: as many as help (two at most); 1: the calling thread's only
  words::UserWords user;

  // What each head becomes; its separator points into `separator`.
  HeadOutput Output() const { return {style, every_reading, form, separator}; }
  const words::UserWords* UserWords() const { return user.empty() ? nullptr : &user; }
};

}  // namespace pinyin
