/*
 * Makes random bytes and reads files and sources whole, as strings that tests can compare. Both
 * source readers stop once the test has failed, since a failing getData might leave more true for
 * good.
 */
#include "support/stream_values.h"

#include "support/status_checks.h"

namespace zu::test {

std::string Dice::bytes(size_t count) {
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(engine_());
  return bytes;
}

std::string contentsOf(const MemFile& file) {
  std::string contents(file.size(), '\0');
  EXPECT_OK(file.read(0, contents.data(), file.size()));
  return contents;
}

std::vector<std::string> piecesOf(ZuDataSource& source) {
  std::vector<std::string> pieces;
  for (bool more = true; more && !testing::Test::HasFailure();) {
    const void* data = nullptr;
    uint32_t length = 0;
    EXPECT_OK(source.getData(&data, &length, &more));
    // The bytes are only lent, so they are copied before the next call.
    pieces.emplace_back(std::string_view(static_cast<const char*>(data), length));
  }
  return pieces;
}

std::string copyOf(ZuDataSource& source, uint32_t capacity) {
  std::string value;
  std::vector<char> buffer(capacity);
  for (bool more = true; more && !testing::Test::HasFailure();) {
    uint32_t got = 0;
    EXPECT_OK(source.getData(buffer.data(), capacity, &got, &more));
    // Only the last piece may be short: ten bytes at capacity 4 come as 4, 4 and 2.
    EXPECT_TRUE(got == capacity || !more);
    value.append(buffer.data(), got);
  }
  return value;
}

}  // namespace zu::test
