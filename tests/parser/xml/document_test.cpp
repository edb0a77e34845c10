/*
 * Checks an XML reader that accepts a restricted form of the language and builds a tree of nodes
 * and attributes. The tests write text to a file, load it and compare an outline of the tree, in
 * which prefixes, values, text and children appear in a fixed notation. A load that fails must
 * report its errors and leave the tree of the load before. One test calls the node parser directly
 * on a scanner.
 */
#include "parser/xml/document.h"

#include <gmock/gmock.h>

#include <string>

#include "support/bytes.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu {
namespace {

using testing::ElementsAre;

template <typename Named>
std::u16string qualifiedName(const Named& item) {
  // A null pointer in the prefix means that there is none, so the test is on data() and not on the
  // length.
  const std::u16string name(item.name());
  return item.prefix().data() ? std::u16string(item.prefix()) + u':' + name : name;
}

// name attribute=value[text](child)(child)
std::u16string outline(const ZuXMLNode& node) {
  std::u16string text = qualifiedName(node);
  // The iteration state lies with the caller, so one variable serves first the attributes and then
  // the children, and each recursive call has its own.
  uint32_t cursor = 0;
  for (auto* item = node.getFirstAttribute(&cursor); item; item = node.getNextAttribute(&cursor)) {
    text += u' ' + qualifiedName(*item) + u'=' + std::u16string(item->value());
  }
  // Absent text has a null pointer, whereas a quoted empty text does not: <a></a> gives a, and
  // <a>""</a> gives a[].
  if (node.text().data()) text += u'[' + std::u16string(node.text()) + u']';
  for (auto* item = node.getFirstChildNode(&cursor); item; item = node.getNextChildNode(&cursor)) {
    EXPECT_EQ(item->parent(), &node);
    text += u'(' + outline(*item) + u')';
  }
  return text;
}

// Just the innermost element is closed, which the reader accepts: the input may end while outer
// elements are still open. For a depth of 2 this gives <a><a></a>.
std::string nested(uint32_t depth) { return test::repeated("<a>", depth) + "</a>"; }

class Xml : public testing::Test {
 protected:
  ZuStatus load(std::string_view text) {
    return xml_.init(directory_.write("a.xml", text).c_str(), CodePage::Utf8);
  }

  test::ErrorCapture errors_;
  test::TempDirectory directory_;
  ZuXML xml_;
};

TEST_F(Xml, BuildsTheTreeOfWhatItAccepts) {
  // Whatever follows the root is ignored. Blanks around text are dropped unless quotes protect
  // them, and entities are left as written. An apostrophe in text opens a literal that runs to the
  // next one, so the tags between the two become text.
  const std::pair<const char*, const char16_t*> cases[] = {
      {"<a></a> ignored <", u"a"},
      {"<?xml version=\"1.0\" Encoding = \"UTF-8\"?><a></a>", u"a"},
      {"<?xml encoding='latin1'?><a></a>", u"a"},
      {R"(<p:a x="1" q:y = "" z="<é>"><b>t</b><c></c></p:a>)", u"p:a x=1 q:y= z=<é>(b[t])(c)"},
      {"<a> x  y\n</a>", u"a[x  y]"},
      {"<a>\" x \"</a>", u"a[ x ]"},
      {"<a>\"\"</a>", u"a[]"},
      {"<a>&amp; €𝄞</a>", u"a[&amp; €𝄞]"},
      {"<a>it's</a><a>it's</a>", u"a[it's</a><a>it's]"},
      {"<!-- a > b -- c --><a><b></b><!----><!-- <x> --><c></c></a>", u"a(b)(c)"},
      {"<a><b><c>t</c>", u"a(b(c[t]))"},
  };
  for (const auto& [text, expected] : cases) {
    ASSERT_OK(load(text)) << text;
    EXPECT_EQ(outline(*xml_.root()), expected) << text;
  }
  EXPECT_THAT(errors_.numbers(), ElementsAre());
}

TEST_F(Xml, OffsetsCountFromAfterTheByteOrderMark) {
  // Without the mark's 3 bytes, the attribute starts at 3, counted from its prefix. The start tag
  // takes 11 characters, the comment 10 and the blank 1, which puts <b> at 22.
  ASSERT_OK(load("\xEF\xBB\xBF<a p:x=\"1\"><!-- c --> <b></b></a>"));
  uint32_t cursor = 0;
  EXPECT_EQ(xml_.root()->offset(), 0u);
  EXPECT_EQ(xml_.root()->getFirstAttribute(&cursor)->offset(), 3u);
  EXPECT_EQ(xml_.root()->getFirstChildNode(&cursor)->offset(), 22u);
}

TEST_F(Xml, EachOpenElementReportsAFailureAndTheEarlierTreeStays) {
  ASSERT_OK(load("<old></old>"));
  // The number is the count of errors: the element that fails reports one, and so does each
  // element around it, which makes 3 for a wrong end tag at the third level. Input that fails
  // before any element gives one. The table also fixes what is not accepted, such as <b/>, text
  // next to child elements, and a comment before an end tag.
  const std::pair<const char*, size_t> cases[] = {
      {"", 1},
      {"a", 1},
      {"<?xml", 1},
      {"<!-- open", 1},
      {"<!DOCTYPE a><a></a>", 1},
      {"<a>", 1},
      {"<a>text", 1},
      {"<a x='1'></a>", 1},
      {"<a x></a>", 1},
      {"<a-b></a-b>", 1},
      {"<p:a></a>", 1},
      {"<A></a>", 1},
      {"<a></a", 1},
      {"<a>t<b></b></a>", 1},
      {"<a><b></b>t</a>", 1},
      {"<a>\xFF</a>", 1},
      {"<a x=\"\xC3\"></a>", 1},
      {"<a><b/></a>", 2},
      {"<a><b></b><!-- c --></a>", 2},
      {"<a><b><c></d></b></a>", 3},
  };
  for (const auto& [text, count] : cases) {
    EXPECT_FAILS(load(text)) << text;
    EXPECT_EQ(errors_.take(), std::vector(count, Message::SyntaxErrorIn)) << text;
  }
  EXPECT_FAILS(xml_.init(u"/nonexistent/a.xml"));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileNotFound));
  // The failed loads, the missing file included, have not replaced the first tree.
  EXPECT_EQ(outline(*xml_.root()), u"old");
}

TEST_F(Xml, ErrorsQuoteWholeCharactersOfTheSource) {
  // The quoted source must not end within a character. In UTF-8 the first quote has 12 + 2 + 2 =
  // 16 bytes; the second stops at 15, since its two-byte é would make 17.
  EXPECT_FAILS(load("<a x=123456789012é34é></a>"));
  EXPECT_EQ(errors_.lastText(), "Syntax error at offset 5 of 123456789012é34.");
  EXPECT_FAILS(load("<a x=123456789012345é></a>"));
  EXPECT_EQ(errors_.lastText(), "Syntax error at offset 5 of 123456789012345.");
  errors_.take();

  EXPECT_FAILS(load("<?xml encoding=\"latin1\"?><a></a>"));
  EXPECT_THAT(errors_.lastText(), testing::HasSubstr("\"latin1\""));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::UnsupportedXmlEncoding));
}

TEST_F(Xml, NestingHasALimit) {
  EXPECT_OK(load(nested(ZuXML::kMaxDepth)));
  EXPECT_FAILS(load(nested(ZuXML::kMaxDepth + 1)));
  // The elements within the limit report one error each; the one that goes too deep adds none of
  // its own.
  EXPECT_EQ(errors_.take(), std::vector(ZuXML::kMaxDepth, Message::SyntaxErrorIn));
}

TEST_F(Xml, ParseNodeReadsOneElementAtATime) {
  ASSERT_OK(load("<root></root>"));
  // The scanner keeps its place between calls, so the second pass goes on after </a>, skips the
  // blank and reads <c>.
  ZuScanner scanner("<a><b>1</b></a> <c>2</c>", zuCPType::Utf8);
  for (const char16_t* expected : {u"a(b[1])", u"c[2]"}) {
    // The node names the root as its parent, but the caller owns it and releases it here.
    const std::unique_ptr<ZuXMLNode> node(ZuXML::parseNode(&scanner, xml_.root()));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->parent(), xml_.root());
    EXPECT_EQ(outline(*node), expected);
  }
}

TEST_F(Xml, SurvivesEveryFailedAllocation) {
  const std::string path =
      directory_.write("a.xml", R"(<p:a q:x="1"><b>a long text</b><c></c></p:a>)");
  test::forEachFailingAllocation([&] {
    // A new object in each round, so a half-built tree is also destroyed under the failure.
    ZuXML xml;
    ZU_TRY(xml.init(path.c_str(), CodePage::Utf8));
    EXPECT_EQ(outline(*xml.root()), u"p:a q:x=1(b[a long text])(c)");
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
