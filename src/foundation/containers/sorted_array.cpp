#include "foundation/containers/sorted_array.h"

#include "foundation/storage/record_sort.h"

namespace zu {
namespace {

int compareKeys(const ZuObject* key, const ZuObject* item) { return key->compare(item); }
int compareKeys(uint32_t key, uint32_t item) { return threeWay(key, item); }

template <typename Array, typename Key>
bool search(const Array& array, Key key, uint32_t& index) {
  uint32_t begin = 0;
  uint32_t end = array.count();
  while (begin < end) {
    index = begin + (end - 1 - begin) / 2;
    const int order = compareKeys(key, array.at(index));
    if (order == 0) return true;
    if (order > 0) {
      begin = index + 1;
    } else {
      end = index;
    }
  }
  index = begin;
  return false;
}

template <typename Array, typename Key>
uint32_t lastEqual(const Array& array, Key key, uint32_t index) {
  while (index + 1 < array.count() && compareKeys(key, array.at(index + 1)) == 0) ++index;
  return index;
}

template <typename Array, typename Key>
ZuStatus addInOrder(Array& array, Key key) {
  uint32_t index = 0;
  if (search(array, key, index)) index = lastEqual(array, key, index) + 1;
  return array.addAtIndex(key, index);
}

}  // namespace

ZuStatus ZuSortedArray::add(ZuObject* object) {
  return appending_ ? ZuArray::add(object) : addInOrder(*this, object);
}

bool ZuSortedArray::findIndexOf(const ZuObject* object, uint32_t& index) const {
  return search(*this, object, index);
}

uint32_t ZuSortedArray::findIndexOfLastKey(const ZuObject* object, uint32_t index) const {
  return lastEqual(*this, object, index);
}

bool ZuSortedArray::seqFindIndexOf(const ZuObject* object, uint32_t& index) const {
  for (index = 0; index < count(); ++index) {
    if (object->compare(at(index)) == 0) return true;
  }
  return false;
}

ZuStatus ZuSortedArray::realResort() {
  ZuSort sort(sizeof(void*));
  ZU_TRY(sort.addKey(SortKeyFlag::Object, 0, sizeof(void*)));
  sort.setBuf(count(), items().data());
  return sort.sortBuf();
}

void ZuSortedArray::deleteDuplicates() { dropDuplicates(&ZuArray::deleteAtIndex); }

void ZuSortedArray::removeDuplicates() { dropDuplicates(&ZuArray::removeAtIndex); }

void ZuSortedArray::dropDuplicates(void (ZuArray::*drop)(uint32_t)) {
  for (uint32_t next = 1; next < count();) {
    if (at(next - 1)->compare(at(next)) == 0) {
      (this->*drop)(next);
    } else {
      ++next;
    }
  }
}

ZuStatus ZuSortedArrayZUSIZE_T::add(uint32_t value) { return addInOrder(*this, value); }

bool ZuSortedArrayZUSIZE_T::findIndexOf(uint32_t value, uint32_t& index) const {
  return search(*this, value, index);
}

uint32_t ZuSortedArrayZUSIZE_T::findIndexOfLastKey(uint32_t value, uint32_t index) const {
  return lastEqual(*this, value, index);
}

}  // namespace zu
