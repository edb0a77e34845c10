#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <utility>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/os/file.h"

namespace zu {

// Takes tickets and DES session keys from a Kerberos 5 credential cache file, without a Kerberos
// library. Its copy of the file is wiped when it goes. An operation that fails writes no output.
class ZU_API ZuCredCache : public ZuObject {
 public:
  static constexpr size_t kKeySize = 8;
  static constexpr uint32_t kAnyEncryptionType = 0;
  static constexpr size_t kTypeNameSize = sizeof "4294967295";

  // A ticket's times of authentication, start, end and last renewal, as they are stored: readLen
  // reads each.
  static constexpr size_t kTimesSize = 16;

  // The name is borrowed; null means no log. Nothing that is in the cache is ever logged.
  void setDebugLog(const char* fileName) { logName_ = fileName; }

  ZuStatus init(const char* path);

  // Reads the file if it has been changed, or replaced by another, since it was last read. Both
  // operations below begin with this.
  ZuStatus refresh();

  // The user's realm and name, terminated, and the first credential, which must be the user's
  // ticket-granting ticket, with a DES key and not renewable. `times` may be null.
  ZuStatus getTicketGrantingTicket(char* realm, uint32_t realmSize, int32_t* realmLength,
                                   char* name, uint32_t nameSize, int32_t* nameLength,
                                   uint8_t* ticket, uint32_t ticketSize, uint32_t* ticketLength,
                                   uint8_t* key, void* times);

  // The key of the first ticket for the service first/second that is of the wanted type. The search
  // starts behind the ticket-granting ticket, once that has been taken. `times` may be null.
  ZuStatus getSessionKey(const char* first, uint32_t firstLength, const char* second,
                         uint32_t secondLength, uint32_t encryptionType, uint8_t* key, void* times);

  // A type without a name is written in decimal into the buffer, of kTypeNameSize bytes.
  static const char* encryptionTypeToString(uint32_t type, char* buffer);

  // A big-endian number of four bytes.
  static uint32_t readLen(const uint8_t* bytes);

 private:
  using FileTime = std::pair<time_t, long>;  // seconds and nanoseconds

  ZuStatus open();
  bool wasReplaced() const;
  ZuStatus readContents(uint64_t size);
  [[gnu::format(printf, 2, 3)]] void log(const char* format, ...) const;

  const char* logName_ = nullptr;
  Buffer<char> path_;  // with its terminator
  FileDescriptor file_;
  SecretBuffer<char> contents_;
  std::optional<FileTime> contentsTime_;  // none until the file has been read
  size_t scanOffset_ = 0;
};

}  // namespace zu
