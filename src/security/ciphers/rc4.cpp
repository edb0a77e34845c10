/*
 * Runs RC4 through the mapped library: SetKey() turns the strength from bits into bytes and
 * records whether a key could be set, and ProcessData() depends on that record.
 */
#include "security/ciphers/rc4.h"

#include <climits>

#include "foundation/core/posting.h"

namespace zu {

void RC4Encryptor::SetKey(const uint8_t* key, CipherDir) {
  const auto size = static_cast<int>(strength_ / CHAR_BIT);
  keyed_ = library_.isBound() && size > 0;
  if (keyed_) library_.rc4_set_key(&state_, size, key);
}

ZuStatus RC4Encryptor::ProcessData(uint32_t length, const uint8_t* in, uint8_t* out) {
  if (!keyed_) {
    memWipe(out, length);
    return fail(Message::CipherNotReady);
  }
  library_.rc4(&state_, length, in, out);
  return ZuStatus::Success;
}

}  // namespace zu
