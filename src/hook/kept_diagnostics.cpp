#include "hook/kept_diagnostics.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "foundation/core/critical_section.h"
#include "foundation/core/object.h"
#include "hook/diagnostics_copy.h"
#include "tracer/trace.h"

namespace zu {
namespace {

using Bytes = std::span<const uint8_t>;

struct Kept : ZuObject {
  explicit Kept(SQLHDBC owner) : connection(owner), copy(owner) {}

  SQLHDBC connection;
  DiagnosticsCopy copy;
  SQLSMALLINT nextError = 1;  // SQLError gives each record once
  std::atomic<Kept*> next = nullptr;
};

// The list owns its entries. It is nearly always empty, which can be seen without the lock.
constinit ZuCriticalSection keptLock;
constinit std::atomic<Kept*> firstKept = nullptr;

__attribute__((constructor)) void watchForks() {
  pthread_atfork([] { keptLock.enter(); }, [] { keptLock.leave(); }, [] { keptLock.leave(); });
}

// Gives the action the link to the connection's entry, if it has one.
std::optional<SQLRETURN> withKept(SQLHANDLE connection, auto action) {
  if (!firstKept) return std::nullopt;
  const LockGuard guard(keptLock);
  for (std::atomic<Kept*>* link = &firstKept; Kept* kept = *link; link = &kept->next) {
    if (kept->connection == connection) return action(*kept, *link);
  }
  return std::nullopt;
}

void giveNumber(Bytes number, void* out) {
  if (out) std::ranges::copy(number, static_cast<uint8_t*>(out));
}

// Copies as much as fits into `capacity` units, with a terminator.
template <typename Unit>
SQLRETURN giveText(Bytes text, void* out, size_t capacity) {
  const size_t length = text.size() / sizeof(Unit);
  if (out && capacity > 0) {
    const size_t size = std::min(length, capacity - 1) * sizeof(Unit);
    std::fill_n(std::copy_n(text.begin(), size, static_cast<uint8_t*>(out)), sizeof(Unit), 0);
  }
  return length < capacity ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

template <typename Unit>
SQLRETURN giveRecord(const DiagnosticsCopy& copy, SQLSMALLINT record, Unit* state,
                     SQLINTEGER* native, Unit* message, SQLSMALLINT capacity, SQLSMALLINT* length) {
  const auto find = [&](SQLSMALLINT field) { return copy.find(record, field, sizeof(Unit) > 1); };
  const std::optional<Bytes> text = find(SQL_DIAG_MESSAGE_TEXT);
  if (!text) {
    constexpr Unit kNoState[] = {'0', '0', '0', '0', '0', '\0'};
    if (state) std::ranges::copy(kNoState, state);
    return SQL_NO_DATA;
  }
  giveText<Unit>(find(SQL_DIAG_SQLSTATE).value_or(Bytes()), state, SQL_SQLSTATE_SIZE + 1);
  giveNumber(find(SQL_DIAG_NATIVE).value_or(Bytes()), native);
  if (length) *length = static_cast<SQLSMALLINT>(text->size() / sizeof(Unit));
  return giveText<Unit>(*text, message, capacity);
}

}  // namespace

void returnKeepingDiagnostics(int16_t handle, SQLRETURN result, SQLHDBC connection) {
  auto kept = std::make_unique<Kept>(connection);
  TraceReturn(handle, result);
  if (!kept) return;
  const LockGuard guard(keptLock);
  kept->next = firstKept.load();
  firstKept = kept.release();
}

void dropDiagnostics(SQLHANDLE handle) {
  withKept(handle, [](Kept& kept, std::atomic<Kept*>& link) {
    const std::unique_ptr<Kept> unlinked(link.exchange(kept.next));
    return std::nullopt;
  });
}

template <bool kWide>
std::optional<SQLRETURN> KeptAnswers<kWide>::getDiagRec(SQLSMALLINT type, SQLHANDLE handle,
                                                        SQLSMALLINT record, Unit* state,
                                                        SQLINTEGER* native, Unit* message,
                                                        SQLSMALLINT capacity, SQLSMALLINT* length) {
  if (type != SQL_HANDLE_DBC || record < 1 || capacity < 0) return std::nullopt;
  return withKept(handle, [&](const Kept& kept, auto&) {
    return giveRecord(kept.copy, record, state, native, message, capacity, length);
  });
}

template <bool kWide>
std::optional<SQLRETURN> KeptAnswers<kWide>::getDiagField(SQLSMALLINT type, SQLHANDLE handle,
                                                          SQLSMALLINT record, SQLSMALLINT field,
                                                          SQLPOINTER value, SQLSMALLINT size,
                                                          SQLSMALLINT* length) {
  if (field == SQL_DIAG_RETURNCODE) record = DiagnosticsCopy::kHeader;
  const bool inHeader =
      DiagnosticsCopy::holdsHeaderField(field) && record == DiagnosticsCopy::kHeader;
  const bool inRecord = DiagnosticsCopy::holdsRecordField(field) && record >= 1;
  const bool isText = DiagnosticsCopy::isText(field);
  if (type != SQL_HANDLE_DBC || !(inHeader || inRecord) || (isText && size < 0)) {
    return std::nullopt;
  }

  return withKept(handle, [&](const Kept& kept, auto&) -> std::optional<SQLRETURN> {
    // The driver manager might have such a record, but from a query for the side file.
    if (inRecord && !kept.copy.find(record, SQL_DIAG_SQLSTATE, kWide)) return SQL_NO_DATA;
    const auto answer = kept.copy.find(record, field, kWide);
    if (!answer) return std::nullopt;
    if (!isText) {
      giveNumber(*answer, value);
      return SQL_SUCCESS;
    }
    if (length) *length = static_cast<SQLSMALLINT>(answer->size());
    return giveText<Unit>(*answer, value, size / sizeof(Unit));
  });
}

template <bool kWide>
std::optional<SQLRETURN> KeptAnswers<kWide>::error(SQLHENV, SQLHDBC connection, SQLHSTMT statement,
                                                   Unit* state, SQLINTEGER* native, Unit* message,
                                                   SQLSMALLINT capacity, SQLSMALLINT* length) {
  if (statement || capacity < 0) return std::nullopt;
  return withKept(connection, [&](Kept& kept, auto&) {
    const SQLRETURN result =
        giveRecord(kept.copy, kept.nextError, state, native, message, capacity, length);
    if (result != SQL_NO_DATA) ++kept.nextError;
    return result;
  });
}

template struct KeptAnswers<false>;
template struct KeptAnswers<true>;

}  // namespace zu
