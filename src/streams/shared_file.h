#pragma once

#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/storage/temporary_store.h"

namespace zu {

// A growable file whose pages lie in a store that it shares with others, and that must outlive it.
// Each file is used by one thread at a time.
class ZU_API ZuSharedFile : public ZuObject {
 public:
  static constexpr uint32_t kPageSize = 4096;

  explicit ZuSharedFile(ZuTmpFile* store) : store_(store) {}
  ZuSharedFile(const ZuSharedFile&) = delete;
  ZuSharedFile& operator=(const ZuSharedFile&) = delete;
  ~ZuSharedFile() override;

  // Bytes that are skipped are undefined. What was written before a failure stays.
  ZuStatus write(uint32_t offset, const void* bytes, uint32_t length);

  // Fails, and reads nothing, when the range reaches beyond the last page.
  ZuStatus read(uint32_t offset, void* buffer, uint32_t length);

  // Gives all pages back to the store.
  void truncate();

 private:
  ZuStatus growToHold(uint32_t offset);
  uint32_t inStore(uint32_t offset) const;

  ZuTmpFile* store_;
  Buffer<uint32_t> pages_;  // their offsets in the store
};

}  // namespace zu
