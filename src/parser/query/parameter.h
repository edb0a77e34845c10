#pragma once

#include <array>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/text/string.h"

namespace zu {

// A parameter of a saved query: four texts and a number, whose meanings are the driver's. In the
// file it is the line
//
//   PARAMETER.ITEM ('a', 'b', 'c', 'it''s', 12)
class ZU_API ZufParam : public ZuObject {
 public:
  // Takes the values by their positions, and does not examine the tokens between them.
  ZuStatus initialize(const ZuString& line);

  // Appends the line and its newline. A text that holds a newline is refused.
  ZuStatus getParamLine(ZuString& out) const;

  std::array<ZuString, 4> texts;
  uint32_t number = 0;
};

}  // namespace zu
