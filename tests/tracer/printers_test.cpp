// The printers against slow models of their output, over random values and every size of buffer.

#include "tracer/printers/printers.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tracer/odbc.h"

namespace zu {
namespace {

using enum ArgTypes;

// Bits of a random width, so that short numbers come up as often as long ones.
uint64_t randomBits(std::mt19937_64& random) { return random() >> (random() % 64); }

// What snprintf makes of a format, in a buffer of the given size.
template <typename... Values>
std::string printed(size_t size, const char* format, Values... values) {
  constexpr size_t kLargest = 4096;  // the tests' buffers are far smaller
  if (size > kLargest) std::abort();
  std::string buffer(kLargest + 1, '\0');
  std::snprintf(buffer.data(), size, format, values...);
  return buffer.c_str();
}

struct Case {
  ArgTypes type;
  uint8_t width;
  // The text that the argument, with this value and what it points to, is printed as.
  std::string (*model)(size_t size, uint64_t value, uint64_t pointee);
};

// The pointer is shown with no fewer than eight digits.
const Case kCases[] = {
    {HStmt, sizeof(SQLHSTMT),
     [](size_t size, uint64_t value, uint64_t) {
       return printed(size, " 0x%08" PRIx64 "\n", value);
     }},
    {SDWord, 4,
     [](size_t size, uint64_t value, uint64_t) {
       return printed(size, " %8" PRId32 "\n", static_cast<int32_t>(value));
     }},
    {UDWord, sizeof(SQLULEN),
     [](size_t size, uint64_t value, uint64_t) {
       return printed(size, " %8" PRIu64 "\n", uint64_t{static_cast<SQLULEN>(value)});
     }},
    {Len, sizeof(SQLLEN),
     [](size_t size, uint64_t value, uint64_t) {
       return printed(size, " %20" PRId64 "\n", int64_t{static_cast<SQLLEN>(value)});
     }},
    {ULen, sizeof(SQLULEN),
     [](size_t size, uint64_t value, uint64_t) {
       return printed(size, " %20" PRIu64 "\n", uint64_t{static_cast<SQLULEN>(value)});
     }},
    {SWord, 2,
     [](size_t size, uint64_t value, uint64_t) {
       return printed(size, "   %8d \n", static_cast<int16_t>(value));
     }},
    {SDWordPtr, 4,
     [](size_t size, uint64_t value, uint64_t pointee) {
       return printed(size, " 0x%08" PRIx64 " (%" PRId32 ")\n", value,
                      static_cast<int32_t>(pointee));
     }},
    {UWordPtr, 2,
     [](size_t size, uint64_t value, uint64_t pointee) {
       return printed(size, " 0x%08" PRIx64 " (%u)\n", value, static_cast<uint16_t>(pointee));
     }},
    {LenPtr, sizeof(SQLLEN),
     [](size_t size, uint64_t value, uint64_t pointee) {
       return printed(size, " 0x%08" PRIx64 " (%" PRId64 ")\n", value,
                      int64_t{static_cast<SQLLEN>(pointee)});
     }},
    {HDbcPtr, sizeof(SQLHDBC),
     [](size_t size, uint64_t value, uint64_t pointee) {
       return printed(size, " 0x%08" PRIx64 " ( 0x%08" PRIx64 ")\n", value,
                      uint64_t{static_cast<uintptr_t>(pointee)});
     }},
};

// Puts the low bytes of a value where an argument of that width points.
void* store(uint64_t& value, size_t width, uint64_t (&place)[1]) {
  const auto put = [&](auto bits) {
    value = bits;
    std::memcpy(place, &bits, sizeof bits);
  };
  switch (width) {
    case 2: put(static_cast<uint16_t>(value)); break;
    case 4: put(static_cast<uint32_t>(value)); break;
    default: put(value); break;
  }
  return place;
}

TEST(Printers, NumbersAndAddressesAreWhatPrintfMakesOfThem) {
  std::mt19937_64 random(21);
  for (const Case& entry : kCases) {
    const FunctionSignature function{"SQLCancel", SQL_API_SQLCANCEL, false,
                                     1,           {entry.type},      {entry.width}};
    for (int round = 0; round < 2000; ++round) {
      uint64_t pointee = randomBits(random);
      uint64_t place[1];
      const bool pointer = entry.model(64, 0, 0).find('(') != std::string::npos;
      const uint64_t value = pointer
                                 ? reinterpret_cast<uintptr_t>(store(pointee, entry.width, place))
                                 : static_cast<uintptr_t>(randomBits(random));
      const tagTRACESTR record{&function, 0, {static_cast<uintptr_t>(value)}};
      const size_t size = 1 + random() % 48;
      char buffer[64];
      HandleArgument(&record, 0, false, buffer, size, entry.type);
      ASSERT_EQ(buffer, entry.model(size, value, pointee))
          << static_cast<int>(entry.type) << " " << value << " in " << size;
    }
  }
}

bool isPrintable(uint8_t byte) { return byte >= ' ' && byte <= '~'; }

// A quoted text: the ending is always given room, and an escape is written whole or not at all.
std::string quoted(std::string_view text, size_t size) {
  constexpr size_t kCutEnding = 5;
  if (size <= 1) return "";
  size_t room = size - 2;
  const size_t inner = room - std::min(room, kCutEnding);
  std::string shown;
  bool cut = false;
  for (const char unit : text) {
    const auto byte = static_cast<uint8_t>(unit);
    std::string piece = isPrintable(byte) ? std::string(1, unit) : printed(4, "\\%2x", byte);
    cut = shown.size() + piece.size() > inner;
    if (cut) break;
    shown += piece;
  }
  room -= shown.size();
  return "\"" + shown + std::string(cut ? "...\"\n" : "\"\n").substr(0, room);
}

TEST(Printers, QuotedTextIsWhatItsModelMakesOfIt) {
  std::mt19937 random(21);
  const std::string printable = "SELECT id, name FROM t WHERE x > 1000 AND y = 'a b'";
  for (int round = 0; round < 5000; ++round) {
    std::string text(random() % 80, ' ');
    const unsigned unprintables = random() % 4;
    for (char& unit : text) {
      const bool plain = unprintables == 0 || random() % (8 * unprintables) != 0;
      unit = plain ? printable[random() % printable.size()] : static_cast<char>(random());
    }
    const size_t size = 1 + random() % 100;
    std::vector<char> buffer(size + 16, 'z');
    DisplayString(buffer.data(), size, text.data(), text.size());
    ASSERT_EQ(buffer.data(), quoted(text, size)) << text << " in " << size;
  }
}

}  // namespace
}  // namespace zu
