#pragma once

// The tree of an XML document. A view that is given out here lives as long as its element, and is
// followed by a terminator. A prefix or a text that is absent has null data.

#include <cstdint>
#include <string_view>

#include "foundation/containers/array_of.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// A UTF-16 text that is set once. Loading spends most of its time on allocation, so a short text
// lies in the object itself.
class ZU_API XmlText {
 public:
  // Ill-formed UTF-8 fails without an error: the reader reports the place.
  ZuStatus assign(std::string_view utf8);

  std::u16string_view view() const {
    if (length_ == kAbsent) return {};
    return {long_ ? long_.get() : short_, length_};
  }

 private:
  static constexpr uint32_t kAbsent = UINT32_MAX;
  static constexpr int32_t kShortCapacity = 10;

  RamPtr<char16_t[]> long_;
  char16_t short_[kShortCapacity] = {};
  uint32_t length_ = kAbsent;
};

class ZU_API ZuXMLAttribute : public ZuObject {
 public:
  std::u16string_view prefix() const { return prefix_.view(); }
  std::u16string_view name() const { return name_.view(); }
  std::u16string_view value() const { return value_.view(); }

  // Where the attribute starts, in bytes from the start of the file or the end of its order mark.
  uint32_t offset() const { return offset_; }

 private:
  friend class XmlReader;

  XmlText prefix_;
  XmlText name_;
  XmlText value_;
  uint32_t offset_ = 0;
};

// An element, which owns its attributes and its children.
class ZU_API ZuXMLNode : public ZuObject {
 public:
  ZuXMLNode();
  ~ZuXMLNode() override;

  // Null for the root.
  const ZuXMLNode* parent() const { return parent_; }

  std::u16string_view prefix() const { return prefix_.view(); }
  std::u16string_view name() const { return name_.view(); }
  std::u16string_view text() const { return text_.view(); }

  // Where the element's < stands, counted as for an attribute.
  uint32_t offset() const { return offset_; }

  // In document order, and null after the last one.
  const ZuXMLNode* getFirstChildNode(uint32_t* cursor) const;
  const ZuXMLNode* getNextChildNode(uint32_t* cursor) const;
  const ZuXMLAttribute* getFirstAttribute(uint32_t* cursor) const;
  const ZuXMLAttribute* getNextAttribute(uint32_t* cursor) const;

 private:
  friend class XmlReader;

  const ZuXMLNode* parent_ = nullptr;
  XmlText prefix_;
  XmlText name_;
  XmlText text_;
  ArrayOf<ZuXMLAttribute> attributes_{Ownership::Owned};
  ArrayOf<ZuXMLNode> children_{Ownership::Owned};
  uint32_t offset_ = 0;
};

}  // namespace zu
