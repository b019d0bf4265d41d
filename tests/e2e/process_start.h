#pragma once

#include <windows.h>

// CreateProcessW, tried again where Wine fails a start with ERROR_INTERNAL_ERROR, as it does
// now and then while its server is busy with the processes of the suites run beside.
inline BOOL StartProcess(wchar_t* command, BOOL inherit_handles, DWORD flags, STARTUPINFOW* startup,
                         PROCESS_INFORMATION* started) {
  BOOL created = FALSE;
  for (int attempt = 0; attempt < 5 && !created; ++attempt) {
    if (attempt > 0) Sleep(250);
    created =
        CreateProcessW(nullptr, command, nullptr, nullptr, inherit_handles, flags, nullptr, nullptr, startup, started);
    if (!created && GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  return created;
}
