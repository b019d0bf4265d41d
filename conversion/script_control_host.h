#pragma once

#include <memory>

#include "script_host.h"

namespace pinyin {

// The Windows Script Control created from `prog_id` ("ScriptControl" for the program),
// in a single-threaded apartment that the calling thread enters for the host's lifetime.
// Null when the apartment or the host cannot be had; the apartment is then left again.
std::unique_ptr<ScriptHost> CreateScriptControlHost(const wchar_t* prog_id);

}  // namespace pinyin
