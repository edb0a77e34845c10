/*
 * Binds tables of function names to the C library and calls through them. A mapper gets a library
 * name and a table, binds both on initialisation and then calls functions by their table entry.
 * Bindings are shared through CallMapperCache, so only the first mapper of a library and table
 * runs initEx. The tests also make each stage fail and check that the cache is unchanged and the
 * same mapper can try again.
 */
#include "foundation/os/call_mapper.h"

#include <gnu/libc-version.h>
#include <unistd.h>

#include <deque>

#include "fixture.h"
#include "foundation/containers/array.h"
#include "support/faults.h"

// Declared without a definition, so that a table can name a function that libc.so.6 lacks. Calling
// it directly would break the link.
extern "C" void zuNoSuchFunction();

namespace zu {
namespace {

constexpr const char* kLibrary = "libc.so.6";

#define ZU_SYSTEM_ENTRIES(X) X(getpid) X(gnu_get_libc_version, "another column")
#define ZU_MISSING_ENTRIES(X) X(getpid) X(zuNoSuchFunction)
ZU_ENTRY_TABLE(System, ZU_SYSTEM_ENTRIES);
ZU_ENTRY_TABLE(Missing, ZU_MISSING_ENTRIES);

// Bindings last as long as the process, so each test binds a table that has a new address.
const EntryTable& freshTable() {
  // Growing a deque at its end leaves its elements where they are; a vector could move them and
  // invalidate the references handed out before.
  static std::deque<EntryTable> tables;
  return tables.emplace_back(System::kTable);
}

struct Mapper : UtlLibCallMapper {
  using UtlLibCallMapper::bind;

  // Runs once the entries are bound, so it can already call through them. Clearing accepts lets a
  // test refuse a binding whose library and functions were all found.
  ZuStatus initEx() override {
    ++firstBindings;
    return successIf(accepts && call(System::getpid) == getpid());
  }

  bool accepts = true;
  int firstBindings = 0;
};

TEST(CallMapper, LibraryAndTableAreBoundOnceAndShared) {
  const EntryTable& table = freshTable();
  Mapper first;
  Mapper second;
  EXPECT_EQ(second.call(System::gnu_get_libc_version), nullptr);
  ASSERT_OK(first.bind(kLibrary, table));
  ASSERT_OK(second.bind(kLibrary, table));
  EXPECT_STREQ(second.call(System::gnu_get_libc_version), gnu_get_libc_version());
  EXPECT_EQ(first.firstBindings, 1);
  EXPECT_EQ(second.firstBindings, 0);
  // The library is the same but the table has another address, which makes it a new binding and
  // runs initEx for this mapper.
  ASSERT_OK(second.bind(kLibrary, freshTable()));
  EXPECT_EQ(second.firstBindings, 1);
}

TEST(CallMapper, FailedBindingLeavesNothingAndCanBeTriedAgain) {
  ErrorCapture errors;
  const uint32_t cached = CallMapperCache.count();
  const EntryTable& table = freshTable();
  Mapper mapper;
  EXPECT_FAILS(mapper.initialize());
  EXPECT_FAILS(mapper.bind("libnosuch.so", table));
  EXPECT_FAILS(mapper.bind(kLibrary, Missing::kTable));
  EXPECT_EQ(errors.lastText(),
            "The function zuNoSuchFunction was not found in the library \"libc.so.6\".");
  mapper.accepts = false;
  EXPECT_FAILS(mapper.bind(kLibrary, table));
  // The refusal by initEx added no message of its own, so the missing function is still the last
  // one.
  EXPECT_THAT(errors.take(), ElementsAre(Message::LibraryNotLoaded, Message::EntryPointNotFound));

  mapper.accepts = true;
  // Each round lets one more allocation succeed, until initialisation needs no more than that.
  // Every failed round must leave the mapper unbound and the cache as it was, which the next round
  // checks first.
  for (size_t successes = 0;; ++successes) {
    EXPECT_FALSE(mapper.isBound());
    EXPECT_EQ(CallMapperCache.count(), cached);
    const FailingAllocation failure(successes);
    // The library name and the table are still set from the last bind, so no arguments are needed
    // to try again.
    const ZuStatus status = mapper.initialize();
    ASSERT_EQ(failed(status), failure.happened());
    if (succeeded(status)) break;
    EXPECT_THAT(errors.take(), ElementsAre(Message::OutOfMemory));
  }
  EXPECT_TRUE(mapper.isBound());
}

TEST(CallMapper, RefusesALongNameAndAnIndexOutsideTheTable) {
  CallMapper mapper;
  // The name fills the whole size and leaves no room for its terminating zero.
  EXPECT_FAILS(mapper.setDLLName(std::string(CallMapper::kNameSize, 'n').c_str()));
  ASSERT_OK(mapper.setDLLName(kLibrary));
  mapper.setTable(&System::kTable);
  ASSERT_OK(mapper.initialize());
  EXPECT_FAILS(mapper.setDLLName(kLibrary));
  // The table has the entries 0 and 1, so 2 is the first index outside it, even though the name
  // itself exists.
  EXPECT_FAILS(mapper.setDLLEntryPoint("getpid", 2));
}

}  // namespace
}  // namespace zu
