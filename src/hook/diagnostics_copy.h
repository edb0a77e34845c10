#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "foundation/core/buffer.h"
#include "tracer/odbc.h"

namespace zu {

// What the driver manager says about the diagnostics of a connection at one moment, in both widths.
class DiagnosticsCopy {
 public:
  static constexpr SQLSMALLINT kHeader = 0;

  // Without the memory for all records, it holds the first ones.
  explicit DiagnosticsCopy(SQLHDBC connection);

  // Whether a field is among those that are copied, and whether it is a text.
  static bool holdsHeaderField(SQLSMALLINT field);
  static bool holdsRecordField(SQLSMALLINT field);
  static bool isText(SQLSMALLINT field);

  // A number, or a text without its terminator. Nothing when the driver manager had no answer.
  std::optional<std::span<const uint8_t>> find(SQLSMALLINT record, SQLSMALLINT field,
                                               bool wide) const;

 private:
  struct Answer {
    SQLSMALLINT record;
    SQLSMALLINT field;
    bool wide;
    size_t offset;
    size_t size;
  };

  // The header's fields, then the records until the driver manager has no more.
  template <typename Unit>
  void copyAll(SQLHDBC connection, auto getRecord, auto getField);

  // What SQLGetDiagRec gives of one record. False when there is no such record, or no memory.
  template <typename Unit>
  bool copyRecord(SQLHDBC connection, SQLSMALLINT record, auto getRecord, Buffer<Unit>& text);

  template <typename Unit>
  bool addText(SQLSMALLINT record, SQLSMALLINT field, std::span<const Unit> buffer);

  bool add(SQLSMALLINT record, SQLSMALLINT field, bool wide, const void* value, size_t size);

  Buffer<Answer> answers_;
  Buffer<uint8_t> bytes_;
};

}  // namespace zu
