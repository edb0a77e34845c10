/*
 * Exercises the list that collects errors and the per-thread stack of lists that decides where a
 * new error goes. Posting functions write to the list on top of the calling thread's stack, while
 * the tests read the same list directly or through ZuErrorKeeper. Running out of memory is kept as
 * a mark beside the posted errors, because it has to be recorded without allocating. Much of what
 * is checked here is how that mark counts, sorts, copies and disappears along with ordinary
 * errors.
 */
#include "foundation/errors/error_list.h"

#include <gmock/gmock.h>

#include <thread>

#include "foundation/errors/error_keeper.h"
#include "support/error_capture.h"

namespace zu {
namespace {

using testing::ElementsAre;

constexpr Message kFirst{6001};
constexpr Message kSecond{6002};
constexpr Message kThird{6003};

// Only the second error has a SQL state and a native error; the tests for sorting and copying
// recognise it by them.
void postThree() {
  addError(kFirst, u"one");
  addError(kSecond, "two").setSqlState(SqlState::LinkFailure).setNativeError(22);
  addError(kThird, u"three");
}

std::string textsOf(ZuErrorList& list) {
  ZuString texts;
  EXPECT_OK(list.concatErrors(texts, ';'));
  return std::string(texts.view());
}

TEST(ErrorList, KeepsThePostingOrderUntilItIsRearranged) {
  test::ErrorCapture errors;
  ZuErrorList& list = errors.list();
  postThree();
  list.appendTextStartingAtPos("!", 1);
  EXPECT_EQ(textsOf(list), "one;two!;three!");

  list.moveLastErrorToPos(0);
  // The first move gives three, one, two. Position 3 equals the count and so means the end, which
  // leaves that order as it is.
  list.moveLastErrorToPos(3);
  EXPECT_EQ(list.getFirstNode()->number(), kThird);
  EXPECT_EQ(list.getNextNode()->number(), kFirst);
  EXPECT_EQ(list.getNextNode()->number(), kSecond);
  EXPECT_EQ(list.getNextNode(), nullptr);

  // Sorting puts the second error first, because its link failure state ranks ahead of errors
  // without a state.
  ASSERT_OK(list.realResort());
  const ErrorPtr removed = list.removeFirstError();
  EXPECT_EQ(removed->number(), kSecond);
  EXPECT_EQ(removed->owningList(), nullptr);
  // The walk had reached its end; after the sort and the removal it begins again at the new head.
  EXPECT_EQ(list.getNextNode(), list.at(0));
  EXPECT_EQ(list.removeAtIndex(2), nullptr);
}

TEST(ErrorList, CountsFollowErrorsThatBecomeWarnings) {
  test::ErrorCapture errors;
  ZuErrorList& list = errors.list();
  postThree();
  // The change starts one place after the position. UINT32_MAX + 1 would wrap to 0 and turn the
  // whole list into warnings, so nothing may change here.
  list.setWarningAfterPos(UINT32_MAX);
  EXPECT_EQ(list.getErrorsMix(), ErrorsMix::ErrorsOnly);

  list.setWarningAfterPos(0);
  EXPECT_EQ(list.errorCount(), 1U);
  EXPECT_EQ(list.getErrorsMix(), ErrorsMix::ErrorsAndWarnings);

  ramAddMemoryError();
  list.changeErrorsToWarnings();
  EXPECT_THAT(errors.numbers(), ElementsAre(kFirst, kSecond, kThird, Message{2}));
  EXPECT_EQ(errors.lastText(), "Out Of Memory");
  EXPECT_EQ(list.getErrorsMix(), ErrorsMix::WarningsOnly);

  // Four entries count at this point, the mark included, so turning the last one back into an
  // error leaves three warnings.
  ZuErrorKeeper::setLastErrorType(ErrorType::Error);
  EXPECT_FALSE(list.isWarningOnly());
  EXPECT_EQ(list.warningCount(), 3U);
}

TEST(ErrorList, MarkIsOneErrorThatIsReadAndRemovedFirst) {
  test::ErrorCapture errors;
  ramAddMemoryError();
  ramAddMemoryError();
  EXPECT_EQ(errors.list().errorCount(), 1U);
  // The mark is included in the error count but not in the mix, which is None as long as nothing
  // else was posted.
  EXPECT_EQ(errors.list().getErrorsMix(), ErrorsMix::None);

  addWarning(kFirst);
  EXPECT_EQ(ZuErrorKeeper::getLastErrorNumber(), Message::OutOfMemory);
  EXPECT_EQ(errors.lastSqlState(), "HY001");
  // What comes out is the static MemoryError itself and not a copy, so whoever owns the returned
  // pointer must not free it like an ordinary error.
  EXPECT_EQ(errors.list().removeFirstError().get(), &MemoryError);
  EXPECT_TRUE(errors.list().isWarningOnly());
}

TEST(ErrorList, OfOneErrorKeepsTheFirstUntilMemoryRunsOut) {
  // With false the list holds a single error. Warnings do not use up that place, so kFirst is
  // still accepted after kThird, while kSecond gets the dummy.
  ScopedErrorList errors(false);
  addWarning(kThird);
  ZuError& first = addError(kFirst, u"%s1");
  EXPECT_TRUE((addError(kSecond) << "ignored").isDummy());
  EXPECT_EQ(ZuErrorKeeper::getLastError(), &first);

  ramAddMemoryError();
  // The mark has taken the place of this error, but a caller may still hold the reference it got
  // when posting, so the object must outlive its removal from the list.
  first << "still safe";
  EXPECT_EQ(errors.list().errorCount(), 1U);
  ZuErrorKeeper::clearLastError();
  EXPECT_EQ(ZuErrorKeeper::getLastErrorNumber(), kThird);
}

TEST(ErrorList, CopyLeavesTheSourceAndMoveEmptiesIt) {
  test::ErrorCapture errors;
  postThree();
  ZuErrorKeeper::setLastErrorType(ErrorType::Warning);
  ramAddMemoryError();

  ZuErrorList target;
  target.copyErrorsFromList(errors.list());
  EXPECT_TRUE(target.outOfMemory());
  EXPECT_STREQ(target.at(1)->getInterfaceCode(), "08S01");
  EXPECT_EQ(target.at(1)->nativeError(), 22);
  // Takes the copied mark off again, so that the mark found after the move can only have come from
  // the source.
  target.clearLastError();

  target.moveErrorsFromList(errors.list());
  EXPECT_THAT(errors.numbers(), ElementsAre());
  EXPECT_EQ(textsOf(target), "one;two;three;one;two;three");
  EXPECT_TRUE(target.outOfMemory());
  // The third error was made a warning before the copy, so it arrives as one twice, once copied
  // and once moved.
  EXPECT_EQ(target.warningCount(), 2U);
  EXPECT_EQ(target.at(5)->owningList(), &target);
}

TEST(ErrorKeeper, ListsAreStackedOnEachThreadApart) {
  test::ErrorCapture outer;
  int owner = 0;
  ZuErrorList inner(&owner);
  ZuErrorKeeper::setErrorList(&inner);
  addError(kFirst);
  EXPECT_EQ(ZuErrorKeeper::getOwnerOfList(), &owner);

  // A new thread starts with no list, whatever the others have stacked. Posting there must end in
  // the dummy, and giving up a list must yield null.
  std::thread([] {
    EXPECT_TRUE((addError(kSecond) << "nowhere").isDummy());
    ramAddMemoryError();
    EXPECT_EQ(ZuErrorKeeper::getLastError(), nullptr);
    EXPECT_EQ(ZuErrorKeeper::giveUpErrorList(), nullptr);
  }).join();

  EXPECT_EQ(ZuErrorKeeper::giveUpErrorList(), &inner);
  addError(kThird);
  EXPECT_EQ(inner.errorCount(), 1U);
  EXPECT_THAT(outer.numbers(), ElementsAre(kThird));
}

}  // namespace
}  // namespace zu
