/*
 * Holds the texts of the tree, gives out its items and takes it down. A text is converted from
 * UTF-8 into the object itself or onto the heap, by its length, and the walks over children and
 * attributes keep their place in the caller's cursor.
 */
#include "parser/xml/node.h"

#include "foundation/codepage/unicode.h"
#include "foundation/core/posting.h"

namespace zu {
namespace {

template <typename T>
const T* nextOf(const ArrayOf<T>& items, uint32_t* cursor) {
  return *cursor < items.count() ? items.at((*cursor)++) : nullptr;
}

}  // namespace

ZuStatus XmlText::assign(std::string_view utf8) {
  if (utf8.size() >= INT32_MAX) return failOutOfMemory();
  const auto size = static_cast<int32_t>(utf8.size());
  // UTF-16 never needs more units than UTF-8 has bytes, so size + 1 leaves room for the
  // terminator: 9 bytes fit the object's 10 units, and 10 go to the heap.
  if (size >= kShortCapacity) {
    long_ = ramAllocArray<char16_t>(size + 1);
    if (!long_) return ZuStatus::Failure;
  }
  int32_t written = 0;
  const ZuConvertReturn result =
      xoUTF8ToUTF16(long_ ? long_.get() : short_, size + 1, utf8.data(), size, &written, false);
  length_ = static_cast<uint32_t>(written);
  return successIf(result == ZuConvertReturn::Ok);
}

ZuXMLNode::ZuXMLNode() {
  attributes_.setGrowStep(ZuArray::kDoubling);
  children_.setGrowStep(ZuArray::kDoubling);
}

// Takes the tree down leaf by leaf, so that its depth costs no stack.
ZuXMLNode::~ZuXMLNode() {
  // The loop ends once this element has no children, so a node found empty inside it is a
  // descendant, and its parent may be followed.
  for (ZuXMLNode* node = this; !children_.empty();) {
    if (node->children_.empty()) {
      node = const_cast<ZuXMLNode*>(node->parent_);
      node->children_.deleteAtIndex(node->children_.count() - 1);
    } else {
      node = node->children_.last();
    }
  }
}

const ZuXMLNode* ZuXMLNode::getFirstChildNode(uint32_t* cursor) const {
  *cursor = 0;
  return getNextChildNode(cursor);
}

const ZuXMLNode* ZuXMLNode::getNextChildNode(uint32_t* cursor) const {
  return nextOf(children_, cursor);
}

const ZuXMLAttribute* ZuXMLNode::getFirstAttribute(uint32_t* cursor) const {
  *cursor = 0;
  return getNextAttribute(cursor);
}

const ZuXMLAttribute* ZuXMLNode::getNextAttribute(uint32_t* cursor) const {
  return nextOf(attributes_, cursor);
}

}  // namespace zu
