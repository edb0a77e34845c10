#include "foundation/secrets/crypto.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "foundation/core/posting.h"

namespace zu {
namespace {

// No plaintext may be left where the caller expects ciphertext, nor half a result of either kind.
ZuStatus wipeIfFailed(ZuStatus status, uint8_t* out, size_t size) {
  if (failed(status)) memWipe(out, size);
  return status;
}

}  // namespace

ZuStatus ZuCrypto::ProcessBlock(uint8_t*, const uint8_t*, CipherDir) { return ZuStatus::Success; }

ZuStatus ZuCrypto::ProcessData(uint32_t, const uint8_t*, uint8_t*) { return ZuStatus::Success; }

ZuStatus ZuCrypto::EncryptData(const uint8_t* in, uint8_t* out, uint32_t length) {
  if (blockSize_ == kStreamCipher) return processStream(in, out, length);
  const size_t size = wholeBlocks(length);
  if (in == out || size == 0) return wipeIfFailed(encryptBlocks(in, out, size, vector_), out, size);
  ZU_TRY(wipeIfFailed(encryptBlocks(in, out, size, chain_), out, size));
  std::memcpy(chain_, out + size - blockSize_, blockSize_);
  return ZuStatus::Success;
}

ZuStatus ZuCrypto::DecryptData(const uint8_t* in, uint8_t* out, uint32_t length) {
  if (blockSize_ == kStreamCipher) return processStream(in, out, length);
  const size_t size = wholeBlocks(length);
  if (size == 0) return ZuStatus::Success;
  return wipeIfFailed(in == out ? decryptInPlace(out, size) : decryptInto(in, out, size), out,
                      size);
}

ZuStatus ZuCrypto::DecryptMoreData(const uint8_t* in, uint8_t* out, uint32_t length) {
  return DecryptData(in, out, length);
}

ZuStatus ZuCrypto::ProcessString(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t) {
  if (blockSize_ == kStreamCipher) return processStream(in, out, length);
  if (length == 0) return ZuStatus::Success;
  const size_t size = wholeBlocks(length);
  std::memmove(out, in, length);
  std::fill(out + length, out + size, 0);
  return wipeIfFailed(encryptBlocks(out, out, size, vector_), out, size);
}

ZuStatus ZuCrypto::ProcessString(const char* text, uint8_t* out, uint32_t outSize) {
  const auto length = static_cast<uint32_t>(std::strlen(text));
  return ProcessString(reinterpret_cast<const uint8_t*>(text), length, out, outSize);
}

size_t ZuCrypto::wholeBlocks(uint32_t length) const {
  return (size_t{length} + blockSize_ - 1) / blockSize_ * blockSize_;
}

ZuStatus ZuCrypto::processStream(const uint8_t* in, uint8_t* out, uint32_t length) {
  return wipeIfFailed(ProcessData(length, in, out), out, length);
}

ZuStatus ZuCrypto::encryptBlocks(const uint8_t* in, uint8_t* out, size_t size,
                                 const uint8_t* chain) {
  if (in != out) std::copy_n(in, size, out);
  for (uint8_t* block = out; block != out + size; block += blockSize_) {
    ZU_TRY(ProcessBlock(block, chain, CipherDir::Encrypt));
    chain = block;
  }
  return ZuStatus::Success;
}

ZuStatus ZuCrypto::decryptInto(const uint8_t* in, uint8_t* out, size_t size) {
  std::copy_n(in, size, out);
  const uint8_t* chain = chain_;
  for (size_t offset = 0; offset != size; offset += blockSize_) {
    ZU_TRY(ProcessBlock(out + offset, chain, CipherDir::Decrypt));
    chain = in + offset;
  }
  std::memcpy(chain_, chain, blockSize_);
  return ZuStatus::Success;
}

// Each block is the chain of the next, so the ciphertext is set aside, some blocks at a time.
ZuStatus ZuCrypto::decryptInPlace(uint8_t* blocks, size_t size) {
  uint8_t ciphertext[kLargestBlockSize];
  const size_t most = sizeof ciphertext / blockSize_ * blockSize_;
  if (most == 0) return fail(Message::CipherNotReady);
  for (size_t offset = 0; offset < size; offset += most) {
    const size_t count = std::min(size - offset, most);
    std::memcpy(ciphertext, blocks + offset, count);
    ZU_TRY(decryptInto(ciphertext, blocks + offset, count));
  }
  return ZuStatus::Success;
}

void xorbuf(uint8_t* target, const uint8_t* mask, uint32_t count) {
  std::transform(target, target + count, mask, target, std::bit_xor<uint8_t>());
}

}  // namespace zu
