#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <memory>

#include "console.h"
#include "host_text.h"

namespace pinyin::console {

namespace {

// UTF-8 as UTF-16; a byte that is not UTF-8 becomes U+FFFD.
std::wstring Wide(std::string_view utf8) {
  std::wstring wide;
  for (char16_t c : Utf8ToHost(utf8)) wide += c >= 0xDC80 && c <= 0xDCFF ? L'\uFFFD' : static_cast<wchar_t>(c);
  return wide;
}

std::string Utf8(const wchar_t* wide) {
  const std::u16string_view text(reinterpret_cast<const char16_t*>(wide), std::wcslen(wide));
  return Utf8FromHost(text);
}

// The console behind a stream, or nullptr when the stream goes elsewhere.
HANDLE FindConsole(std::FILE* stream) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// The same for the standard streams, found once: where they go does not change.
HANDLE ConsoleOf(std::FILE* stream) {
  static const HANDLE consoles[3] = {FindConsole(stdin), FindConsole(stdout), FindConsole(stderr)};
  return consoles[stream == stdin ? 0 : stream == stdout ? 1 : 2];
}

// The length of `text` without an incomplete UTF-8 sequence at its end.
std::size_t CompleteLength(std::string_view text) {
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
    const auto b = static_cast<unsigned char>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;
    const std::size_t needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return needed > back ? text.size() - back : text.size();
  }
  return text.size();
}

// What a console write left of a sequence cut by the end of the call, per stream.
std::string& Pending(std::FILE* stream) {
  static std::string pending[2];
  return pending[stream == stderr ? 1 : 0];
}

}  // namespace

std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  std::unique_ptr<wchar_t*, decltype(&LocalFree)> arguments(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  std::vector<std::string> result;
  for (int i = 0; arguments && i < count; ++i) result.push_back(Utf8(arguments.get()[i]));
  return result;
}

void UseBinaryStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

std::FILE* OpenForReading(const std::string& name) { return _wfopen(Wide(name).c_str(), L"rb"); }

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != nullptr; }

bool ReadTerminalLine(std::FILE* in, std::string& line) {
  line.clear();
  const HANDLE console = ConsoleOf(in);
  if (!console) return false;
  std::u16string text;
  wchar_t buffer[1024];
  for (;;) {
    DWORD read = 0;
    if (!ReadConsoleW(console, buffer, static_cast<DWORD>(std::size(buffer)), &read, nullptr) || read == 0) break;
    text.append(reinterpret_cast<const char16_t*>(buffer), read);
    if (text.back() == u'\n') break;
  }
  // Ctrl+Z at the start of a line ends the input, as it does for the system's own commands.
  if (text.empty() || text[0] == u'\x1A') return false;
  line = Utf8FromHost(text);
  return true;
}

bool Write(std::FILE* stream, std::string_view text, bool last) {
  const HANDLE console = ConsoleOf(stream);
  if (!console) return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  std::string& pending = Pending(stream);
  pending.append(text);
  const std::size_t complete = last ? pending.size() : CompleteLength(pending);
  const std::wstring wide = Wide(std::string_view(pending).substr(0, complete));
  pending.erase(0, complete);
  std::fflush(stream);
  for (std::size_t at = 0; at < wide.size();) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
    if (!WriteConsoleW(console, wide.data() + at, chunk, &written, nullptr) || written == 0) return false;
    at += written;
  }
  return true;
}

}  // namespace pinyin::console
