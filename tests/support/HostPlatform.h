#pragma once
// What the host of a test program offers beyond ordinary files. The WebAssembly build of the test
// programs runs under Node on the host's files, but through emscripten's C library: named pipes,
// sockets, devices, locks held by other processes and child processes are not there, and the C
// library's error texts are musl's. Cases that need them are skipped there, saying why.
#include <string_view>

namespace bramblewick::testing_support {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kHostHasSpecialFiles = false;
inline constexpr bool kHostHasProcesses = false;
inline constexpr std::string_view kNoSpecialFiles =
    "WebAssembly under Node sees no named pipes, sockets or devices";
inline constexpr std::string_view kNoProcesses =
    "WebAssembly under Node has no file locks between processes and no child processes (the page "
    "keeps one game per site with the Web Locks API)";
#else
inline constexpr bool kHostHasSpecialFiles = true;
inline constexpr bool kHostHasProcesses = true;
inline constexpr std::string_view kNoSpecialFiles = "";
inline constexpr std::string_view kNoProcesses = "";
#endif

}  // namespace bramblewick::testing_support
