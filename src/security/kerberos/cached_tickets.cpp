// Finding tickets and their keys in the contents of a credential cache.

#include <optional>
#include <string_view>

#include "foundation/core/byte_order.h"
#include "foundation/core/posting.h"
#include "foundation/text/numbers.h"
#include "security/kerberos/cache_reader.h"
#include "security/kerberos/credential_cache.h"

namespace zu {
namespace {

constexpr uint32_t kDesCbcCrc = 1;
constexpr uint32_t kDesCbcMd5 = 3;
constexpr uint32_t kRenewableFlag = 0x00800000;
constexpr std::string_view kTicketGrantingService = "krbtgt";

constexpr struct {
  uint32_t type;
  const char* name;
} kEncryptionTypes[] = {
    {0, "none"},
    {kDesCbcCrc, "des-cbc-crc"},
    {2, "des-cbc-md4"},
    {kDesCbcMd5, "des-cbc-md5"},
    {4, "des-cbc-raw"},
    {5, "des3-cbc-sha"},
    {6, "des3-cbc-raw"},
    {8, "des3-hmac-sha1"},
    {16, "des3-cbc-sha1"},
    {17, "aes128-cts-hmac-sha1-96"},
    {18, "aes256-cts-hmac-sha1-96"},
    {23, "arcfour-hmac-md5"},
    {24, "arcfour-hmac-exp"},
};

struct Credential {
  uint16_t encryptionType = 0;
  std::string_view key;
  std::string_view times;
  uint32_t flags = 0;
  std::string_view ticket;
};

uint32_t lengthOf(std::string_view data) { return static_cast<uint32_t>(data.size()); }

// Fails with the names of the types as the parameters.
template <typename... Types>
ZuStatus failWithTypes(Message message, Types... types) {
  ZuError& error = addError(message);
  char buffer[ZuCredCache::kTypeNameSize];
  for (const uint32_t type : {uint32_t{types}...}) {
    error << ZuCredCache::encryptionTypeToString(type, buffer);
  }
  return ZuStatus::Failure;
}

// Reads a realm or a name, which must fit a buffer together with a terminator.
ZuStatus readText(CacheReader& reader, uint32_t bufferSize, std::string_view* text) {
  ZU_TRY(reader.readData(text));
  if (text->size() < bufferSize) return ZuStatus::Success;
  return fail(Message::CacheValueTooLong, lengthOf(*text), bufferSize + 1);
}

// The principal that the cache belongs to: a user, whose name is one component.
ZuStatus readOwner(CacheReader& reader, uint32_t realmSize, uint32_t nameSize,
                   std::string_view* realm, std::string_view* user) {
  uint32_t components = 0;
  ZU_TRY(reader.readComponentCount(&components));
  if (components != 1) return fail(Message::CacheOwnerComponents, components);
  ZU_TRY(readText(reader, realmSize, realm));
  return readText(reader, nameSize, user);
}

// The parts are the realm and then the components.
ZuStatus expectPrincipal(CacheReader& reader, std::initializer_list<std::string_view> parts) {
  const auto expectedCount = static_cast<uint32_t>(parts.size() - 1);
  uint32_t count = 0;
  ZU_TRY(reader.readComponentCount(&count));
  if (count != expectedCount) return fail(Message::CachePrincipalComponents, count, expectedCount);
  for (const std::string_view expected : parts) {
    std::string_view found;
    ZU_TRY(reader.readData(&found));
    if (found == expected) continue;
    // A damaged length can take in a key. The zero bytes of the key's own length come before it.
    return fail(Message::CachePrincipalMismatch, expected.substr(0, expected.find('\0')),
                found.substr(0, found.find('\0')));
  }
  return ZuStatus::Success;
}

ZuStatus readDesKeyAndTimes(CacheReader& reader, Credential* credential) {
  ZU_TRY(reader.readData(&credential->key));
  if (credential->key.size() != ZuCredCache::kKeySize) {
    return fail(Message::CacheKeyLength, uint32_t{ZuCredCache::kKeySize},
                lengthOf(credential->key));
  }
  return reader.readTimes(&credential->times);
}

ZuStatus readTicketGrantingTicket(CacheReader& reader, std::string_view realm,
                                  std::string_view user, Credential* credential) {
  ZU_TRY(expectPrincipal(reader, {realm, user}));
  ZU_TRY(expectPrincipal(reader, {realm, kTicketGrantingService, realm}));
  ZU_TRY(reader.readEncryptionType(&credential->encryptionType));
  if (credential->encryptionType != kDesCbcCrc && credential->encryptionType != kDesCbcMd5) {
    return failWithTypes(Message::TicketGrantingKeyType, kDesCbcCrc, kDesCbcMd5,
                         credential->encryptionType);
  }
  ZU_TRY(readDesKeyAndTimes(reader, credential));
  ZU_TRY(reader.readTicketFlags(&credential->flags));
  if (credential->flags & kRenewableFlag) return fail(Message::TicketRenewable);
  return reader.readTicket(&credential->ticket);
}

ZuStatus skipFromKey(CacheReader& reader) {
  Credential skipped;
  ZU_TRY(reader.readData(&skipped.key));
  ZU_TRY(reader.readTimes(&skipped.times));
  ZU_TRY(reader.readTicketFlags(&skipped.flags));
  return reader.readTicket(&skipped.ticket);
}

void copyText(std::string_view text, char* buffer, int32_t* length) {
  buffer[text.copy(buffer, text.size())] = 0;
  if (length) *length = static_cast<int32_t>(text.size());
}

void copyBytes(std::string_view bytes, void* buffer) {
  if (buffer) bytes.copy(static_cast<char*>(buffer), bytes.size());
}

}  // namespace

ZuStatus ZuCredCache::getTicketGrantingTicket(char* realm, uint32_t realmSize, int32_t* realmLength,
                                              char* name, uint32_t nameSize, int32_t* nameLength,
                                              uint8_t* ticket, uint32_t ticketSize,
                                              uint32_t* ticketLength, uint8_t* key, void* times) {
  ZU_TRY(refresh());
  CacheReader reader({contents_.data(), contents_.size()});
  ZU_TRY(reader.readVersion());
  ZU_TRY(reader.skipHeader());

  std::string_view userRealm;
  std::string_view user;
  ZU_TRY(readOwner(reader, realmSize, nameSize, &userRealm, &user));

  Credential credential;
  ZU_TRY(readTicketGrantingTicket(reader, userRealm, user, &credential));
  if (credential.ticket.size() > ticketSize) {
    return fail(Message::CacheValueTooLong, lengthOf(credential.ticket), ticketSize);
  }
  scanOffset_ = reader.position();

  copyText(userRealm, realm, realmLength);
  copyText(user, name, nameLength);
  copyBytes(credential.ticket, ticket);
  if (ticketLength) *ticketLength = lengthOf(credential.ticket);
  copyBytes(credential.key, key);
  copyBytes(credential.times, times);
  return ZuStatus::Success;
}

ZuStatus ZuCredCache::getSessionKey(const char* first, uint32_t firstLength, const char* second,
                                    uint32_t secondLength, uint32_t encryptionType, uint8_t* key,
                                    void* times) {
  ZU_TRY(refresh());
  CacheReader reader({contents_.data(), contents_.size()});
  ZU_TRY(reader.readVersion());

  const std::string_view service(first, firstLength);
  const std::string_view host(second, secondLength);
  std::string_view missing = service;
  std::optional<uint16_t> otherType;
  for (size_t from = scanOffset_; reader.find(service, from); from = reader.position()) {
    missing = host;
    if (!reader.skipIfNext(host)) continue;

    Credential credential;
    ZU_TRY(reader.readEncryptionType(&credential.encryptionType));
    if (encryptionType == kAnyEncryptionType || encryptionType == credential.encryptionType) {
      ZU_TRY(readDesKeyAndTimes(reader, &credential));
      copyBytes(credential.key, key);
      copyBytes(credential.times, times);
      return ZuStatus::Success;
    }
    otherType = credential.encryptionType;
    ZU_TRY(skipFromKey(reader));
  }
  return otherType ? failWithTypes(Message::ServiceKeyType, encryptionType, *otherType)
                   : fail(Message::ServiceNotInCache, missing);
}

const char* ZuCredCache::encryptionTypeToString(uint32_t type, char* buffer) {
  for (const auto& known : kEncryptionTypes) {
    if (known.type == type) return known.name;
  }
  buffer[convert(buffer, kTypeNameSize - 1, type)] = 0;
  return buffer;
}

uint32_t ZuCredCache::readLen(const uint8_t* bytes) { return loadBigEndian<uint32_t>(bytes); }

}  // namespace zu
