#include "security/kerberos/cache_reader.h"

#include <algorithm>

#include "foundation/core/byte_order.h"
#include "foundation/core/posting.h"
#include "security/kerberos/credential_cache.h"

namespace zu {
namespace {

constexpr uint8_t kFormatMark = 5;
constexpr uint8_t kFirstVersionWithNameTypes = 2;
constexpr uint8_t kVersionWithTwoKeyTypes = 3;
constexpr uint8_t kFirstVersionWithHeader = 4;
constexpr size_t kLengthSize = sizeof(uint32_t);

uint32_t saturated(uint64_t size) {
  return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
}

}  // namespace

ZuStatus CacheReader::take(uint32_t count, std::string_view* bytes) {
  const uint64_t end = uint64_t{position_} + count;
  if (end > contents_.size()) {
    return fail(Message::CacheTruncated, saturated(end), saturated(contents_.size()));
  }
  *bytes = contents_.substr(position_, count);
  position_ += count;
  return ZuStatus::Success;
}

ZuStatus CacheReader::skip(uint32_t count) {
  std::string_view skipped;
  return take(count, &skipped);
}

template <typename Integer>
ZuStatus CacheReader::read(Integer* value) {
  std::string_view bytes;
  ZU_TRY(take(sizeof(Integer), &bytes));
  *value = loadBigEndian<Integer>(bytes.data());
  return ZuStatus::Success;
}

ZuStatus CacheReader::readVersion() {
  std::string_view start;
  ZU_TRY(take(sizeof kFormatMark + sizeof version_, &start));
  if (start[0] != kFormatMark) return fail(Message::NotACredentialCache);
  version_ = static_cast<uint8_t>(start[1]);
  return ZuStatus::Success;
}

ZuStatus CacheReader::skipHeader() {
  uint16_t length = 0;
  if (version_ >= kFirstVersionWithHeader) ZU_TRY(read(&length));
  return skip(length);
}

ZuStatus CacheReader::readComponentCount(uint32_t* count) {
  uint32_t nameType = 0;
  if (version_ >= kFirstVersionWithNameTypes) ZU_TRY(read(&nameType));
  return read(count);
}

ZuStatus CacheReader::readEncryptionType(uint16_t* type) {
  ZU_TRY(read(type));
  return skip(version_ == kVersionWithTwoKeyTypes ? sizeof *type : 0);
}

ZuStatus CacheReader::readTimes(std::string_view* times) {
  return take(ZuCredCache::kTimesSize, times);
}

ZuStatus CacheReader::readTicketFlags(uint32_t* flags) {
  uint8_t isSessionKey = 0;
  ZU_TRY(read(&isSessionKey));
  return read(flags);
}

ZuStatus CacheReader::readTicket(std::string_view* ticket) {
  ZU_TRY(skipTypedList());  // addresses
  ZU_TRY(skipTypedList());  // authorisation data
  return readData(ticket);
}

ZuStatus CacheReader::readData(std::string_view* data) {
  uint32_t length = 0;
  ZU_TRY(read(&length));
  return take(length, data);
}

ZuStatus CacheReader::skipTypedList() {
  uint32_t count = 0;
  ZU_TRY(read(&count));
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t type = 0;
    std::string_view data;
    ZU_TRY(read(&type));
    ZU_TRY(readData(&data));
  }
  return ZuStatus::Success;
}

bool CacheReader::skipIfNext(std::string_view wanted) {
  const std::string_view rest = contents_.substr(position_);
  if (rest.size() < kLengthSize || loadBigEndian<uint32_t>(rest.data()) != wanted.size() ||
      !rest.substr(kLengthSize).starts_with(wanted)) {
    return false;
  }
  position_ += kLengthSize + wanted.size();
  return true;
}

bool CacheReader::find(std::string_view wanted, size_t from) {
  for (; from < contents_.size(); ++from) {
    position_ = from;
    if (skipIfNext(wanted)) return true;
  }
  return false;
}

}  // namespace zu
