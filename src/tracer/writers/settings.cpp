/*
 * Turns attribute values into numbers and sizes, with the caller's fallback for an absent key.
 */
#include "tracer/writers/settings.h"

#include "foundation/text/numbers.h"

namespace zu {

ZuStatus WriterSettings::readNumber(const char* key, uint32_t fallback, uint32_t* number) {
  *number = fallback;
  const ZuSubString* value = text(key);
  return value ? convert(value->data(), value->length(), number) : ZuStatus::Success;
}

// The limit is 4294967295 / 1024 = 4194303 KB, which already gives kUnlimitedSize; 4194302 KB
// still gives 4294965248 bytes.
ZuStatus WriterSettings::readSize(const char* key, uint32_t fallbackKilobytes, uint32_t* bytes) {
  constexpr uint32_t kKilobyte = 1024;
  uint32_t kilobytes = 0;
  ZU_TRY(readNumber(key, fallbackKilobytes, &kilobytes));
  *bytes = kilobytes >= kUnlimitedSize / kKilobyte ? kUnlimitedSize : kilobytes * kKilobyte;
  return ZuStatus::Success;
}

}  // namespace zu
