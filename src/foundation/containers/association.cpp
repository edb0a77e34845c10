#include "foundation/containers/association.h"

#include <utility>

#include "foundation/text/comparing.h"
#include "foundation/text/sub_string.h"

namespace zu {

void ZuIntPtrKey::deleteKeyAndData() { delete std::exchange(datum_, nullptr); }

template <typename Key>
bool TextKeyAssociation<Key>::isEqual(const Key* key) const {
  return key_->view() == key->view();
}

template <typename Key>
bool TextKeyAssociation<Key>::isEqualCi(const Key* key) const {
  return strEqualCi(key_->data(), key_->length(), key->data(), key->length());
}

template <typename Key>
uint32_t TextKeyAssociation<Key>::hash() const {
  return key_->hash();
}

template <typename Key>
void TextKeyAssociation<Key>::deleteKeyAndData() {
  delete std::exchange(key_, nullptr);
  delete std::exchange(datum_, nullptr);
}

template class TextKeyAssociation<ZuSubString>;
template class TextKeyAssociation<ZuSubStringW>;

std::unique_ptr<ZuAssociation> associate(uint32_t key, uint32_t datum) {
  return std::make_unique<ZuIntIntKey>(key, datum);
}

std::unique_ptr<ZuAssociation> associate(uint32_t key, ZuObject* datum) {
  return std::make_unique<ZuIntPtrKey>(key, datum);
}

std::unique_ptr<ZuAssociation> associate(ZuSubString* key, ZuObject* datum) {
  return std::make_unique<ZuSubPtrKey>(key, datum);
}

std::unique_ptr<ZuAssociation> associate(ZuSubStringW* key, ZuObject* datum) {
  return std::make_unique<ZuSubPtrKeyW>(key, datum);
}

}  // namespace zu
