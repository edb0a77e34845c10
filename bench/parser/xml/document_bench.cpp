/*
 * Loads a generated XML text with ZuXML and compares the time with expat's for the same bytes, and
 * with that of a text a quarter as long. Siblings keeps the text twice: as a string for expat, and
 * in a memory file for ZuXML, which is given a path.
 */
#include <expat.h>
#include <sys/mman.h>

#include <string>

#include "foundation/os/file.h"
#include "parser/xml/document.h"
#include "support/comparison.h"

namespace zu::bench {
namespace {

constexpr size_t kMegabyte = 1 << 20;

// A file in memory that holds small sibling elements.
class Siblings {
 public:
  explicit Siblings(size_t size) {
    for (size_t number = 0; text_.size() < size; ++number) {
      const std::string digits = std::to_string(number);
      text_ += "  <item id=\"" + digits + "\">value " + digits + "</item>\n";
    }
    text_ += "</items>\n";
    require(bosFileWrite(file_.get(), 0, text_.data(), text_.size()));
  }

  double secondsToLoad() const {
    // This path leads to the memory file, and works only while file_ is open.
    const std::string path = "/proc/self/fd/" + std::to_string(file_.get());
    // Outside the timed function, so that taking the document down is not counted.
    ZuXML xml;
    return secondsFor([&] { require(xml.init(path.c_str(), CodePage::Latin1)); });
  }

  void passThroughExpat() const {
    const Owned<XML_ParserStruct, XML_ParserFree> parser(XML_ParserCreate(nullptr));
    require(XML_Parse(parser.get(), text_.data(), static_cast<int>(text_.size()), XML_TRUE) ==
            XML_STATUS_OK);
  }

 private:
  std::string text_ = "<items>\n";
  FileDescriptor file_{memfd_create("siblings", MFD_CLOEXEC)};
};

ZU_COMPARISON(XmlLoadOf16MB) {
  const Siblings file(16 * kMegabyte);
  compare(
      state, [&] { return file.secondsToLoad(); }, "expat", timed([&] { file.passThroughExpat(); }),
      atMost(4));
}

// Four times the size should take four times as long. The limit of 5 leaves room for noise, while
// quadratic growth would give 16.
ZU_COMPARISON(XmlLoadOf16MBIsLinear) {
  const Siblings large(16 * kMegabyte);
  const Siblings small(4 * kMegabyte);
  compare(
      state, [&] { return large.secondsToLoad(); }, "4 MB", [&] { return small.secondsToLoad(); },
      atMost(5));
}

}  // namespace
}  // namespace zu::bench
