#pragma once

#include <cstdint>
#include <tuple>

#include "foundation/core/object.h"
#include "foundation/text/string.h"

namespace zu {

// Where the text of a saved query's section is. An offset of 0 stands for none.
struct SectionInfo : ZuObject {
  enum class Kind : uint16_t { Standard = 1, Other = 2 };

  // The order of saving: by kind, and then those of the file before those that were added.
  int compare(const ZuObject* other) const override {
    return threeWay(rank(), static_cast<const SectionInfo*>(other)->rank());
  }

  std::tuple<Kind, bool, uint32_t, uint32_t> rank() const {
    return {kind, fileOffset == 0, fileOffset, arrival};
  }

  ZuString name;
  Kind kind = Kind::Other;
  uint32_t arrival = 0;  // how many sections were known before this one
  uint32_t fileOffset = 0;

  // An edited text, in the temporary store, which takes the place of the file's.
  uint32_t storedOffset = 0;
  uint32_t storedLength = 0;

  bool removed = false;
};

}  // namespace zu
