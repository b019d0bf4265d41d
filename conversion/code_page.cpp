/*
 * Converts text between code page 936 bytes and UTF-16. On Windows each direction asks the system
 * converter twice: once to measure, once to fill. Elsewhere a scoped iconv descriptor converts to
 * or from UTF-16LE, and the 16-bit units are packed into or unpacked from byte pairs by hand.
 * Input the target cannot hold is replaced rather than failing the call. Each call opens and
 * closes its own descriptor, so calls share no state.
 */
#include "code_page.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#endif

namespace pinyin {

#ifdef _WIN32

std::u16string DecodeCodePage(unsigned code_page, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  // With a null buffer and zero size the call returns the number of UTF-16 units needed; the
  // second call writes them.
  const int units = MultiByteToWideChar(code_page, 0, bytes.data(), size, nullptr, 0);
  std::u16string text(static_cast<std::size_t>(units), u'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()), units);
  return text;
}

// A character the code page cannot hold becomes the code page's default character.
std::string EncodeCodePage(unsigned code_page, std::u16string_view text) {
  if (text.empty()) return {};
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(code_page, 0, units, size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(code_page, 0, units, size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::u16string DecodeCp936(std::string_view bytes) { return DecodeCodePage(936, bytes); }

std::string EncodeCp936(std::u16string_view text) { return EncodeCodePage(936, text); }

#else

namespace {

// One iconv conversion descriptor, closed when the scope ends.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(descriptor_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in` whole; `replacement` (in the target encoding) stands for input the
  // target cannot hold, `in_unit` bytes of input at a time.
  std::string Convert(std::string_view in, std::string_view replacement, std::size_t in_unit) {
    // Starts with room for four output bytes per input byte plus 16. On E2BIG the buffer doubles
    // and the loop resumes at `done`, because iconv has already advanced `source` and both
    // counters.
    std::string out(in.size() * 4 + 16, '\0');
    char* source = const_cast<char*>(in.data());
    std::size_t source_left = in.size();
    std::size_t done = 0;
    while (source_left != 0) {
      char* target = out.data() + done;
      std::size_t target_left = out.size() - done;
      const std::size_t result = iconv(descriptor_, &source, &source_left, &target, &target_left);
      done = out.size() - target_left;
      // A result other than -1 means all of the input was converted.
      if (result != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
      } else {
        // EILSEQ or EINVAL: an input unit the target cannot hold, or a truncated one.
        const std::size_t skip = std::min(in_unit, source_left);
        // Decoding CP936 skips one byte, and encoding UTF-16LE skips two, so exactly one whole
        // unit is dropped.
        source += skip;
        source_left -= skip;
        if (out.size() - done < replacement.size()) out.resize(out.size() * 2);
        out.replace(done, replacement.size(), replacement);
        done += replacement.size();
      }
    }
    // Trims the unused room left at the end.
    out.resize(done);
    return out;
  }

 private:
  iconv_t descriptor_;
};

}  // namespace

std::u16string DecodeCp936(std::string_view bytes) {
  static constexpr char16_t kReplacement = u'\xFFFD';
  const std::string utf16 = Converter("UTF-16LE", "CP936")
                                .Convert(bytes, std::string_view(reinterpret_cast<const char*>(&kReplacement), 2), 1);
  // Each byte pair, low byte first, forms one unit: bytes 0x2D 0x4E give U+4E2D.
  std::u16string text(utf16.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) |
                                    static_cast<unsigned char>(utf16[2 * i + 1]) << 8);
  }
  return text;
}

std::string EncodeCp936(std::u16string_view text) {
  // Splits each unit into its low byte and then its high byte, giving UTF-16LE for iconv.
  std::string utf16(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    utf16[2 * i] = static_cast<char>(text[i] & 0xFF);
    utf16[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return Converter("CP936", "UTF-16LE").Convert(utf16, "?", 2);
}

#endif

}  // namespace pinyin
