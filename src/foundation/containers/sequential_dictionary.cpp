#include "foundation/containers/sequential_dictionary.h"

#include <algorithm>
#include <type_traits>

namespace zu {

template <typename Key>
ZuStatus SequentialDictionary<Key>::addAssoc(uint32_t key, uint32_t datum) {
  return add(associate(key, datum));
}

template <typename Key>
ZuStatus SequentialDictionary<Key>::addAssoc(uint32_t key, ZuObject* datum) {
  return add(associate(key, datum));
}

template <typename Key>
ZuStatus SequentialDictionary<Key>::addAssoc(Key* key, ZuObject* datum) {
  return add(associate(key, datum));
}

template <typename Key>
uint32_t SequentialDictionary<Key>::getIndexForKey(uint32_t key) const {
  const auto matches = [key](const ZuAssociation* entry) { return entry->isEqual(key); };
  return std::find_if(begin(), end(), matches).index();
}

template <typename Key>
uint32_t SequentialDictionary<Key>::getIndexForKey(const Key* key) const {
  const auto matches = [&](const ZuAssociation* entry) {
    return caseInsensitive_ ? entry->isEqualCi(key) : entry->isEqual(key);
  };
  return std::find_if(begin(), end(), matches).index();
}

template <typename Key>
void SequentialDictionary<Key>::changeData(uint32_t key, uint32_t datum) {
  if (ZuAssociation* found = atOrNull(getIndexForKey(key))) found->changeData(datum);
}

template <typename Key>
void SequentialDictionary<Key>::changeData(const Key& key, ZuObject* datum) {
  if (ZuAssociation* found = atOrNull(getIndexForKey(key))) found->changeData(datum);
}

template <typename Key>
Key* SequentialDictionary<Key>::getSubKeyAtIndex(uint32_t index) const {
  if constexpr (std::is_same_v<Key, ZuSubString>) {
    return at(index)->getSubKey();
  } else {
    return at(index)->getSubKeyW();
  }
}

template <typename Key>
void SequentialDictionary<Key>::deleteKeyAndData() {
  while (!empty()) deleteKeyAndDataAtIndex(count() - 1);
}

template <typename Key>
void SequentialDictionary<Key>::deleteKeyAndDataAtIndex(uint32_t index) {
  at(index)->deleteKeyAndData();
  deleteAtIndex(index);
}

template class SequentialDictionary<ZuSubString>;
template class SequentialDictionary<ZuSubStringW>;

}  // namespace zu
