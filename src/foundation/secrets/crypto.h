#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

enum class CipherDir { Encrypt = 0, Decrypt = 1 };

// The base of every cipher: it runs whole buffers through the derived class's step for one block,
// in cipher-block chaining. A cipher is usable after SetKey and SetIV, by one thread at a time.
//
// Lengths are rounded up to whole blocks, and the buffers must be that long. They are either the
// same or do not overlap. Nothing is allocated. When a step fails, the whole output is zeroed.
class ZU_API ZuCrypto : public ZuObject {
 public:
  // The block size of a stream cipher, whose buffers go to ProcessData whole.
  static constexpr uint16_t kStreamCipher = 0;

  // Larger blocks cannot be decrypted in place.
  static constexpr uint16_t kLargestBlockSize = 1024;

  ZuCrypto(const ZuCrypto&) = delete;
  ZuCrypto& operator=(const ZuCrypto&) = delete;

  virtual void SetKey(const uint8_t* key, CipherDir direction) = 0;
  virtual void SetIV(const uint8_t* vector) = 0;

  // The steps, of which a cipher overrides one: a block in place, or a stream. Here they do
  // nothing.
  virtual ZuStatus ProcessBlock(uint8_t* block, const uint8_t* chain, CipherDir direction);
  virtual ZuStatus ProcessData(uint32_t length, const uint8_t* in, uint8_t* out);

  // Into another buffer it continues the chain of the previous call; in place it starts from the
  // vector every time.
  ZuStatus EncryptData(const uint8_t* in, uint8_t* out, uint32_t length);

  // Both continue the chain of the previous call.
  ZuStatus DecryptData(const uint8_t* in, uint8_t* out, uint32_t length);
  ZuStatus DecryptMoreData(const uint8_t* in, uint8_t* out, uint32_t length);

  // Encrypt from the vector, and fill the last block with zeros: only `out` need be whole blocks.
  // Its size is not consulted.
  ZuStatus ProcessString(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t outSize);
  ZuStatus ProcessString(const char* text, uint8_t* out, uint32_t outSize);

  uint16_t blockSize() const { return blockSize_; }

 protected:
  // The vector and the chaining block are one block each, and belong to the derived object.
  ZuCrypto(uint8_t* vector, uint8_t* chain, uint16_t blockSize)
      : vector_(vector), chain_(chain), blockSize_(blockSize) {}

  // For ciphers that set themselves up at the next step after a change of key or vector.
  bool setupPending_ = true;

 private:
  size_t wholeBlocks(uint32_t length) const;
  ZuStatus processStream(const uint8_t* in, uint8_t* out, uint32_t length);
  ZuStatus encryptBlocks(const uint8_t* in, uint8_t* out, size_t size, const uint8_t* chain);
  ZuStatus decryptInPlace(uint8_t* blocks, size_t size);
  ZuStatus decryptInto(const uint8_t* in, uint8_t* out, size_t size);

  uint8_t* vector_;
  uint8_t* chain_;
  uint16_t blockSize_;
};

// A block cipher with the storage for its vector and its chaining block.
template <uint16_t kSize>
class ZU_API BlockCipher : public ZuCrypto {
 public:
  void SetIV(const uint8_t* vector) override {
    std::memmove(vectorBlock_, vector, kSize);
    std::memcpy(chainBlock_, vectorBlock_, kSize);
  }

 protected:
  BlockCipher() : ZuCrypto(vectorBlock_, chainBlock_, kSize) {}

  // A key may have served as the vector.
  ~BlockCipher() override {
    memWipe(vectorBlock_, kSize);
    memWipe(chainBlock_, kSize);
  }

  uint8_t vectorBlock_[kSize] = {};
  uint8_t chainBlock_[kSize] = {};
};

// target[i] ^= mask[i]
ZU_API void xorbuf(uint8_t* target, const uint8_t* mask, uint32_t count);

}  // namespace zu
