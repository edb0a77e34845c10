/*
 * Checks how GSS-API status codes become posted errors, and how the security services refuse to
 * work without a usable name or library. The status test passes its codes straight to
 * mapGSSReturn. The others need no Kerberos server, since their calls fail before any token is
 * made.
 */
#include "security/kerberos/gss_services.h"

#include <gmock/gmock.h>

#include <memory>

#include "support/error_capture.h"

namespace zu {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Services = std::unique_ptr<ZuSecurityServices>;

// The sum is negative and becomes unsigned through the cast: code 6 gives -1765328378, seen as
// 2529638918.
constexpr OM_uint32 kerberosError(int code) { return static_cast<OM_uint32>(-1765328384 + code); }

TEST(GssStatus, EachPartPostsItsOwnError) {
  // A calling error n posts 2739 + n and a routine error n posts 2742 + n: GSS_S_FAILURE is 13 and
  // gives 2755. The undefined numbers 4 and 19 have errors of their own. A minor code adds 2763 or
  // 2764, but is ignored beside GSS_S_COMPLETE and the unknown 19.
  const struct {
    OM_uint32 major;
    OM_uint32 minor;
    std::vector<int> numbers;
  } cases[] = {
      {GSS_S_COMPLETE, 5, {}},
      {GSS_S_CONTINUE_NEEDED, 0, {}},
      {GSS_S_CONTINUE_NEEDED, 5, {2764}},
      {GSS_S_CALL_INACCESSIBLE_READ | GSS_S_BAD_MECH, 0, {2740, 2743}},
      {GSS_S_CALL_BAD_STRUCTURE | GSS_S_NAME_NOT_MN, 0, {2742, 2760}},
      {4 << 24, 0, {2761}},
      {19 << 16, kerberosError(6), {2762}},
      {GSS_S_FAILURE, kerberosError(6), {2755, 2763}},
      {GSS_S_FAILURE, kerberosError(30), {2755, 2764}},
      {GSS_S_FAILURE, kerberosError(239), {2755, 2763}},
      {GSS_S_FAILURE, kerberosError(-100), {2755, 2764}},
  };
  test::ErrorCapture errors;
  for (const auto& [major, minor, numbers] : cases) {
    EXPECT_EQ(ZuGSServices::mapGSSReturn(major, minor), successIf(numbers.empty())) << major;
    std::vector<int> posted;
    for (const Message message : errors.take()) posted.push_back(toNumber(message));
    EXPECT_EQ(posted, numbers);
  }

  EXPECT_FAILS(ZuGSServices::mapGSSReturn(GSS_S_FAILURE, kerberosError(6)));
  EXPECT_THAT(errors.lastText(), HasSubstr("does not know the user"));
}

TEST(GssServices, NeedsANameBeforeAnythingElse) {
  test::ErrorCapture errors;
  ZuGSServices services;
  uint8_t token[8] = {};
  // The cast picks the overload, as a bare nullptr would fit the char16_t form as well.
  EXPECT_FAILS(services.setServicePrincipalName(static_cast<const char*>(nullptr)));
  EXPECT_FAILS(services.getSecurityToken(nullptr, 0, token, sizeof token, nullptr, nullptr));
  EXPECT_FAILS(services.hiveFinalHandShake(token, sizeof token, token, sizeof token, nullptr));
  EXPECT_THAT(errors.take(), ElementsAre(Message::NoServicePrincipalName,
                                         Message::NoServicePrincipalName, Message::GssFailure));
}

TEST(GssServices, UsesTheNamedLibraryOrNone) {
  test::ErrorCapture errors;
  for (const char* library : {"libabsent.so", "libm.so.6"}) {
    const Services services(
        ZuSecurityServices::createSecurityService(library, ZuSecurityServicesType{9}));
    // A bad library does not keep the service from being created; the error is posted when the
    // name is set.
    EXPECT_FAILS(services->setServicePrincipalName("db/host"));
    EXPECT_THAT(errors.lastText(), HasSubstr(library));
  }
  EXPECT_THAT(errors.take(), ElementsAre(Message::LibraryNotLoaded, Message::EntryPointNotFound));

  // U+0141 has no 8-bit form. The factory gives null for such a library name, while an object
  // built directly exists and fails when it is used.
  EXPECT_EQ(Services(ZuSecurityServices::createSecurityService(u"\u0141.so", {})), nullptr);
  EXPECT_FAILS(ZuGSServices(u"\u0141.so").setServicePrincipalName("db/host"));
  EXPECT_EQ(errors.take().back(), Message::LibraryNotLoaded);
}

// Cut to its low byte, the character would name the host "A".
TEST(GssServices, NameWithoutAnEightBitFormIsRefused) {
  test::ErrorCapture errors;
  EXPECT_FAILS(ZuGSServices().setServicePrincipalName(u"db/\u0141"));
  EXPECT_THAT(errors.take(), ElementsAre(Message::ConversionFailed));
}

}  // namespace
}  // namespace zu
