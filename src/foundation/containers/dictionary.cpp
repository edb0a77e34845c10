#include "foundation/containers/dictionary.h"

#include "foundation/containers/array_of.h"
#include "foundation/text/sub_string.h"

namespace zu {
namespace {

ZuAssociation* association(void* item) { return static_cast<ZuAssociation*>(item); }

void destroy(void* item) { delete association(item); }

}  // namespace

template <typename Key>
HashDictionary<Key>::~HashDictionary() {
  releaseItems(destroy);
}

template <typename Key>
uint32_t HashDictionary<Key>::doHash(void* item) {
  return association(item)->hash();
}

// Integer keys know only the exact comparison.
template <typename Key>
bool HashDictionary<Key>::areEqual(void* stored, void* item) {
  return association(stored)->isEqual(association(item)) ||
         (caseInsensitive_ && association(stored)->isEqualCi(association(item)));
}

template <typename Key>
ZuStatus HashDictionary<Key>::addAssoc(uint32_t key, uint32_t datum) {
  return addOwned(*this, associate(key, datum));
}

template <typename Key>
ZuStatus HashDictionary<Key>::addAssoc(uint32_t key, ZuObject* datum) {
  return addOwned(*this, associate(key, datum));
}

template <typename Key>
ZuStatus HashDictionary<Key>::addAssoc(Key* key, ZuObject* datum) {
  return addOwned(*this, associate(key, datum));
}

template <typename Key>
uint32_t HashDictionary<Key>::getIndexForKey(uint32_t key) const {
  return probe(key, [key](void* item) { return association(item)->getIntKey() == key; });
}

template <typename Key>
uint32_t HashDictionary<Key>::getIndexForKey(const Key* key) const {
  return probe(key->hash(), [&](void* item) {
    return caseInsensitive_ ? association(item)->isEqualCi(key) : association(item)->isEqual(key);
  });
}

template <typename Key>
void HashDictionary<Key>::deleteKeyAndData() {
  releaseItems([](void* item) {
    association(item)->deleteKeyAndData();
    destroy(item);
  });
}

template <typename Key>
void HashDictionary<Key>::reset() {
  releaseItems(destroy);
  ZuSet::reset();
}

template <typename Key>
void HashDictionary<Key>::itemReplaced(void* item) {
  destroy(item);
}

template class HashDictionary<ZuSubString>;
template class HashDictionary<ZuSubStringW>;

}  // namespace zu
