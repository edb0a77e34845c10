/*
 * Builds single errors and checks what a reader gets from them: text, SQL state, native error and
 * rank. A posting function returns the error, parameters streamed into it fill the placeholders,
 * and later calls may append further sentences. Text that comes as bytes is converted from its
 * code page on the way in. The last test repeats posting and reading under failing allocations,
 * where a text must be complete or its list marked.
 */
#include "foundation/errors/error.h"

#include <gmock/gmock.h>

#include <deque>

#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

using testing::ElementsAre;

constexpr Message kDriverMessage{6001};

TEST(Error, IsPostedWithItsSentenceParametersAndSqlState) {
  test::ErrorCapture errors;
  EXPECT_FAILS(fail(Message::NotANumber, SqlState::InvalidCharacterValue, "zwölf"));
  EXPECT_EQ(errors.lastText(), "\"zwölf\" is not a decimal number.");
  EXPECT_STREQ(ZuErrorKeeper::getLastError()->getInterfaceCode(), "22018");

  appendTextToLastError(Message::SystemError) << 5;
  EXPECT_THAT(errors.lastText(), testing::EndsWith("number.System error 5."));

  addDatabaseError(kDriverMessage, -204, "%s1 %s2", ErrorType::Error, zuCPType::Utf8) << u"€";
  EXPECT_EQ(ZuErrorKeeper::getLastNativeError(), -204);
  EXPECT_EQ(errors.lastSqlState(), "HY000");
  // The first text left %s2 open, and the parameter streamed after the append fills it. That is
  // why "kept: " stands before the appended sentence and not behind it.
  appendTextToErrorAtPos(Message::OutOfMemory, 1) << "kept: ";
  EXPECT_EQ(errors.lastText(), "€ kept: Out Of Memory");
  // Two errors were posted, so position 2 is past the end and yields the dummy, which takes
  // parameters without effect.
  EXPECT_TRUE(appendTextToErrorAtPos(Message::OutOfMemory, 2).isDummy());
}

TEST(Error, TextIsConvertedFromItsCodePage) {
  test::ErrorCapture errors;
  ZuError latin(kDriverMessage, "caf\xE9", CodePage::Latin1, ErrorType::Error,
                SqlState::LinkFailure, 0);
  EXPECT_STREQ(latin.getErrorText(), "café");
  EXPECT_EQ(std::u16string(latin.effectiveSqlState().data()), u"08S01");

  // A code page that cannot be converted costs the error its text and posts a message of its own.
  // The two errors built here are local and not in the list, so that message stands alone.
  ZuError unknown(kDriverMessage, "text", CodePage{9999}, ErrorType::Error, SqlState::None, 0);
  EXPECT_STREQ(unknown.getErrorText(), "");
  EXPECT_THAT(errors.numbers(), ElementsAre(Message::CodePageNotAvailable));
}

TEST(Error, ParameterThatIsNotUtf8IsReadAsTheLocalesAndPostsNothing) {
  test::ErrorCapture errors;
  // The byte 0xFF cannot occur in UTF-8, so the text is read in the locale's encoding, whose
  // result for it varies; hence the loose pattern. A null pointer counts as an empty parameter and
  // still uses up its number.
  addError(kDriverMessage, u"%s1|%s2|%s3") << "a\xFFz" << static_cast<const char*>(nullptr) << "c";
  EXPECT_THAT(errors.lastText(), testing::MatchesRegex("a.+z[|][|]c"));
  EXPECT_THAT(errors.numbers(), ElementsAre(kDriverMessage));
}

TEST(Error, Utf16ThatComesAsBytesIsReadNoFurtherThanThey) {
  test::ErrorCapture errors;
  const auto* bytes = reinterpret_cast<const char*>(u"ab:%s1");
  // Four bytes are two UTF-16 units, so the parameter is "ab" although more text follows in
  // memory. The message itself comes without a length and is read up to its 16-bit zero.
  addDatabaseError(kDriverMessage, 0, bytes, ErrorType::Error, zuCPType::Utf16)
      << ZuSubString(bytes, 2 * sizeof(char16_t), zuCPType::Utf16);
  EXPECT_EQ(errors.lastText(), "ab:ab");
}

// The catalogue gives a sentence for Message::NotANumber, and nothing for 9101, whose text is then
// its number. The states that have a name know their text without it.
TEST(Error, StateThatIsNotFiveCharactersReadsAsAGeneralError) {
  // A text given with the state wins over the catalogue, but only if it has five characters:
  // "42S02" is taken, "S1" becomes HY000. Without a text, 9101 reads as its four digits and fails
  // the same test.
  const struct {
    SqlState id;
    std::u16string_view text;
    const char16_t* withCatalogue;
    const char16_t* withoutCatalogue;
  } cases[] = {
      {SqlState::UnableToConnect, u"", u"08001", u"08001"},
      {SqlState{9101}, u"", u"HY000", u"HY000"},
      {SqlState{toNumber(Message::NotANumber)}, u"", u"HY000", u"HY000"},
      {SqlState{9101}, u"42S02", u"42S02", u"42S02"},
      {SqlState{9101}, u"S1", u"HY000", u"HY000"},
  };
  for (const auto catalogue : {test::Catalogue::Open, test::Catalogue::Closed}) {
    const test::ErrorCapture errors(catalogue);
    for (const auto& one : cases) {
      ZuError error(kDriverMessage, u"", ErrorType::Error, SqlState::None, 0);
      error.setSqlState(one.id, one.text);
      EXPECT_EQ(std::u16string(error.effectiveSqlState().data()),
                catalogue == test::Catalogue::Open ? one.withCatalogue : one.withoutCatalogue)
          << toNumber(one.id);
    }
  }
}

TEST(Error, StaticOnesCannotBeChanged) {
  // Both objects are shared by whoever is handed them, so a change would show up in unrelated
  // errors. Writers get success and a usable reference all the same, and need no special case.
  for (ZuError* error : {&MemoryError, &DummyError}) {
    const std::string text = error->getErrorText();
    EXPECT_OK(error->appendText("more"));
    EXPECT_OK(error->appendText(u"more"));
    (*error << "text" << 1).setSqlState(SqlState::LinkFailure).setWarning();
    error->setRowKey(1);

    EXPECT_EQ(error->getErrorText(), text);
    EXPECT_STREQ(error->getInterfaceCode(), "");
    EXPECT_FALSE(error->isWarning());
    EXPECT_EQ(error->rowKey(), -1);
  }
}

TEST(Error, EveryPairComparesAsItsPlacesInOneOrder) {
  // Row keys mostly fall as the places rise, so the state has to decide first. The row key decides
  // among states of equal rank, as for 08S01 with rows 8 and 9, or for 01000, 02000 and 01004 with
  // rows 0, 1 and 2.
  const std::pair<std::u16string_view, int32_t> inOrder[] = {
      {u"08S01", 8}, {u"08S01", 9},  {u"01S01", 7}, {u"03000", 6}, {u"08001", 5},
      {u"22018", 4}, {u"HYT00", 2},  {u"", 3},      {u"HZ000", 1}, {u"IM002", 0},
      {u"IM001", 1}, {u"S1000", -1}, {u"01000", 0}, {u"02000", 1}, {u"01004", 2}};
  // A deque builds its elements in place and does not move them when it grows, so the errors need
  // not be movable.
  std::deque<ZuError> errors;
  for (const auto& [state, row] : inOrder) {
    errors.emplace_back(kDriverMessage, u"", ErrorType::Error, SqlState::None, 0);
    errors.back().setSqlState(SqlState::None, state).setRowKey(row);
  }
  for (size_t a = 0; a < errors.size(); ++a) {
    // Going through both orders and the diagonal also shows that swapping the two sides flips the
    // sign and that an error equals itself.
    for (size_t b = 0; b < errors.size(); ++b) {
      EXPECT_EQ(errors[a].compare(&errors[b]), threeWay(a, b)) << a << " against " << b;
    }
  }
}

TEST(Error, IsCompleteOrTheListIsMarkedWhereverMemoryRunsOut) {
  // A hundred characters are meant to be too long for storage inside the object, so that the
  // parameter has to allocate.
  const std::string name(100, 'n');
  const auto postAndRead = [&](bool allowMany) {
    ScopedErrorList errors(allowMany);
    // The sentence has one placeholder, so the 2 finds no place and must leave no trace in the
    // text expected below.
    addError(Message::NotANumber) << name << 2;
    appendTextToLastError(Message::SystemError) << 3;

    ZuString text;
    const ZuStatus status = errors.list().concatErrors(text, ';');
    // The mark is looked at first: with it the text may be incomplete, without it nothing may be
    // missing.
    if (errors.list().outOfMemory()) return false;
    EXPECT_OK(status);
    EXPECT_EQ(text.view(), '"' + name + "\" is not a decimal number.System error 3.");
    return true;
  };
  for (const bool allowMany : {true, false}) {
    // The scoped list is gone when postAndRead returns, so a marked run is reported anew as a
    // failure that the helper can see.
    test::forEachFailingAllocation(
        [&] { return postAndRead(allowMany) ? ZuStatus::Success : failOutOfMemory(); });
  }
}

}  // namespace
}  // namespace zu
