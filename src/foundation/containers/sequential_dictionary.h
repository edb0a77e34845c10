#pragma once

#include <cstdint>

#include "foundation/containers/array_of.h"
#include "foundation/containers/association.h"
#include "foundation/core/export.h"

namespace zu {

// Associations in the order in which they were added, with integers or texts of class Key as keys.
// A key may occur twice: a lookup walks from the start and finds the first. The dictionary owns its
// associations; their keys and data stay the caller's, unless a deleteKeyAndData is called.
template <typename Key>
class ZU_API SequentialDictionary : public ArrayOf<ZuAssociation> {
 public:
  SequentialDictionary() : ArrayOf(Ownership::Owned) {}

  void setCaseInsensitive(bool caseInsensitive) { caseInsensitive_ = caseInsensitive; }

  ZuStatus addAssoc(uint32_t key, uint32_t datum);
  ZuStatus addAssoc(uint32_t key, ZuObject* datum);
  ZuStatus addAssoc(Key* key, ZuObject* datum);

  // The count for a key that is absent.
  uint32_t getIndexForKey(uint32_t key) const;
  uint32_t getIndexForKey(const Key* key) const;
  uint32_t getIndexForKey(const Key& key) const { return getIndexForKey(&key); }

  bool doesExist(uint32_t key) const { return getIndexForKey(key) < count(); }
  bool doesExist(const Key* key) const { return getIndexForKey(key) < count(); }

  // 0 or null for a key that is absent.
  uint32_t getIntForKey(uint32_t key) const { return intDataOf(atOrNull(getIndexForKey(key))); }
  ZuObject* getPtrForKey(uint32_t key) const { return ptrDataOf(atOrNull(getIndexForKey(key))); }
  ZuObject* getPtrForKey(const Key* key) const { return ptrDataOf(atOrNull(getIndexForKey(key))); }

  // Nothing happens for a key that is absent. The old datum is left alive.
  void changeData(uint32_t key, uint32_t datum);
  void changeData(const Key& key, ZuObject* datum);

  uint32_t getIntKeyAtIndex(uint32_t index) const { return at(index)->getIntKey(); }
  uint32_t getIntDataAtIndex(uint32_t index) const { return at(index)->getIntData(); }
  ZuObject* getPtrDataAtIndex(uint32_t index) const { return at(index)->getPtrData(); }
  Key* getSubKeyAtIndex(uint32_t index) const;

  void deleteKeyAndData();
  void deleteKeyAndDataAtIndex(uint32_t index);

 private:
  ZuAssociation* atOrNull(uint32_t index) const { return index < count() ? at(index) : nullptr; }

  bool caseInsensitive_ = false;
};

extern template class SequentialDictionary<ZuSubString>;
extern template class SequentialDictionary<ZuSubStringW>;

class ZU_API ZuSeqDictionary : public SequentialDictionary<ZuSubString> {};
class ZU_API ZuSeqDictionaryW : public SequentialDictionary<ZuSubStringW> {};

}  // namespace zu
