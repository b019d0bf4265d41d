#pragma once

namespace pinyin::shell {

// The one hard failure: an error box naming `failure` (a text of the program's, UTF-8),
// then the process ends with exit code -1. Never returns.
[[noreturn]] void ReportFatalError(const char* failure);

}  // namespace pinyin::shell
