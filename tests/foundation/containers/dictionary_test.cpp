#include "foundation/containers/dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "counted.h"
#include "foundation/containers/sequential_dictionary.h"
#include "foundation/text/sub_string.h"
#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using test::Counted;

TEST(Dictionary, TableGrowsByAQuarterOnceItIsThreeQuartersFull) {
  ZuDictionary dictionary;
  ASSERT_OK(dictionary.initialize(10));
  for (uint32_t key = 1; key <= 10; ++key) ASSERT_OK(dictionary.addAssoc(key, key));
  EXPECT_EQ(dictionary.tableSize(), 14U);
  EXPECT_EQ(dictionary.startIndex(3), 0xDAA66D2BU % 14);
  ASSERT_OK(dictionary.addAssoc(11, 11));
  EXPECT_EQ(dictionary.tableSize(), 18U);

  ASSERT_OK(dictionary.resize(0));
  EXPECT_EQ(dictionary.getIntForKey(11), 11U);

  dictionary.reset();
  EXPECT_FALSE(dictionary.doesExist(11));
  ASSERT_OK(dictionary.addAssoc(1, 1));
  EXPECT_EQ(dictionary.tableSize(), 2U);
}

TEST(Dictionary, AgreesWithAMapWhenKeysRepeat) {
  constexpr uint32_t kKeys = 70'000;
  std::mt19937 random(1);
  std::map<uint32_t, uint32_t> model;
  ZuDictionary dictionary;
  dictionary.setCaseInsensitive(true);
  for (uint32_t datum = 1; datum <= 100'000; ++datum) {
    const auto key = static_cast<uint32_t>(random() % kKeys);
    model[key] = datum;
    ASSERT_OK(dictionary.addAssoc(key, datum));
  }
  EXPECT_EQ(dictionary.count(), model.size());
  EXPECT_EQ(dictionary.highWaterCount(), model.size());
  for (uint32_t key = 0; key < kKeys; ++key) ASSERT_EQ(dictionary.getIntForKey(key), model[key]);
}

TEST(Dictionary, FailedAddLosesNoItem) {
  test::forEachFailingAllocation([] {
    ZuDictionary dictionary;
    uint32_t next = 1;
    while (next <= 20 && succeeded(dictionary.addAssoc(next, next))) ++next;
    EXPECT_EQ(dictionary.count(), next - 1);
    EXPECT_FALSE(dictionary.doesExist(next));
    for (uint32_t key = 1; key < next; ++key) EXPECT_EQ(dictionary.getIntForKey(key), key);
    return successIf(next > 20);
  });
}

template <typename Dictionary, typename Key>
void expectTextKeysWork(Key key, Key otherCase, Key longer) {
  for (const bool caseInsensitive : {false, true}) {
    Dictionary dictionary;
    dictionary.setCaseInsensitive(caseInsensitive);
    auto* datum = new Counted;
    ASSERT_OK(dictionary.addAssoc(new Key(key), datum));
    ASSERT_OK(dictionary.addAssoc(7, new Counted));

    EXPECT_EQ(dictionary.getPtrForKey(&key), datum);
    EXPECT_EQ(dictionary.doesExist(&otherCase), caseInsensitive);
    EXPECT_EQ(dictionary.getPtrForKey(&longer), nullptr);
    EXPECT_NE(dictionary.getPtrForKey(7), nullptr);

    dictionary.deleteKeyAndData();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_FALSE(dictionary.doesExist(&key));
  }
}

TEST(Dictionaries, FindTextKeysWithOrWithoutTheirCase) {
  expectTextKeysWork<ZuDictionary, ZuSubString>("Database", "DATABASE", "Databases");
  expectTextKeysWork<ZuSeqDictionary, ZuSubString>("Database", "DATABASE", "Databases");
  expectTextKeysWork<ZuDictionaryW, ZuSubStringW>(u"Größen", u"GRÖßEN", u"Größenwahn");
  expectTextKeysWork<ZuSeqDictionaryW, ZuSubStringW>(u"Größen", u"GRÖßEN", u"Größenwahn");
}

TEST(SequentialDictionary, KeepsRepeatedKeysInOrderAndFindsTheFirst) {
  ZuSubString user("User");
  Counted first;
  Counted second;
  {
    ZuSeqDictionary dictionary;
    ASSERT_OK(dictionary.addAssoc(5, 50));
    ASSERT_OK(dictionary.addAssoc(&user, &first));
    ASSERT_OK(dictionary.addAssoc(5, 51));
    EXPECT_EQ(dictionary.getIndexForKey(0U), dictionary.count());

    dictionary.changeData(5, 52);
    dictionary.changeData(6, 60);
    dictionary.changeData(user, &second);
    EXPECT_EQ(dictionary.getIntForKey(5), 52U);

    dictionary.deleteKeyAndDataAtIndex(0);
    EXPECT_EQ(dictionary.getSubKeyAtIndex(0), &user);
    EXPECT_EQ(dictionary.getPtrDataAtIndex(0), &second);
    EXPECT_EQ(dictionary.getIntForKey(5), 51U);
  }
  EXPECT_EQ(Counted::alive, 2);
}

}  // namespace
}  // namespace zu
