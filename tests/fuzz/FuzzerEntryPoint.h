#pragma once

#include <cstddef>
#include <cstdint>

// libFuzzer's entry point, which every harness defines. Declared here so that
// the compiler takes it for the entry point it is, not a function that only
// its own file should see. In the suite, the build renames it after its
// harness (tests/CMakeLists.txt), this declaration with it.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);
