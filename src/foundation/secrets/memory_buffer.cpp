#include "foundation/secrets/memory_buffer.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "foundation/core/flags.h"
#include "foundation/core/posting.h"
#include "foundation/secrets/des.h"

namespace zu {
namespace {

using Units = SecretBuffer<char16_t>;

constexpr uint32_t kUnitsPerBlock = kDesBlockSize / sizeof(char16_t);

// The parameter of Message::SecretHolderMisused.
enum class Misuse : int32_t { NotEnciphered = 1, NothingToDecipher = 2, NothingToCopy = 4 };

ZuStatus refuse(Misuse misuse) {
  return fail(Message::SecretHolderMisused, SqlState::GeneralError, toNumber(misuse));
}

// A holder whose set() ran out of memory has a length and no data. It must not pass for one that
// holds an empty secret.
ZuStatus checkSource(const ZuMemoryBuffer& source, Misuse whenLost) {
  if (source.kind() != ZuMemoryBuffer::Kind::Enciphered) return refuse(Misuse::NotEnciphered);
  if (!source.data() && source.encipheredLength() != 0) return refuse(whenLost);
  return ZuStatus::Success;
}

// The key is also the vector. The cipher wipes both when it goes.
ZuStatus runCipher(const Units& in, Units* out, const uint8_t* key, CipherDir direction) {
  if (in.empty()) return ZuStatus::Success;
  DESwCBCEncryptor cipher;
  cipher.SetIV(key);
  cipher.SetKey(key, direction);
  const auto* from = reinterpret_cast<const uint8_t*>(in.data());
  auto* to = reinterpret_cast<uint8_t*>(out->data());
  const auto size = static_cast<uint32_t>(in.size() * sizeof(char16_t));
  return direction == CipherDir::Encrypt ? cipher.EncryptData(from, to, size)
                                         : cipher.DecryptData(from, to, size);
}

size_t lengthOf(const char16_t* text, int32_t length) {
  if (!text) return 0;
  return length < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(length);
}

}  // namespace

ZuStatus ZuMemoryBuffer::set(const char16_t* text, int32_t length, const uint8_t* key) {
  if (kind_ != Kind::Enciphered) return refuse(Misuse::NotEnciphered);
  setEmpty();
  const size_t count = lengthOf(text, length);
  const size_t padded = (count + kUnitsPerBlock - 1) / kUnitsPerBlock * kUnitsPerBlock;
  if (padded > UINT32_MAX / sizeof(char16_t)) return failOutOfMemory();
  length_ = static_cast<uint32_t>(count);
  encipheredLength_ = static_cast<uint32_t>(padded * sizeof(char16_t));
  ZU_TRY(units_.resize(padded));
  std::copy_n(text, count, units_.data());
  return runCipher(units_, &units_, key, CipherDir::Encrypt);
}

ZuStatus ZuMemoryBuffer::init(const ZuMemoryBuffer* source) {
  ZU_TRY(checkSource(*source, Misuse::NothingToCopy));
  Units copy;
  const ZuStatus status = copy.assign(source->units_);
  units_ = std::move(copy);
  length_ = source->length_;
  encipheredLength_ = source->encipheredLength_;
  kind_ = Kind::Enciphered;
  return status;
}

ZuStatus ZuMemoryBuffer::init(const ZuMemoryBuffer* source, const uint8_t* key) {
  ZU_TRY(checkSource(*source, Misuse::NothingToDecipher));
  const uint32_t length = source->length_;
  Units plain;
  const bool deciphered = succeeded(plain.resize(source->units_.size() + 1)) &&
                          succeeded(runCipher(source->units_, &plain, key, CipherDir::Decrypt));
  setEmpty();
  kind_ = Kind::Plain;
  if (!deciphered) return ZuStatus::Failure;
  std::fill(plain.begin() + length, plain.end(), u'\0');
  units_ = std::move(plain);
  length_ = length;
  return ZuStatus::Success;
}

ZuStatus ZuMemoryBuffer::len(uint32_t length) {
  setEmpty();
  kind_ = Kind::Plain;
  ZU_TRY(units_.resize(uint64_t{length} + 1));
  length_ = length;
  return ZuStatus::Success;
}

void ZuMemoryBuffer::setEmpty() {
  units_ = {};
  length_ = encipheredLength_ = 0;
}

}  // namespace zu
