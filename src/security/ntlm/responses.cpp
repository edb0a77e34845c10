// How NTLMAuthenticateMessage proves that it knows the password (MS-NLMP 3.3).

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <initializer_list>

#include "foundation/core/byte_order.h"
#include "foundation/core/posting.h"
#include "security/ntlm/authenticate_message.h"
#include "security/ntlm/message_format.h"

namespace zu {
namespace {

using Bytes = std::span<const uint8_t>;
using Library = ZuCipherCallMapper;

// Seven bits of each byte of a DES key count.
constexpr size_t kDesKeyBitsPerByte = 7;
constexpr size_t kPackedDesKeySize = 7;
constexpr size_t kDesKeysPerResponse = 3;

constexpr uint8_t kV1ResponsePadding[16] = {};
constexpr uint8_t kV2ResponseHeader[8] = {1, 1};
constexpr uint8_t kReserved[4] = {};

ZuStatus checkCall(bool done, const char* function) {
  return done ? ZuStatus::Success : fail(Message::CryptoCallFailed, function);
}

ZuStatus writeAll(NTLMByteArrayOutputStream* stream, std::initializer_list<Bytes> pieces) {
  for (const Bytes piece : pieces) ZU_TRY(stream->writeBytes(piece));
  return ZuStatus::Success;
}

ZuStatus fillAtRandom(const Library& library, std::span<uint8_t> bytes) {
  const Library::ErrorQueueGuard guard(library);
  return checkCall(library.RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1,
                   "RAND_bytes");
}

ZuStatus md4(const Library& library, Bytes data, NtlmKey* digest) {
  return checkCall(library.md4(data.data(), data.size(), digest->data()) != nullptr, "MD4");
}

ZuStatus md5(const Library& library, std::initializer_list<Bytes> pieces, NtlmKey* digest) {
  NTLMByteArrayOutputStream joined;
  ZU_TRY(writeAll(&joined, pieces));
  const Bytes data = joined.bytes();
  return checkCall(library.md5(data.data(), data.size(), digest->data()) != nullptr, "MD5");
}

ZuStatus hmacMd5(const Library& library, const NtlmKey& key, std::initializer_list<Bytes> pieces,
                 NtlmKey* digest) {
  NTLMByteArrayOutputStream joined;
  ZU_TRY(writeAll(&joined, pieces));
  const Bytes data = joined.bytes();
  const Library::ErrorQueueGuard guard(library);
  return checkCall(library.hmac(library.evp_md5(), key.data(), sizeof key, data.data(), data.size(),
                                digest->data(), nullptr) != nullptr,
                   "HMAC");
}

void rc4(const Library& library, const NtlmKey& key, const NtlmKey& in, NtlmKey* out) {
  RC4_KEY state;
  library.rc4_set_key(&state, sizeof key, key.data());
  library.rc4(&state, in.size(), in.data(), out->data());
  memWipe(&state, sizeof state);
}

// In tenths of a microsecond since 1601.
int64_t windowsTime() {
  using namespace std::chrono;
  using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
  constexpr sys_days kEpoch = year{1601} / January / 1;
  return (time_point_cast<Ticks>(system_clock::now()) - kEpoch).count();
}

}  // namespace

ZuStatus NTLMAuthenticateMessage::computeNTLMResponse() {
  answered_ = false;
  if (!library_) return fail(Message::NtlmPasswordMissing);
  if (!challenge_) return fail(Message::NtlmNotAChallenge);
  ZU_TRY(lmResponse_.reset(0));
  ZU_TRY(ntResponse_.reset(0));

  NtlmNonce clientChallenge{};
  NtlmKey exchangeKey;
  ZU_TRY(fillAtRandom(*library_, clientChallenge));
  ZU_TRY(useV1_ ? computeNTLM1Response(clientChallenge, &exchangeKey)
                : computeNTLM2Response(clientChallenge, &exchangeKey));

  NtlmKey sessionKey;
  ZU_TRY(fillAtRandom(*library_, sessionKey));
  rc4(*library_, exchangeKey, sessionKey, &encipheredSessionKey_);
  answered_ = true;
  return ZuStatus::Success;
}

ZuStatus NTLMAuthenticateMessage::NTOWFv1(NtlmKey* hash) const {
  if (!library_) return fail(Message::NtlmPasswordMissing);
  ZuMemoryBuffer password;
  Stream text;
  ZU_TRY(password.init(&password_, holderKey_.data()));
  ZU_TRY(text.writeChars(password.view()));
  return md4(*library_, text.bytes(), hash);
}

ZuStatus NTLMAuthenticateMessage::NTOWFv2(NtlmKey* hash) const {
  NtlmKey passwordHash;
  ZU_TRY(NTOWFv1(&passwordHash));
  ZuMemoryBuffer user;
  SecretBuffer<char16_t> upperUser;
  ZU_TRY(user.init(&user_, holderKey_.data()));
  ZU_TRY(ntlm::copyUpperCase(user.view(), &upperUser));
  Stream text;
  ZU_TRY(text.writeChars(upperUser));
  ZU_TRY(text.writeChars(domain_));
  return hmacMd5(*library_, passwordHash, {text.bytes()}, hash);
}

void NTLMAuthenticateMessage::getDESKey(const uint8_t* bytes, uint8_t* key) {
  uint64_t bits = 0;
  for (const uint8_t byte : Bytes(bytes, kPackedDesKeySize)) bits = bits << CHAR_BIT | byte;
  for (size_t i = kDesKeySize; i-- > 0; bits >>= kDesKeyBitsPerByte) {
    const auto upperBits = static_cast<uint8_t>(bits << 1);
    key[i] = upperBits | (std::popcount(upperBits) % 2 == 0 ? 1 : 0);
  }
}

ZuStatus NTLMAuthenticateMessage::computeNTLM1Response(const NtlmNonce& clientChallenge,
                                                       NtlmKey* exchangeKey) {
  if (!has(challenge_->flags(), NegotiateFlag::Ntlm)) return fail(Message::NtlmLanManagerRefused);
  NtlmKey hash;
  NtlmKey sessionBaseKey;
  ZU_TRY(NTOWFv1(&hash));
  ZU_TRY(computeExtendedResponse1(hash, clientChallenge));
  ZU_TRY(md4(*library_, hash, &sessionBaseKey));
  return hmacMd5(*library_, sessionBaseKey, {challenge_->serverChallenge(), clientChallenge},
                 exchangeKey);
}

// With extended session security, the client has a share in what is encrypted.
ZuStatus NTLMAuthenticateMessage::computeExtendedResponse1(const NtlmKey& hash,
                                                           const NtlmNonce& clientChallenge) {
  NtlmKey digest;
  ZU_TRY(md5(*library_, {challenge_->serverChallenge(), clientChallenge}, &digest));
  ZU_TRY(computeResponse1(hash, digest.data()));
  return writeAll(&lmResponse_, {clientChallenge, kV1ResponsePadding});
}

// The NT response: one block, encrypted under each of the three keys that the hash is cut into.
ZuStatus NTLMAuthenticateMessage::computeResponse1(const NtlmKey& hash, const uint8_t* block) {
  SecretArray<uint8_t, kDesKeysPerResponse * kPackedDesKeySize> keys;
  std::ranges::copy(hash, keys.begin());
  for (size_t offset = 0; offset < keys.size(); offset += kPackedDesKeySize) {
    SecretArray<uint8_t, kDesKeySize> key;
    getDESKey(&keys[offset], key.data());
    DESwCBCEncryptor des;
    des.SetKey(key.data(), CipherDir::Encrypt);
    uint8_t encrypted[kDesBlockSize];
    ZU_TRY(des.EncryptData(block, encrypted, kDesBlockSize));
    ZU_TRY(ntResponse_.writeBytes(encrypted));
  }
  return ZuStatus::Success;
}

ZuStatus NTLMAuthenticateMessage::computeNTLM2Response(const NtlmNonce& clientChallenge,
                                                       NtlmKey* exchangeKey) {
  NtlmKey hash;
  Stream temp;
  ZU_TRY(NTOWFv2(&hash));
  ZU_TRY(getTemp(clientChallenge, &temp));
  ZU_TRY(computeResponse2(hash, temp.bytes(), &ntResponse_));
  ZU_TRY(computeResponse2(hash, clientChallenge, &lmResponse_));
  const Bytes proof = ntResponse_.bytes().first(sizeof(NtlmKey));
  return hmacMd5(*library_, hash, {proof}, exchangeKey);
}

// Either response: a proof over the server's challenge and the client's data, and then that data.
ZuStatus NTLMAuthenticateMessage::computeResponse2(const NtlmKey& hash, Bytes clientData,
                                                   Stream* response) const {
  NtlmKey proof;
  ZU_TRY(hmacMd5(*library_, hash, {challenge_->serverChallenge(), clientData}, &proof));
  return writeAll(response, {proof, clientData});
}

ZuStatus NTLMAuthenticateMessage::getTemp(const NtlmNonce& clientChallenge, Stream* temp) const {
  uint8_t time[sizeof(int64_t)];
  storeLittleEndian(time, windowsTime());
  return writeAll(temp, {kV2ResponseHeader, time, clientChallenge, kReserved,
                         challenge_->targetInformation(), kReserved});
}

}  // namespace zu
