#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/status.h"

namespace zu {

// In the order in which they are searched.
enum class SearchIn : uint16_t {
  CurrentDirectory = 0x10,
  InstallDirectory = 0x20,  // and its "lib"
  Home = 0x02,
  ProductPath = 0x04,  // $ZU and $ZULIB
  LibraryPath = 0x08,  // $LD_LIBRARY_PATH, $LD_RUN_PATH, /usr/local/lib; adds every entry's parent
  ExecutablePath = 0x01,
};

template <>
inline constexpr bool kIsFlagSet<SearchIn> = true;

// Finds a regular file, first by the name as it is. `path` is null, or a buffer of kPathSize bytes
// that receives the result, empty when there is none. Posts nothing.
ZU_API ZuStatus bosLocateFile(char* path, const char* name, SearchIn places);

// Takes a ramAllocC text, or null, and gives it back with the directory and a ':' at its end.
// Without a directory, or without memory, it comes back as it was.
[[nodiscard]] ZU_API char* appendPath(char* list, const char* directory);

}  // namespace zu
