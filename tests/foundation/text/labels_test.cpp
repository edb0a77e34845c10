/*
 * Checks how dialog labels get their accelerator marker and argument, and which setting texts
 * count as true. The fixture's set of used letters lasts for one test, so each label made there
 * depends on those before it.
 */
#include "foundation/text/labels.h"

#include <gtest/gtest.h>

#include <string>

#include "support/error_capture.h"

namespace zu {
namespace {

class Labels : public testing::Test {
 protected:
  std::string make(const std::string& text, const char* argument = nullptr) {
    // The two extra bytes are for the marker and the terminator.
    char label[kLongestLabel + 2] = {};
    text.copy(label, kLongestLabel);
    makeDialogText(used, label, argument);
    return label;
  }

  uint8_t used[kAcceleratorSetSize] = {};
};

TEST_F(Labels, EachGetsTheFirstLetterThatIsStillFree) {
  const test::ErrorCapture catalogue;
  EXPECT_EQ(make("Clo&se"), "Clo&se");
  // 's' is 115, so its bit is number 3 of byte 14.
  EXPECT_EQ(used['s' / 8], 1 << 's' % 8);
  EXPECT_EQ(make("Save"), "S&ave");
  EXPECT_EQ(make("As is"), "As &is");
  // With every letter taken, the first one is shared.
  EXPECT_EQ(make("Ss"), "&Ss");
}

TEST_F(Labels, ArgumentIsFilledInWithoutFormattingAndWithinBounds) {
  const test::ErrorCapture catalogue;
  // An argument that looks like a placeholder is inserted as it is.
  EXPECT_EQ(make("a %n %% %s %s", "%s"), "&a %n % %s %s");
  // The text is cut before the '!', and the marker is added on top of the full length.
  EXPECT_EQ(make("%s!", std::string(300, 'x').c_str()), "&" + std::string(kLongestLabel, 'x'));
}

TEST_F(Labels, WithoutACatalogueThereIsNoMarker) {
  EXPECT_EQ(findMenuAccelerator("Page 21"), nullptr);
  EXPECT_EQ(make("Save"), "Save");
}

TEST(TrueSetting, BeginsWithOneTOrOn) {
  for (const char* text : {"true", "T", "On", "oN", "1"}) EXPECT_TRUE(isTrueStr(text)) << text;
  // A single "o" is not enough.
  for (const char* text : {"yes", "off", "o", "0", ""}) EXPECT_FALSE(isTrueStr(text)) << text;
}

}  // namespace
}  // namespace zu
