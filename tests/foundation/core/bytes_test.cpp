#include "foundation/core/bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <thread>

#include "foundation/core/byte_order.h"
#include "foundation/core/exchange.h"

namespace zu {
namespace {

TEST(Bytes, CopiesCopeWithTheOverlapOfTheirDirection) {
  char text[] = "abcdef";
  BUTMEMCP(text, text + 2, 4);
  EXPECT_STREQ(text, "cdefef");
  BUTMMCPD(text + 1, text, 4);
  EXPECT_STREQ(text, "ccdeff");
  fastMemCopy(nullptr, nullptr, 0);
  memCopyAligned(text, "xyz", 3);
  EXPECT_STREQ(text, "xyzeff");
}

TEST(Bytes, FillsAndSwapsTouchOnlyTheirRange) {
  char records[] = "aaabbbccc";
  EXPECT_EQ(butswap(records, 2, 0, 3), records);
  butswap(records, 1, 1, 3);
  EXPECT_STREQ(records, "cccbbbaaa");
  BUTU8FIL(records, 0x100 + 'x', 2);
  memZero4Byte(records + 4, 1);
  EXPECT_EQ(std::string(records, 9), std::string("xxcb\0\0\0\0a", 9));
}

TEST(Bytes, ComparisonsAreUnsignedAndGiveOnlyASign) {
  EXPECT_EQ(BUTMMCMP("a\xF0", "a\x01", 2), 1);
  EXPECT_EQ(memCompareHuge("a\0a", "a\0z", 3), -1);
  EXPECT_EQ(BUTSTCMP("a", "z"), -1);
  EXPECT_TRUE(memEqual(nullptr, nullptr, 0));
  EXPECT_TRUE(memEqualCi("sElEct", "SELECT", "select", 6));
  EXPECT_FALSE(memEqualCi("sElEcx", "SELECT", "select", 6));
}

TEST(Bytes, TerminatedCopiesChain) {
  char text[8];
  EXPECT_EQ(BUTSTCPY(BUTSTCPY(text, "ab"), "c"), text + 3);
  EXPECT_EQ(BUTSTCAT(text, "de"), text + 5);
  EXPECT_STREQ(text, "abcde");
}

TEST(Bytes, BigEndianDoublesSortByValueWithNegativeZeroFirst) {
  const std::array rising{-HUGE_VAL, -2.0, -1.0, -0.0, 0.0, 1e-310, 1.0, 1.0000001, HUGE_VAL};
  for (size_t i = 0; i < rising.size(); ++i) {
    for (size_t j = 0; j < rising.size(); ++j) {
      uint8_t stored[1 + 2 * sizeof(double)];
      storeBigEndian(stored + 1, std::bit_cast<uint64_t>(rising[i]));
      storeBigEndian(stored + 9, std::bit_cast<uint64_t>(rising[j]));
      EXPECT_EQ(floatCompare(stored + 1, stored + 9), threeWay(i, j)) << i << ' ' << j;
    }
  }
}

TEST(Exchange, NoValueIsLostOrSeenTwiceAmongThreads) {
  for (const auto exchange : {atomicTaskExchange, atomicThreadExchange}) {
    uint32_t word = 0;
    std::array<uint32_t, 4> held{1, 10, 100, 1000};
    std::vector<std::thread> threads;
    for (uint32_t& own : held) {
      threads.emplace_back([&word, exchange, value = &own] {
        for (int i = 0; i < 20001; ++i) *value = exchange(&word, *value);
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::accumulate(held.begin(), held.end(), word), 1111U);
  }
}

}  // namespace
}  // namespace zu
