/*
 * Builds the tree from the scanner's tokens, with one loop in place of recursion. The reading
 * steps share the token at hand, and each starts at the one that the step before it left, so their
 * order matters. Open elements wait on a stack with their names, against which the end tags are
 * checked. When a step fails, its token is still at hand, and the errors are posted from there
 * outwards.
 */
#include "parser/xml/reader.h"

#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "foundation/core/posting.h"
#include "foundation/text/ascii.h"
#include "parser/xml/document.h"

namespace zu {
namespace {

constexpr TokenType kTagStart = operatorType("<");
constexpr TokenType kTagEnd = operatorType(">");
constexpr TokenType kEndTagMark = operatorType("/");
constexpr TokenType kDeclarationMark = operatorType("?");
constexpr TokenType kCommentMark = operatorType("!");
constexpr TokenType kDashes = operatorType("--");
constexpr TokenType kColon = operatorType(":");
constexpr TokenType kEquals = operatorType("=");

std::string_view withoutDoubleQuotes(std::string_view text) {
  const bool quoted = text.size() >= 2 && text.starts_with('"') && text.ends_with('"');
  return quoted ? text.substr(1, text.size() - 2) : text;
}

// The start of a text that need not be well-formed, for a message.
class Excerpt {
 public:
  explicit Excerpt(std::string_view text) {
    auto length = static_cast<int32_t>(std::min(text.size(), kMostBytes));
    U8_TRUNCATE_IF_INCOMPLETE(text.data(), 0, length);
    UErrorCode code = U_ZERO_ERROR;
    // Each byte gives at most one unit, so 16 bytes fill at most 16 units, and the zeroed array
    // supplies the terminator. Ill-formed bytes become U+FFFD.
    u_strFromUTF8WithSub(units_, kMostBytes, nullptr, text.data(), length, u'\uFFFD', nullptr,
                         &code);
  }

  const char16_t* text() const { return units_; }

 private:
  static constexpr size_t kMostBytes = 16;

  char16_t units_[kMostBytes + 1] = {};
};

}  // namespace

ZuStatus XmlReader::QualifiedName::copyTo(XmlText* prefixText, XmlText* localText) const {
  if (!prefix.empty()) ZU_TRY(prefixText->assign(prefix));
  return localText->assign(local);
}

TokenType XmlReader::advance() {
  scanner_.getToken(token_);
  return token_.type();
}

bool XmlReader::atDoubleQuoted() const {
  return at(TokenType::Quoted) && token_.view().starts_with('"');
}

ZuStatus XmlReader::failAt(uint32_t offset) const {
  return fail(Message::SyntaxErrorIn, SqlState::GeneralError, offset,
              Excerpt(scanner_.text().view().substr(offset)).text());
}

ZuStatus XmlReader::skipDeclaration() {
  if (advance() != kTagStart) return failAt(token_.offset());
  const uint32_t start = token_.offset();
  if (advance() != kDeclarationMark) {
    // There is no declaration, so the scanner goes back to the < for readElement() to find.
    scanner_.setScanPosition(start);
    return ZuStatus::Success;
  }
  while (!at(kTagEnd) && !at(TokenType::End)) {
    const bool namesEncoding = equalsIgnoringAsciiCase(token_, "encoding");
    if (advance() != kEquals || !namesEncoding) continue;
    advance();
    const std::string_view encoding = withoutDoubleQuotes(token_);
    if (atDoubleQuoted() && !equalsIgnoringAsciiCase(encoding, "utf-8")) {
      return fail(Message::UnsupportedXmlEncoding, SqlState::GeneralError,
                  Excerpt(encoding).text());
    }
  }
  return ZuStatus::Success;
}

std::unique_ptr<ZuXMLNode> XmlReader::readElement(const ZuXMLNode* parent) {
  auto top = std::make_unique<ZuXMLNode>();
  if (!top) return nullptr;
  top->parent_ = parent;
  if (succeeded(readTree(top.get()))) return top;

  static_cast<void>(failAt(token_.offset()));
  for (; !enclosing_.empty(); enclosing_.pop()) {
    static_cast<void>(failAt(enclosing_.back().childOffset));
  }
  return nullptr;
}

// Each round starts at a tag inside the current element.
ZuStatus XmlReader::readTree(ZuXMLNode* top) {
  ZU_TRY(open(top));
  while (at(kTagStart)) {
    const uint32_t tagOffset = token_.offset();
    if (advance() != kEndTagMark) {
      // The tag is read again from its <, because findStartTag() takes the offset there. The
      // current token stays the first one inside the tag, which openChild() needs.
      scanner_.setScanPosition(tagOffset);
      ZU_TRY(openChild());
      continue;
    }
    ZU_TRY(readEndTag());
    if (enclosing_.empty()) return ZuStatus::Success;
    current_ = enclosing_.back();
    enclosing_.pop();
    advance();
  }
  // A text that follows a child ends the loop too, and fails here.
  return successIf(at(TokenType::End));
}

ZuStatus XmlReader::openChild() {
  ZuXMLNode* parent = current_.node;
  if (parent->text().data()) return ZuStatus::Failure;
  // The current element's depth is the number of those around it plus one. With 1023 around it, a
  // child would be at depth 1025 and is refused.
  if (enclosing_.size() + 1 == ZuXML::kMaxDepth) return ZuStatus::Failure;
  // The child joins the tree before it is read, so a failure frees it along with the rest.
  ZU_TRY(parent->children_.add(std::make_unique<ZuXMLNode>()));
  ZuXMLNode* child = parent->children_.last();
  child->parent_ = parent;
  // This is set before the push, since open() then reuses current_ for the child.
  current_.childOffset = token_.offset();
  ZU_TRY(enclosing_.push(current_));
  return open(child);
}

// Makes the node the current element, and reads up to the first tag inside it.
ZuStatus XmlReader::open(ZuXMLNode* node) {
  current_.node = node;
  ZU_TRY(findStartTag());
  ZU_TRY(readName(&current_.name));
  ZU_TRY(current_.name.copyTo(&node->prefix_, &node->name_));
  while (at(TokenType::Word)) ZU_TRY(readAttribute());
  if (!at(kTagEnd)) return ZuStatus::Failure;
  // A < right after the > means that there is no text, so an empty element keeps a null one.
  return advance() == kTagStart ? ZuStatus::Success : readText();
}

ZuStatus XmlReader::findStartTag() {
  while (advance() == kTagStart) {
    current_.node->offset_ = token_.offset();
    if (advance() != kCommentMark) return ZuStatus::Success;
    ZU_TRY(skipComment());
  }
  return ZuStatus::Failure;
}

ZuStatus XmlReader::skipComment() {
  if (advance() != kDashes) return ZuStatus::Failure;
  // The flag tells whether the token before the current one was --, so the comment ends at a >
  // that comes next. The opening dashes do not count.
  for (bool afterDashes = false; advance() != TokenType::End; afterDashes = at(kDashes)) {
    if (afterDashes && at(kTagEnd)) return ZuStatus::Success;
  }
  return ZuStatus::Failure;
}

// From the current token to the one after the name.
ZuStatus XmlReader::readName(QualifiedName* name) {
  if (!at(TokenType::Word)) return ZuStatus::Failure;
  *name = {.local = token_};
  if (advance() != kColon) return ZuStatus::Success;
  if (advance() != TokenType::Word) return ZuStatus::Failure;
  *name = {.prefix = name->local, .local = token_};
  advance();
  return ZuStatus::Success;
}

ZuStatus XmlReader::readAttribute() {
  auto attribute = std::make_unique<ZuXMLAttribute>();
  if (!attribute) return ZuStatus::Failure;
  attribute->offset_ = token_.offset();
  QualifiedName name;
  ZU_TRY(readName(&name));
  if (!at(kEquals)) return ZuStatus::Failure;
  advance();
  if (!atDoubleQuoted()) return ZuStatus::Failure;
  ZU_TRY(name.copyTo(&attribute->prefix_, &attribute->name_));
  ZU_TRY(attribute->value_.assign(withoutDoubleQuotes(token_)));
  advance();
  return current_.node->attributes_.add(std::move(attribute));
}

ZuStatus XmlReader::readText() {
  const char* start = token_.data();
  const char* end = start;
  // The text spans from the first token to the end of the last one before the <, so white space
  // between words is kept and that around them is lost.
  for (; !at(kTagStart); advance()) {
    if (at(TokenType::End)) return ZuStatus::Failure;
    end = token_.data() + token_.length();
  }
  return current_.node->text_.assign(withoutDoubleQuotes({start, end}));
}

ZuStatus XmlReader::readEndTag() {
  advance();
  QualifiedName name;
  ZU_TRY(readName(&name));
  // Prefix and name must both match. The > stays current, and readTree() moves past it only if an
  // enclosing element is still open.
  return successIf(name == current_.name && at(kTagEnd));
}

}  // namespace zu
