/*
 * Loads a file in one piece and turns it into a tree. The bytes are read into a local string, an
 * order mark is cut off, and one scanner serves two readers in turn: the first passes the
 * declaration, and the second builds the tree from where the scanner then stands.
 */
#include "parser/xml/document.h"

#include <cerrno>
#include <string_view>

#include "foundation/core/posting.h"
#include "foundation/os/file.h"
#include "foundation/os/file_system.h"
#include "foundation/os/system_error.h"
#include "foundation/text/string.h"
#include "parser/xml/reader.h"

namespace zu {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

ZuStatus readFile(const char16_t* path, ZuString* content) {
  int descriptor = kNoFile;
  ZU_TRY(bosFileOpen(path, OpenFlag::ReadOnly, &descriptor));
  FileDescriptor file(descriptor);
  int64_t size = 0;
  if (failed(bosFileSize(path, &size))) return failWithSystemError(errno);
  ZU_TRY(content->makeRoom(static_cast<uint64_t>(size)));
  size_t count = 0;
  do {
    const uint32_t length = content->length();
    // A read may give less than was asked for, so it is repeated behind what has arrived. A file
    // of 10 bytes may come as 6 and 4; the third read asks for 0 and ends the loop.
    ZU_TRY(bosFileRead(file.get(), kCurrentPosition, content->data() + length,
                       static_cast<size_t>(size - length), &count));
    content->setLength(length + static_cast<uint32_t>(count));
  } while (count > 0);
  return file.close();
}

}  // namespace

ZuStatus ZuXML::init(const char16_t* path) {
  ZuString content;
  ZU_TRY(readFile(path, &content));
  std::string_view text = content;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  ZuScanner scanner(ZuSubString(text, zuCPType::Utf8));
  ZU_TRY(XmlReader(scanner).skipDeclaration());
  ZuXMLNode* root = parseNode(&scanner, nullptr);
  if (root) root_.reset(root);
  return successIf(root != nullptr);
}

ZuStatus ZuXML::init(const char* path, CodePage codePage) {
  const ZuSubString given(path);
  ZuStringW converted;
  ZU_TRY(converted.initialize(given.data(), given.length(), codePage));
  return init(converted.terminated());
}

ZuXMLNode* ZuXML::parseNode(ZuScanner* scanner, const ZuXMLNode* parent) {
  return XmlReader(*scanner).readElement(parent).release();
}

}  // namespace zu
