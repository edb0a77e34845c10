/*
 * Compares a million inserts and lookups in ZuTree with the same work in SQLite, and the cost of
 * an insert at the front of a long ZuPTree with that of a shorter one. The data of an entry is the
 * complement of its key, so that each lookup can be checked without a second table.
 */
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "foundation/core/byte_order.h"
#include "streams/trees/positional_tree.h"
#include "streams/trees/tree.h"
#include "support/comparison.h"

namespace zu::bench {
namespace {

constexpr uint32_t kMillion = 1'000'000;

using Keys = std::vector<int64_t>;

int16_t compareKeys(const void* a, const void* b, uint32_t) {
  // A subtraction could overflow, and cutting it to 16 bits would lose order: 65,536 - 0 would
  // become 0, which means equal.
  return static_cast<int16_t>(threeWay(loadNative<int64_t>(a), loadNative<int64_t>(b)));
}

void fillAndSearchTree(const Keys& added, const Keys& sought) {
  ZuTree tree(sizeof(int64_t), sizeof(int64_t), compareKeys, false, false);
  for (const int64_t key : added) {
    const int64_t data = ~key;
    require(tree.add(&key, &data));
  }
  for (const int64_t key : sought) {
    int64_t data = 0;
    require(tree.getData(&key, &data, nullptr));
    require(data == ~key);
  }
}

// A database without a name lies in a temporary file. All the work is one transaction.
void fillAndSearchSqlite(const Keys& added, const Keys& sought) {
  sqlite3* opened = nullptr;
  require(sqlite3_open("", &opened) == SQLITE_OK);
  const Owned<sqlite3, sqlite3_close> database(opened);
  // A negative cache_size counts KiB, so the page cache is held to 32 KiB and most of the table
  // has to go through the file.
  require(sqlite3_exec(opened,
                       "PRAGMA cache_size = -32; PRAGMA journal_mode = OFF; BEGIN;"
                       "CREATE TABLE entries (key INTEGER PRIMARY KEY, data INTEGER) WITHOUT ROWID",
                       nullptr, nullptr, nullptr) == SQLITE_OK);
  const auto prepare = [&](const char* text) {
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(opened, text, -1, &statement, nullptr) == SQLITE_OK);
    return Owned<sqlite3_stmt, sqlite3_finalize>(statement);
  };

  // Both statements are declared after the database and so are finalized before it is closed;
  // sqlite3_close refuses while a statement remains.
  const auto insert = prepare("INSERT INTO entries VALUES (?1, ~?1)");
  for (const int64_t key : added) {
    sqlite3_bind_int64(insert.get(), 1, key);
    require(sqlite3_step(insert.get()) == SQLITE_DONE);
    // A statement that has been stepped takes no new values until it is reset.
    sqlite3_reset(insert.get());
  }
  const auto select = prepare("SELECT data FROM entries WHERE key = ?1");
  for (const int64_t key : sought) {
    sqlite3_bind_int64(select.get(), 1, key);
    require(sqlite3_step(select.get()) == SQLITE_ROW);
    require(sqlite3_column_int64(select.get(), 0) == ~key);
    sqlite3_reset(select.get());
  }
}

ZU_COMPARISON(MillionRandomInsertsAndLookups) {
  // The fixed seed gives the same keys in every run of the program.
  std::mt19937_64 random(1);
  Keys added(kMillion);
  // By reference, so that the shuffle goes on from where the keys ended. A copy would leave the
  // generator at its start.
  std::generate(added.begin(), added.end(), std::ref(random));
  Keys sought = added;
  std::shuffle(sought.begin(), sought.end(), random);
  compare(state, timed([&] { fillAndSearchTree(added, sought); }), "SQLite",
          timed([&] { fillAndSearchSqlite(added, sought); }), atMost(1), 1);
}

// The time of one more entry at the front of a sequence that has grown to the size.
Trial addingAtTheFront(uint32_t size) {
  return [=] {
    constexpr uint32_t kMeasured = 50'000;
    ZuPTree tree(sizeof(uint32_t));
    const auto add = [&](uint32_t count) {
      for (uint32_t value = 0; value < count; ++value) require(tree.addAtPos(0, &value));
    };
    // Grows the sequence outside the clock; only the next 50,000 inserts are timed, and their mean
    // is returned.
    add(size);
    return secondsFor([&] { add(kMeasured); }) / kMeasured;
  };
}

ZU_COMPARISON(AddAtPositionZeroOfAMillion) {
  // If an insert moved all the entries behind it, the longer sequence would take about eight times
  // as long, far beyond the limit of 2.
  compare(state, addingAtTheFront(kMillion), "of 100,000", addingAtTheFront(kMillion / 10),
          atMost(2), 3);
}

}  // namespace
}  // namespace zu::bench
