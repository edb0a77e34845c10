#pragma once

// Loads a configuration file that is written in a subset of XML, in UTF-8:
//
// - A declaration may come first. An encoding that it gives in double quotes must be UTF-8.
// - An element holds either text or elements, and has an end tag: <a/> is refused.
// - Names are words of letters, digits and _, with an optional prefix. Values are in double quotes.
// - Comments may stand before a start tag, and nowhere else.
// - A text loses the white space around it, and then the double quotes around it. References such
//   as &amp; stay as they are written.
// - Texts and comments are read as the scanner's tokens. So a quote runs to its partner, past any
//   tag, and a text that starts with = or ends in = or ! needs quotes or a blank beside the tag.
//
// End tags may be missing at the end of the file: one that stops after a complete element loads as
// far as it goes, without an error. Nothing after the root's end tag is read.

#include <cstdint>
#include <memory>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/text/scanner.h"
#include "parser/xml/node.h"

namespace zu {

class ZU_API ZuXML {
 public:
  // Elements that are nested deeper are a syntax error.
  static constexpr uint32_t kMaxDepth = 1024;

  // Replaces the tree; a failure leaves the earlier one in place. A syntax error is posted for the
  // place where it is, and then for each enclosing element.
  ZuStatus init(const char16_t* path);
  ZuStatus init(const char* path, CodePage codePage);

  // Null until a file has been loaded.
  const ZuXMLNode* root() const { return root_.get(); }

  // Reads one element with all that is inside it. The caller owns the result, which is null on
  // failure, and is not added to the parent.
  [[nodiscard]] static ZuXMLNode* parseNode(ZuScanner* scanner, const ZuXMLNode* parent);

 private:
  std::unique_ptr<ZuXMLNode> root_;
};

}  // namespace zu
