/*
 * Checks the reader of Kerberos credential caches with files built byte by byte. cacheOf writes a
 * cache of version 1 to 4 from a list of Credential values, and the fixture stores it in a
 * temporary directory and hands its path to init. The contents are judged later, when takeTicket
 * or takeKey asks for something, so load succeeds even for a damaged file. Results land in the
 * fixture's buffers.
 */
#include "security/kerberos/credential_cache.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using Principal = std::vector<std::string>;  // the realm, and then the components

const Principal kAlice = {"ZU.TEST", "alice"};
const std::string kTimes = "authfromendsanew";

struct Credential {
  Principal server = {"ZU.TEST", "krbtgt", "ZU.TEST"};
  uint16_t type = 1;
  std::string key = "tgt-key!";
  uint32_t flags = 0x40400000;
  Principal client = kAlice;
};

Credential service(const char* name, const char* host, uint16_t type, const char* key) {
  return {{"ZU.TEST", name, host}, type, key};
}

// High byte first. The casts drop all but the low 16 bits, which u32 relies on when it passes its
// whole value for the lower half.
std::string u16(uint32_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value)};
}
std::string u32(uint32_t value) { return u16(value >> 16) + u16(value); }
std::string data(const std::string& bytes) { return u32(bytes.size()) + bytes; }

std::string cacheOf(const std::vector<Credential>& credentials, char version = 4,
                    const Principal& owner = kAlice) {
  const auto principal = [&](const Principal& parts) {
    std::string bytes = (version >= 2 ? u32(1) : "") + u32(parts.size() - 1);
    for (const std::string& part : parts) bytes += data(part);
    return bytes;
  };
  std::string file = {5, version};
  // Version 4 has a header here, its length and then that many bytes, which the reader has to step
  // over.
  if (version == 4) file += u16(12) + std::string(12, 'h');
  file += principal(owner);
  for (const Credential& each : credentials) {
    file += principal(each.client) + principal(each.server);
    file += u16(each.type) + (version == 3 ? u16(0) : "") + data(each.key);
    // Adding the character '\0' puts in one zero byte; the string literal "\0" would add nothing.
    file += kTimes + '\0' + u32(each.flags);
    // One address, no authorization data, the ticket, and an empty second ticket, whose four
    // length bytes end the entry.
    file += u32(1) + u16(2) + data("addr") + u32(0) + data("ticket") + data("");
  }
  return file;
}

class CredentialCache : public ::testing::Test {
 protected:
  ZuStatus load(const std::string& contents) {
    return cache_->init(directory_.write("cache", contents).c_str());
  }

  // The default sizes fit exactly: ZU.TEST and alice need a byte for the terminator, while the
  // ticket is returned with its length and has none.
  ZuStatus takeTicket(uint32_t realmSize = 8, uint32_t nameSize = 6, uint32_t ticketSize = 6) {
    return cache_->getTicketGrantingTicket(realm_, realmSize, &realmLength_, name_, nameSize,
                                           &nameLength_, ticket_, ticketSize, &ticketLength_, key_,
                                           times_);
  }

  ZuStatus takeKey(std::string_view name, std::string_view host, uint32_t type) {
    return cache_->getSessionKey(name.data(), name.size(), host.data(), host.size(), type, key_,
                                 nullptr);
  }

  std::string key() const { return {std::begin(key_), std::end(key_)}; }

  // The one error that was posted.
  void expectError(Message number, const std::string& part = "") {
    EXPECT_THAT(errors_.lastText(), HasSubstr(part));
    EXPECT_THAT(errors_.take(), ElementsAre(number));
  }

  test::TempDirectory directory_;
  test::ErrorCapture errors_;
  std::unique_ptr<ZuCredCache> cache_ = std::make_unique<ZuCredCache>();
  char realm_[8] = "";
  char name_[6] = "";
  uint8_t ticket_[6] = {};
  uint8_t key_[ZuCredCache::kKeySize] = {};
  char times_[ZuCredCache::kTimesSize + 1] = "";
  int32_t realmLength_ = 0;
  int32_t nameLength_ = 0;
  uint32_t ticketLength_ = 0;
};

TEST_F(CredentialCache, EveryVersionGivesItsTicketAndKeys) {
  for (const char version : {1, 2, 3, 4}) {
    ASSERT_OK(load(cacheOf({{}, service("db", "one", 3, "db-1-key")}, version)));
    ASSERT_OK(takeTicket());
    EXPECT_STREQ(realm_, "ZU.TEST");
    EXPECT_STREQ(name_, "alice");
    EXPECT_EQ(std::pair(realmLength_, nameLength_), std::pair(7, 5));
    EXPECT_EQ(std::string(ticket_, ticket_ + ticketLength_), "ticket");
    EXPECT_EQ(key(), "tgt-key!");
    EXPECT_EQ(times_, kTimes);
    ASSERT_OK(takeKey("db", "one", 3));
    EXPECT_EQ(key(), "db-1-key");
  }
}

TEST_F(CredentialCache, UnsuitableTicketGrantingTicketIsRefused) {
  // The last file claims a realm of 0xFFFFFFFC bytes behind ten bytes already read. Added in 32
  // bits, that wraps to 6 and would seem to fit; the message has to give 4294967295 instead.
  const struct {
    std::string file;
    Message error;
    const char* part;
  } cases[] = {
      {"\x04\x04", Message::NotACredentialCache, ""},
      {cacheOf({{}}, 4, {"ZU.TEST", "alice", "admin"}), Message::CacheOwnerComponents, "2"},
      {cacheOf({{.client = {"ZU.TEST", "bob"}}}), Message::CachePrincipalMismatch, "bob"},
      {cacheOf({{.server = {"ZU.TEST", "db"}}}), Message::CachePrincipalComponents, ""},
      {cacheOf({{.server = {"ZU.TEST", "krbtgt", "FAR"}}}), Message::CachePrincipalMismatch, "FAR"},
      {cacheOf({{.type = 99}}), Message::TicketGrantingKeyType, "des-cbc-md5, but is of type 99"},
      {cacheOf({{.key = "short"}}), Message::CacheKeyLength, "5"},
      {cacheOf({{.flags = 0x00800000}}), Message::TicketRenewable, ""},
      {"\x05\x01" + u32(1) + u32(0xFFFFFFFC), Message::CacheTruncated, "4294967295"},
  };
  for (const auto& [file, error, part] : cases) {
    ASSERT_OK(load(file));
    EXPECT_FAILS(takeTicket());
    expectError(error, part);
  }

  ASSERT_OK(load(cacheOf({{}})));
  // Each of these calls has one buffer that is a single byte too short.
  EXPECT_FAILS(takeTicket(7));
  EXPECT_FAILS(takeTicket(8, 5));
  EXPECT_FAILS(takeTicket(8, 6, 5));
  EXPECT_EQ(errors_.take(), std::vector(3, Message::CacheValueTooLong));
}

TEST_F(CredentialCache, TypeWithoutANameIsItsNumber) {
  char buffer[ZuCredCache::kTypeNameSize];
  // The largest number has ten digits, so the buffer has to hold eleven characters.
  EXPECT_STREQ(ZuCredCache::encryptionTypeToString(UINT32_MAX, buffer), "4294967295");
  EXPECT_STREQ(ZuCredCache::encryptionTypeToString(99, buffer), "99");
}

TEST_F(CredentialCache, FileCutAnywhereIsRefused) {
  const std::string file = cacheOf({{}});
  // The cuts stop short of the last four bytes, the length of the empty second ticket, because the
  // ticket itself is complete by then.
  for (size_t size = 0; size < file.size() - data("").size(); ++size) {
    ASSERT_OK(load(file.substr(0, size)));
    EXPECT_FAILS(takeTicket());
    expectError(Message::CacheTruncated);
  }
}

TEST_F(CredentialCache, SessionKeyIsChosenByBothComponentsAndType) {
  // The order matters: db/one comes first with type 23 and again with type 1, so a search that
  // stopped at the first matching name would take the wrong key.
  ASSERT_OK(load(cacheOf({{},
                          service("db", "one", 23, "sixteen-byte-key"),
                          service("web", "two", 1, "web-key!"),
                          service("db", "one", 1, "db-1-key")})));
  ASSERT_OK(takeTicket());
  ASSERT_OK(takeKey("db", "one", 1));
  EXPECT_EQ(key(), "db-1-key");
  ASSERT_OK(takeKey("web", "two", ZuCredCache::kAnyEncryptionType));
  EXPECT_EQ(key(), "web-key!");

  // With any type allowed, the first db/one wins, and its 16-byte key does not fit the 8 bytes of
  // key_.
  EXPECT_FAILS(takeKey("db", "one", ZuCredCache::kAnyEncryptionType));
  expectError(Message::CacheKeyLength, "16");
  EXPECT_FAILS(takeKey("db", "one", 3));
  expectError(Message::ServiceKeyType, "des-cbc-md5, but is of type des-cbc-crc");
  // db and two both occur, but not in the same entry.
  EXPECT_FAILS(takeKey("db", "two", 1));
  expectError(Message::ServiceNotInCache, "two");
  // The ticket-granting ticket is in the file, yet it is not given out as a service.
  EXPECT_FAILS(takeKey("krbtgt", "ZU.TEST", 1));
  expectError(Message::ServiceNotInCache, "krbtgt");
}

TEST_F(CredentialCache, IsReadAgainOnlyWhenNewerOrReplaced) {
  ASSERT_OK(load(cacheOf({{}})));
  ASSERT_OK(takeTicket());
  const std::string path = directory_ / "cache";
  const auto time = std::filesystem::last_write_time(path);
  // Under the name cache, the file keeps its identity, as renaming it to itself does nothing;
  // other is a new file that takes its place. The time is set after writing, since writing changes
  // it. The new keys all have eight letters, so the size gives no hint.
  const auto keyAfterWriting = [&](const char* name, const char* newKey, int secondsLater) {
    const std::string written = directory_.write(name, cacheOf({{.key = newKey}}));
    std::filesystem::last_write_time(written, time + std::chrono::seconds(secondsLater));
    std::filesystem::rename(written, path);
    EXPECT_OK(takeTicket());
    return key();
  };
  EXPECT_EQ(keyAfterWriting("cache", "not-seen", 0), "tgt-key!");
  EXPECT_EQ(keyAfterWriting("cache", "newer-in", 1), "newer-in");
  // A second older than the first file, but a different one, so the time alone must not decide.
  EXPECT_EQ(keyAfterWriting("other", "replaced", -1), "replaced");
}

TEST_F(CredentialCache, LogTellsTheStepsAndNoKeyIsLeftBehind) {
  const std::string log = directory_ / "log";
  cache_->setDebugLog(log.c_str());
  EXPECT_FAILS(cache_->init((directory_ / "absent").c_str()));
  EXPECT_FAILS(cache_->refresh());
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileNotFound, Message::CacheUnreadable));
  ASSERT_OK(load(cacheOf({{}})));
  ASSERT_OK(takeTicket());
  // The pattern has to match the whole log, so no further line, and no key, can be in it. Error 9
  // is EBADF: refresh asks about a file that init failed to open.
  EXPECT_THAT(
      test::readFile(log),
      MatchesRegex("ZuCredCache::init \\([^\n]*/absent\\)\nbosFileOpen failed\nfstat failed: 9\n"
                   "ZuCredCache::init \\([^\n]*/cache\\)\nTime\tfile: [0-9]+, last: 0\n"
                   "Size\tfile: [0-9]+, last: 0\nRead [0-9]+ bytes\n"));

  // Watching has to start before the cache is destroyed. The copy in key_ belongs to the fixture,
  // which is still alive.
  const test::ReleasedMemory released;
  cache_.reset();
  EXPECT_FALSE(released.contains("tgt-key!"));
}

TEST_F(CredentialCache, SurvivesEveryFailedAllocation) {
  test::forEachFailingAllocation([&] {
    // Each run starts with a new cache, so that no buffer kept from the run before spares it an
    // allocation.
    cache_ = std::make_unique<ZuCredCache>();
    if (!cache_) return ZuStatus::Failure;
    ZU_TRY(load(cacheOf({{}})));
    return takeTicket();
  });
}

}  // namespace
}  // namespace zu
