// Loading gives a tree in document order, or an error.

#include "foundation/errors/error_keeper.h"
#include "parser/xml/document.h"
#include "support.h"

namespace zu::fuzz {
namespace {

// Walks depth first and carries one offset through the whole tree, so a node must start after its
// parent and after the last descendant of its previous sibling.
void checkOrder(const ZuXMLNode& node, int64_t* lastOffset) {
  require(!node.name().empty() && node.offset() > *lastOffset);
  *lastOffset = node.offset();
  uint32_t cursor = 0;
  while (const ZuXMLNode* child = node.getNextChildNode(&cursor)) {
    // A node with children may hold no text of its own.
    require(child->parent() == &node && !node.text().data());
    checkOrder(*child, lastOffset);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScopedErrorList errors;
  ZuXML xml;
  const bool loaded = succeeded(xml.init(MemoryFile(data, size).path(), CodePage::Latin1));
  require(loaded == (xml.root() != nullptr) && loaded == (errors.list().errorCount() == 0));
  // Lets a root at offset 0 pass the strict comparison.
  int64_t lastOffset = -1;
  if (loaded) checkOrder(*xml.root(), &lastOffset);
  return 0;
}

}  // namespace zu::fuzz
