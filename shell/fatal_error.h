#pragma once

namespace pinyin::shell {

// The one hard failure: an error box naming `failure`, then the process ends with exit
// code -1. Never returns.
[[noreturn]] void ReportFatalError(const char* failure);

}  // namespace pinyin::shell
