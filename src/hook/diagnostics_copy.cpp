#include "hook/diagnostics_copy.h"

#include <algorithm>
#include <limits>

#include "hook/driver_manager.h"

namespace zu {
namespace {

constexpr SQLSMALLINT kLastRecord = std::numeric_limits<SQLSMALLINT>::max();
constexpr SQLSMALLINT kTextUnits = 8192;

struct HeaderField {
  SQLSMALLINT field;
  size_t size;
};

constexpr HeaderField kHeaderFields[] = {{SQL_DIAG_RETURNCODE, sizeof(SQLRETURN)},
                                         {SQL_DIAG_NUMBER, sizeof(SQLINTEGER)}};

// The texts of a record that SQLGetDiagRec does not give.
constexpr SQLSMALLINT kOtherTexts[] = {SQL_DIAG_CLASS_ORIGIN, SQL_DIAG_SUBCLASS_ORIGIN,
                                       SQL_DIAG_CONNECTION_NAME, SQL_DIAG_SERVER_NAME};

template <typename Unit>
constexpr bool kIsWide = std::is_same_v<Unit, SQLWCHAR>;

}  // namespace

DiagnosticsCopy::DiagnosticsCopy(SQLHDBC connection) {
  copyAll<SQLCHAR>(connection, ZU_REAL(SQLGetDiagRec), ZU_REAL(SQLGetDiagField));
  copyAll<SQLWCHAR>(connection, ZU_REAL(SQLGetDiagRecW), ZU_REAL(SQLGetDiagFieldW));
}

bool DiagnosticsCopy::holdsHeaderField(SQLSMALLINT field) {
  return field == SQL_DIAG_NUMBER || field == SQL_DIAG_RETURNCODE;
}

bool DiagnosticsCopy::holdsRecordField(SQLSMALLINT field) {
  return field == SQL_DIAG_NATIVE || isText(field);
}

bool DiagnosticsCopy::isText(SQLSMALLINT field) {
  return field == SQL_DIAG_SQLSTATE || field == SQL_DIAG_MESSAGE_TEXT ||
         std::ranges::count(kOtherTexts, field) != 0;
}

std::optional<std::span<const uint8_t>> DiagnosticsCopy::find(SQLSMALLINT record, SQLSMALLINT field,
                                                              bool wide) const {
  for (const Answer& answer : answers_) {
    if (answer.record == record && answer.field == field && answer.wide == wide) {
      return std::span(bytes_.data() + answer.offset, answer.size);
    }
  }
  return std::nullopt;
}

template <typename Unit>
void DiagnosticsCopy::copyAll(SQLHDBC connection, auto getRecord, auto getField) {
  const auto fetch = [=](SQLSMALLINT record, SQLSMALLINT field, void* value, SQLSMALLINT size) {
    SQLSMALLINT length = 0;
    return SQL_SUCCEEDED(getField(SQL_HANDLE_DBC, connection, record, field, value, size, &length));
  };
  for (const HeaderField header : kHeaderFields) {
    SQLLEN room = 0;
    if (fetch(kHeader, header.field, &room, 0)) {
      add(kHeader, header.field, kIsWide<Unit>, &room, header.size);
    }
  }

  Buffer<Unit> text;
  if (failed(text.resize(kTextUnits))) return;
  for (SQLSMALLINT record = 1; record < kLastRecord; ++record) {
    if (!copyRecord(connection, record, getRecord, text)) return;
    for (const SQLSMALLINT field : kOtherTexts) {
      text[0] = 0;
      if (fetch(record, field, text.data(), kTextUnits)) addText<Unit>(record, field, text);
    }
  }
}

template <typename Unit>
bool DiagnosticsCopy::copyRecord(SQLHDBC connection, SQLSMALLINT record, auto getRecord,
                                 Buffer<Unit>& text) {
  Unit state[SQL_SQLSTATE_SIZE + 1] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  const SQLRETURN result = getRecord(SQL_HANDLE_DBC, connection, record, state, &native,
                                     text.data(), kTextUnits, &length);
  return SQL_SUCCEEDED(result) && addText<Unit>(record, SQL_DIAG_SQLSTATE, state) &&
         add(record, SQL_DIAG_NATIVE, kIsWide<Unit>, &native, sizeof native) &&
         addText<Unit>(record, SQL_DIAG_MESSAGE_TEXT, text);
}

template <typename Unit>
bool DiagnosticsCopy::addText(SQLSMALLINT record, SQLSMALLINT field, std::span<const Unit> buffer) {
  const size_t length = std::ranges::find(buffer, 0) - buffer.begin();
  return add(record, field, kIsWide<Unit>, buffer.data(), length * sizeof(Unit));
}

bool DiagnosticsCopy::add(SQLSMALLINT record, SQLSMALLINT field, bool wide, const void* value,
                          size_t size) {
  const size_t offset = bytes_.size();
  return succeeded(bytes_.append({static_cast<const uint8_t*>(value), size})) &&
         succeeded(answers_.push({record, field, wide, offset, size}));
}

}  // namespace zu
