#pragma once

#include <cstdint>

#include "foundation/containers/association.h"
#include "foundation/containers/set.h"
#include "foundation/core/export.h"

namespace zu {

// A hash table from integers, or from texts of class Key, to integers or objects. It owns its
// associations; their keys and data stay the caller's, unless deleteKeyAndData() is called.
template <typename Key>
class ZU_API HashDictionary : public ZuSet {
 public:
  ~HashDictionary() override;

  // To be set before the first key is added.
  void setCaseInsensitive(bool caseInsensitive) { caseInsensitive_ = caseInsensitive; }

  ZuAssociation* at(uint32_t index) const { return static_cast<ZuAssociation*>(ZuSet::at(index)); }

  uint32_t doHash(void* item) override;
  bool areEqual(void* stored, void* item) override;

  // These replace the association of an equal key, whose key and datum are left alive.
  ZuStatus addAssoc(uint32_t key, uint32_t datum);
  ZuStatus addAssoc(uint32_t key, ZuObject* datum);
  ZuStatus addAssoc(Key* key, ZuObject* datum);

  // The key's slot, or the empty one where it would go. Text keys count as the integer 0.
  uint32_t getIndexForKey(uint32_t key) const;
  uint32_t getIndexForKey(const Key* key) const;

  bool doesExist(uint32_t key) const { return at(getIndexForKey(key)) != nullptr; }
  bool doesExist(const Key* key) const { return at(getIndexForKey(key)) != nullptr; }

  // 0 or null for a key that is absent.
  uint32_t getIntForKey(uint32_t key) const { return intDataOf(at(getIndexForKey(key))); }
  ZuObject* getPtrForKey(uint32_t key) const { return ptrDataOf(at(getIndexForKey(key))); }
  ZuObject* getPtrForKey(const Key* key) const { return ptrDataOf(at(getIndexForKey(key))); }

  // Both empty the dictionary. The first destroys the keys and the data; the second does not, and
  // gives up the table.
  void deleteKeyAndData();
  void reset();

 private:
  void itemReplaced(void* item) override;

  bool caseInsensitive_ = false;
};

extern template class HashDictionary<ZuSubString>;
extern template class HashDictionary<ZuSubStringW>;

class ZU_API ZuDictionary : public HashDictionary<ZuSubString> {};
class ZU_API ZuDictionaryW : public HashDictionary<ZuSubStringW> {};

}  // namespace zu
