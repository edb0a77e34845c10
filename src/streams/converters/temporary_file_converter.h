#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/basic_temporary_file_converter.h"

namespace zu {

class BlkTmpFile;
class MemFile;
class ZuTmpFile;

// A converter over a temporary store, a memory file or a block of memory. A store that comes before
// the code pages is read; one that comes after them is written, from offset 0.
class ZU_API ZuTmpFileConverter : public BasicTmpFileConverter {
 public:
  ZuTmpFileConverter(ZuTmpFile* file, uint32_t length, CodePage from, CodePage to);
  ZuTmpFileConverter(const uint8_t* block, uint32_t length, CodePage from, CodePage to);
  ZuTmpFileConverter(const MemFile* file, CodePage from, CodePage to);
  ZuTmpFileConverter(CodePage from, CodePage to, ZuTmpFile* file);
  ZuTmpFileConverter(CodePage from, CodePage to, uint8_t* block, uint32_t capacity);

 private:
  ZuStatus expose(uint32_t offset, std::span<const uint8_t>* window) override;
  uint32_t inputSize() const override;
  ZuStatus store(uint32_t offset, std::span<const uint8_t> bytes) override;
  ZuStatus emptyStore() override;

  ZuTmpFile* file_ = nullptr;
  const MemFile* memoryFile_ = nullptr;
  const uint8_t* inputBlock_ = nullptr;
  uint8_t* outputBlock_ = nullptr;
};

// The same over a block temporary file, where a length of 0 means its size, or a block of memory.
class ZU_API ZuBlkTmpFileConverter : public BasicTmpFileConverter {
 public:
  static constexpr int32_t kLengthNotKnown = -4;

  ZuBlkTmpFileConverter(BlkTmpFile* file, uint32_t length, CodePage from, CodePage to);
  ZuBlkTmpFileConverter(const uint8_t* block, uint32_t length, CodePage from, CodePage to);
  ZuBlkTmpFileConverter(CodePage from, CodePage to, BlkTmpFile* file);

  // Whether *left may be an estimate, where a code page has characters of several widths.
  void setEstimate(bool estimate) { estimate_ = estimate; }

  // Also tells the bytes that are still to come, or kLengthNotKnown. `left` may be null.
  ZuStatus convert(uint8_t* buffer, uint32_t size, bool terminate, int32_t* written, int32_t* left);
  using BasicTmpFileConverter::convert;

 private:
  ZuStatus expose(uint32_t offset, std::span<const uint8_t>* window) override;
  uint32_t inputSize() const override;
  ZuStatus store(uint32_t offset, std::span<const uint8_t> bytes) override;
  ZuStatus emptyStore() override;
  int32_t bytesLeft();

  BlkTmpFile* file_ = nullptr;
  const uint8_t* inputBlock_ = nullptr;
  bool estimate_ = false;
};

}  // namespace zu
