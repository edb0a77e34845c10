#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/status.h"

namespace zu {

// Steps through the fields of a credential cache, and fails at the first that does not fit. What it
// gives are views into the contents, which it borrows.
class CacheReader {
 public:
  explicit CacheReader(std::string_view contents) : contents_(contents) {}

  size_t position() const { return position_; }

  // This comes first, since the layout of the rest depends on the version.
  ZuStatus readVersion();
  ZuStatus skipHeader();

  // The start of a principal. Its realm and its components follow as data.
  ZuStatus readComponentCount(uint32_t* count);

  // The start of a key. Its bytes follow as data.
  ZuStatus readEncryptionType(uint16_t* type);

  // The parts of a credential that follow its key, in their order.
  ZuStatus readTimes(std::string_view* times);
  ZuStatus readTicketFlags(uint32_t* flags);
  ZuStatus readTicket(std::string_view* ticket);

  // A length, and so many bytes.
  ZuStatus readData(std::string_view* data);

  // Steps over the data that comes next if it is the wanted one. Posts nothing.
  bool skipIfNext(std::string_view wanted);

  // Moves behind the next place, at or after `from`, that holds the wanted data. Posts nothing.
  bool find(std::string_view wanted, size_t from);

 private:
  ZuStatus take(uint32_t count, std::string_view* bytes);
  ZuStatus skip(uint32_t count);
  ZuStatus skipTypedList();

  template <typename Integer>
  ZuStatus read(Integer* value);

  std::string_view contents_;
  size_t position_ = 0;
  uint8_t version_ = 0;
};

}  // namespace zu
