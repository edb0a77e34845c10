/*
 * Runs triple DES as three DES stages and adds the chaining for each direction. SetKey() only
 * stores the key, and the next runStages() keys the stages from it; keyInverse() keys them at once
 * and cancels pending work. A later change of strength therefore brings back the stored key in the
 * encrypting order.
 */
#include "security/ciphers/staged_triple_des.h"

#include <algorithm>

#include "foundation/core/byte_order.h"

namespace zu {

void StagedTripleDes::SetKey(const uint8_t* key, CipherDir) {
  // The strength decides how many bytes are read, so it has to be set before the key.
  std::copy_n(key, tripleDesKeySize(strength_), key_.data());
  setupPending_ = true;
}

void StagedTripleDes::setCipherStrength(uint32_t strength) {
  if (strength != strength_) setupPending_ = true;
  strength_ = strength;
}

void StagedTripleDes::keyStages(const uint8_t* key, CipherDir direction) {
  const uint8_t* second = key + kDesKeySize;
  const uint8_t* third = strength_ == kTwoKeyStrength ? key : second + kDesKeySize;
  const bool forwards = direction == CipherDir::Encrypt;
  // Decryption undoes encryption by taking the keys in reverse order, each stage in the opposite
  // direction.
  stages_[0].SetKey(forwards ? key : third, direction);
  stages_[1].SetKey(second, forwards ? CipherDir::Decrypt : CipherDir::Encrypt);
  stages_[2].SetKey(forwards ? third : key, direction);
  setupPending_ = false;
}

void StagedTripleDes::runStages(uint8_t* block) {
  if (setupPending_) keyStages(key_.data(), CipherDir::Encrypt);
  for (const DESwCBCEncryptor& stage : stages_) stage.transform(block);
}

void DES3EncryptorOracle::ResetKeyAndIV(const uint8_t* key, const uint8_t* vector) {
  keyInverse(key);
  SetIV(vector);
}

ZuStatus DES3EncryptorOracle::ProcessBlock(uint8_t* block, const uint8_t*, CipherDir) {
  // Saved before the stages overwrite it, since the next block is chained to this ciphertext.
  const auto incoming = loadNative<uint64_t>(block);
  runStages(block);
  xorbuf(block, chainBlock_, kDesBlockSize);
  storeNative(chainBlock_, incoming);
  return ZuStatus::Success;
}

ZuStatus DES3EncryptorOracleE::ProcessBlock(uint8_t* block, const uint8_t*, CipherDir) {
  xorbuf(block, chainBlock_, kDesBlockSize);
  runStages(block);
  std::copy_n(block, kDesBlockSize, chainBlock_);
  return ZuStatus::Success;
}

}  // namespace zu
