#pragma once

#include <cstdint>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/basic_char_converter.h"

namespace zu {

// Copies text that is already in the right code page from a block of memory into a ZuMemorySink.
// With `terminate`, each buffer gets a terminator and, unless it is UTF-8, ends between characters.
class ZU_API ZuSimpleCharConverter : public BasicCharConverter {
 public:
  explicit ZuSimpleCharConverter(ZuDataSink* sink = nullptr, CodePage codePage = CodePage::Default,
                                 bool terminate = false);

  ZuStatus init() override;

  // The data is borrowed until all of it has been delivered.
  ZuStatus reset(const void* data, uint32_t length, ZuDataSink* sink, CodePage codePage,
                 bool terminate);

  // Always fails: there is no source to start again.
  ZuStatus reset() override;

  ZuStatus resetSink() override;
  ZuStatus convert() override;

  using BasicCharConverter::calculateSinkBytes;
  void calculateSinkBytes(uint32_t bytes, uint32_t characters) override;
};

}  // namespace zu
