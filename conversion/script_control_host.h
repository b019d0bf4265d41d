#pragma once

#include <memory>

#include "script_host.h"

namespace pinyin {

// The Windows Script Control created from `prog_id` ("ScriptControl" for the program),
// in a single-threaded apartment that the calling thread enters for the host's lifetime
// (a thread already in the multithreaded apartment stays there). Null when the host
// cannot be had; an apartment entered is then left again.
std::unique_ptr<ScriptHost> CreateScriptControlHost(const wchar_t* prog_id);

}  // namespace pinyin
