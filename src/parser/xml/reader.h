#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/status.h"
#include "foundation/text/scanner.h"
#include "parser/xml/node.h"

namespace zu {

// Makes a tree of the tokens of a borrowed scanner, without recursion. Good for one call.
class XmlReader {
 public:
  explicit XmlReader(ZuScanner& scanner) : scanner_(scanner) {}

  // At the start of a document, which need not have a declaration.
  ZuStatus skipDeclaration();

  // Null on failure.
  std::unique_ptr<ZuXMLNode> readElement(const ZuXMLNode* parent);

 private:
  struct QualifiedName {
    std::string_view prefix;
    std::string_view local;

    bool operator==(const QualifiedName&) const = default;
    ZuStatus copyTo(XmlText* prefixText, XmlText* localText) const;
  };

  struct OpenElement {
    ZuXMLNode* node;
    QualifiedName name;
    uint32_t childOffset;  // of the first token inside the tag that began the latest child
  };

  TokenType advance();
  bool at(TokenType type) const { return token_.type() == type; }
  bool atDoubleQuoted() const;

  // These post no syntax error: they leave the token that is at fault as the current one.
  ZuStatus readTree(ZuXMLNode* top);
  ZuStatus openChild();
  ZuStatus open(ZuXMLNode* node);
  ZuStatus findStartTag();
  ZuStatus skipComment();
  ZuStatus readName(QualifiedName* name);
  ZuStatus readAttribute();
  ZuStatus readText();
  ZuStatus readEndTag();

  ZuStatus failAt(uint32_t offset) const;

  ZuScanner& scanner_;
  ZuToken token_;

  // The elements around the one that is being read, outermost first.
  Buffer<OpenElement> enclosing_;
  OpenElement current_{};
};

}  // namespace zu
