#pragma once

// The entries of the dictionaries. An association only borrows its key and its datum, unless it is
// asked to deleteKeyAndData().

#include <cstdint>
#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/text/sub_string.h"

namespace zu {

// Asked about a kind of key or datum that it does not have, an association answers false, 0 or
// null, and changes nothing.
class ZU_API ZuAssociation : public ZuObject {
 public:
  virtual bool isEqual(const ZuAssociation* other) const = 0;
  virtual bool isEqualCi(const ZuAssociation*) const { return false; }
  virtual bool isEqual(const ZuSubStringW*) const { return false; }
  virtual bool isEqualCi(const ZuSubStringW*) const { return false; }
  virtual bool isEqual(const ZuSubString*) const { return false; }
  virtual bool isEqualCi(const ZuSubString*) const { return false; }
  virtual bool isEqual(uint32_t) const { return false; }

  virtual uint32_t getIntKey() const { return 0; }
  virtual uint32_t getIntData() const { return 0; }
  virtual ZuSubString* getSubKey() const { return nullptr; }
  virtual ZuSubStringW* getSubKeyW() const { return nullptr; }
  virtual ZuObject* getPtrData() const { return nullptr; }

  virtual void changeData(uint32_t) {}
  virtual void changeData(ZuObject*) {}

  virtual uint32_t hash() const = 0;
  virtual void deleteKeyAndData() = 0;
};

class ZU_API IntegerKeyAssociation : public ZuAssociation {
 public:
  using ZuAssociation::isEqual;
  bool isEqual(const ZuAssociation* other) const override { return other->isEqual(key_); }
  bool isEqual(uint32_t key) const override { return key == key_; }
  uint32_t getIntKey() const override { return key_; }
  uint32_t hash() const override { return key_; }

 protected:
  explicit IntegerKeyAssociation(uint32_t key) : key_(key) {}

 private:
  uint32_t key_;
};

class ZU_API ZuIntIntKey : public IntegerKeyAssociation {
 public:
  ZuIntIntKey(uint32_t key, uint32_t datum) : IntegerKeyAssociation(key), datum_(datum) {}

  using ZuAssociation::changeData;
  uint32_t getIntData() const override { return datum_; }
  void changeData(uint32_t datum) override { datum_ = datum; }
  void deleteKeyAndData() override {}

 private:
  uint32_t datum_;
};

// Its datum cannot be changed.
class ZU_API ZuIntPtrKey : public IntegerKeyAssociation {
 public:
  ZuIntPtrKey(uint32_t key, ZuObject* datum) : IntegerKeyAssociation(key), datum_(datum) {}

  ZuObject* getPtrData() const override { return datum_; }
  void deleteKeyAndData() override;

 private:
  ZuObject* datum_;
};

// Key is ZuSubString or ZuSubStringW.
template <typename Key>
class ZU_API TextKeyAssociation : public ZuAssociation {
 public:
  TextKeyAssociation(Key* key, ZuObject* datum) : key_(key), datum_(datum) {}

  using ZuAssociation::changeData;
  using ZuAssociation::isEqual;
  using ZuAssociation::isEqualCi;
  bool isEqual(const ZuAssociation* other) const override { return other->isEqual(key_); }
  bool isEqualCi(const ZuAssociation* other) const override { return other->isEqualCi(key_); }
  bool isEqual(const Key* key) const override;
  bool isEqualCi(const Key* key) const override;
  ZuObject* getPtrData() const override { return datum_; }
  void changeData(ZuObject* datum) override { datum_ = datum; }
  uint32_t hash() const override;
  void deleteKeyAndData() override;

 protected:
  Key* key() const { return key_; }

 private:
  Key* key_;
  ZuObject* datum_;
};

extern template class TextKeyAssociation<ZuSubString>;
extern template class TextKeyAssociation<ZuSubStringW>;

class ZU_API ZuSubPtrKey : public TextKeyAssociation<ZuSubString> {
 public:
  using TextKeyAssociation::TextKeyAssociation;
  ZuSubString* getSubKey() const override { return key(); }
};

class ZU_API ZuSubPtrKeyW : public TextKeyAssociation<ZuSubStringW> {
 public:
  using TextKeyAssociation::TextKeyAssociation;
  ZuSubStringW* getSubKeyW() const override { return key(); }
};

// The datum of an association that a lookup may not have found.
inline uint32_t intDataOf(const ZuAssociation* found) { return found ? found->getIntData() : 0; }
inline ZuObject* ptrDataOf(const ZuAssociation* found) {
  return found ? found->getPtrData() : nullptr;
}

// The association for a key and a datum of these kinds; null when there is no memory for it.
ZU_API std::unique_ptr<ZuAssociation> associate(uint32_t key, uint32_t datum);
ZU_API std::unique_ptr<ZuAssociation> associate(uint32_t key, ZuObject* datum);
ZU_API std::unique_ptr<ZuAssociation> associate(ZuSubString* key, ZuObject* datum);
ZU_API std::unique_ptr<ZuAssociation> associate(ZuSubStringW* key, ZuObject* datum);

}  // namespace zu
