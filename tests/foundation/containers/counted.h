#pragma once

#include <vector>

#include "foundation/containers/array_of.h"
#include "foundation/core/object.h"

namespace zu::test {

// An object that sorts by its key, and counts how many of its kind are alive.
struct Counted : ZuObject {
  explicit Counted(int sortKey = 0) : key(sortKey) { ++alive; }
  Counted(const Counted&) = delete;
  ~Counted() override { --alive; }

  int compare(const ZuObject* other) const override {
    return threeWay(key, static_cast<const Counted*>(other)->key);
  }

  static inline int alive = 0;
  int key;
};

inline std::vector<int> keysOf(const ZuArray& array) {
  std::vector<int> keys;
  for (const Counted* item : ItemsOf<Counted>(array)) keys.push_back(item->key);
  return keys;
}

}  // namespace zu::test
