/*
 * Drives the NTLM client from outside with handmade challenges and picks its answers apart by
 * their field offsets. A challenge that the client accepts is the starting point; most tests
 * change its flags, its attributes or a single byte and then look at the answer or at the reported
 * error. With the random generator replaced, the responses can be compared with fixed values. The
 * remaining tests cover sizes at their limits, missing credentials, and failures of the generator
 * and of memory.
 */
#include <gmock/gmock.h>

#include <ctime>
#include <memory>

#include "foundation/core/byte_order.h"
#include "foundation/text/string.h"
#include "security/ntlm/fixture.h"
#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using enum NegotiateFlag;

// A set that the client accepts as it stands. The refusal cases take flags away from it or add
// some.
constexpr NegotiateFlag kOffered =
    Unicode | Ntlm | ExtendedSessionSecurity | TargetInfo | Version | Key128 | KeyExchange;

// A domain name of one character, a timestamp, and the end of the list.
const Bytes kAttributes = {2, 0, 2, 0, 'D', 0, 7, 0, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0};

// The header takes 56 bytes, the name "Server" the next 12, and the attributes start at 68. With
// the default attributes of 22 bytes the message is 90 bytes long.
Bytes challenge(NegotiateFlag flags = kOffered, const Bytes& attributes = kAttributes) {
  Bytes message = {
      'N',  'T',  'L',  'M',  'S',  'S',  'P',  0,    2,   0, 0,   0,  // signature and type
      12,   0,    12,   0,    56,   0,    0,    0,    0,   0, 0,   0,  // target name and flags
      0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0,   0, 0,   0,
      0,    0,    0,    0,  // server challenge
      0,    0,    0,    0,    68,   0,    0,    0,    6,   0, 0,   0,
      0,    0,    0,    15,  // attributes and version
      'S',  0,    'e',  0,    'r',  0,    'v',  0,    'e', 0, 'r', 0};
  storeLittleEndian(&message[20], toNumber(flags));
  // Only the length changes with the attributes; their offset stays 68 because the name before
  // them is fixed.
  storeLittleEndian<uint16_t>(&message[40], attributes.size());
  message.insert(message.end(), attributes.begin(), attributes.end());
  return message;
}

Bytes patched(size_t offset, uint8_t value) {
  Bytes message = challenge();
  message.at(offset) = value;
  return message;
}

// Gives the challenge to a new client without asking for the first token, which the client allows.
// The result is empty whether the preparation or the answer failed.
Bytes answerTo(const Bytes& message, const Login& login = {}, uint32_t room = 1024) {
  ZuNTLMDomain client;
  return succeeded(prepare(client, login)) ? tokenFor(client, message, room) : Bytes();
}

// The values are offsets in the answer, where the descriptor of the payload begins.
enum class Payload { LmResponse = 12, NtResponse = 20, User = 36 };

// A descriptor holds a 16-bit length and, four bytes in, the 32-bit offset of the data. An empty
// answer makes at() throw, which fails the test instead of reading stray memory.
Bytes payloadOf(const Bytes& answer, Payload payload) {
  const uint8_t* field = &answer.at(toNumber(payload));
  const uint8_t* first = &answer.at(loadLittleEndian<uint32_t>(field + 4));
  return {first, first + loadLittleEndian<uint16_t>(field)};
}

TEST(Ntlm, FirstTokenHasTheNamesInUpperCase) {
  ZuNTLMDomain client;
  ASSERT_OK(prepare(client, {.domain = u"dom", .workstation = u"ß"}));
  // "dom" becomes DOM, 6 bytes at offset 0x28. The one character ß becomes SS, so the workstation
  // takes 4 bytes at 0x2e: lengths have to be measured after the conversion to upper case.
  EXPECT_EQ(toHex(tokenFor(client)),
            "4e544c4d5353500001000000b7b208e2"
            "0600060028000000040004002e000000"
            "0501280a0000000f44004f004d0053005300");
}

// With extended session security the LM field carries no LM hash, just the client challenge of
// eight 0xAA bytes followed by 16 zeros. The user name keeps its case.
TEST(Ntlm, Version1GivesThePublishedResponses) {
  const ScopedRandom random(ScopedRandom::asInExamples);
  const Bytes answer = answerTo(challenge());
  EXPECT_EQ(toHex(payloadOf(answer, Payload::LmResponse)),
            "aaaaaaaaaaaaaaaa00000000000000000000000000000000");
  EXPECT_EQ(toHex(payloadOf(answer, Payload::NtResponse)),
            "7537f803ae367128ca458204bde7caf81e97ed2683267232");
  EXPECT_EQ(toHex(payloadOf(answer, Payload::User)), "5500730065007200");
  EXPECT_EQ(toHex({&answer[60], 12}), "358288620501280a0000000f");
  // The flag for 56 bits is the top bit, so 0x62888235 turns into 0xE2888235. The client sets it
  // only if the challenge did.
  EXPECT_EQ(loadLittleEndian<uint32_t>(&answerTo(challenge(kOffered | Key56)).at(60)), 0xE2888235);
}

TEST(Ntlm, Version2GivesThePublishedLmResponseAndEchoesTheAttributes) {
  const ScopedRandom random(ScopedRandom::asInExamples);
  const Bytes answer = answerTo(challenge(), {.forceV2 = true});
  EXPECT_EQ(toHex(payloadOf(answer, Payload::LmResponse)),
            "86c35097ac9cec102554764a57cccc19aaaaaaaaaaaaaaaa");

  const Bytes response = payloadOf(answer, Payload::NtResponse);
  // In bytes: a proof of 16, the version and reserved bytes (8), the time (8), the client
  // challenge (8), 4 zeros, the attributes unchanged, and 4 more zeros.
  EXPECT_THAT(toHex(response),
              testing::MatchesRegex(".{32}01010{12}.{16}a{16}0{8}" + toHex(kAttributes) + "0{8}"));
  // The time follows 16 + 8 bytes, in units of 100 ns since 1601. It has to be the current time
  // and not the timestamp 1 to 8 from the attributes.
  const int64_t unixTime = loadLittleEndian<int64_t>(&response[24]) / 10'000'000 - 11'644'473'600;
  EXPECT_NEAR(unixTime, std::time(nullptr), 600);
}

TEST(Ntlm, VersionFollowsTheLengthOfThePassword) {
  // Without attributes a version 2 response has a fixed size of 16 + 28 + 4 = 48 bytes, against 24
  // for version 1, so the size alone tells the version. The attribute bytes are still in the
  // message; the client goes by the flag.
  const Bytes plain = challenge(without(kOffered, TargetInfo));
  const auto responseSize = [&](std::u16string_view password) {
    return payloadOf(answerTo(plain, {.password = password}), Payload::NtResponse).size();
  };
  // 14 characters is the longest password that still gets version 1.
  EXPECT_EQ(responseSize(u"12345678901234"), 24U);
  EXPECT_EQ(responseSize(u"123456789012345"), 48U);
}

// One client answers twice. The size of 48 shows that the attributes of the first challenge are
// gone, and the differing LM responses show that a new client challenge was drawn.
TEST(Ntlm, SecondChallengeIsAnsweredAfresh) {
  ZuNTLMDomain client;
  ASSERT_OK(prepare(client, {.forceV2 = true}));
  const Bytes first = tokenFor(client, challenge());
  const Bytes second = tokenFor(client, challenge(without(kOffered, TargetInfo)));
  EXPECT_EQ(payloadOf(second, Payload::NtResponse).size(), 48U);
  EXPECT_NE(payloadOf(first, Payload::LmResponse), payloadOf(second, Payload::LmResponse));
}

// The 56 bits are split into groups of seven, and the lowest bit of the result makes the number of
// ones odd. The second group is 0 from 0x00 and 111111 from 0xFF: 0x7E has six ones, so it becomes
// 0x7F.
TEST(Ntlm, DesKeysHaveOddParity) {
  const uint8_t bits[] = {0x00, 0xFF, 0x01, 0x23, 0x45, 0x67, 0x89};
  Bytes key(8);
  NTLMAuthenticateMessage::getDESKey(bits, key.data());
  EXPECT_EQ(toHex(key), "017fc125342a9e13");
}

// Parsing alone accepts these flags, though a client would refuse to answer them. The names come
// out from the highest bit to the lowest, with a bar after the last one too.
TEST(Ntlm, ChallengeGivesItsTargetAndFlags) {
  const Bytes bytes = challenge(Key56 | Anonymous | Unicode);
  NTLMChallengeMessage message;
  ASSERT_OK(message.parseBytes(bytes.data(), bytes.size()));
  EXPECT_EQ(message.targetName(), u"Server");
  ZuStringW names;
  ASSERT_OK(concatNegotiateFlags(message.flags(), &names));
  EXPECT_EQ(names.view(), u"NEGOTIATE_56|NEGOTIATE_ANONYMOUS|NEGOTIATE_UNICODE|");
}

// Some cases also fix the order of the checks. Lacking both key exchange and 128 bits gives 2824,
// not 2825, and an anonymous challenge with an LM key gives 2829, not 2826.
TEST(Ntlm, WeakAndCorruptChallengesAreRefused) {
  const struct {
    const char* fault;
    Bytes message;
    uint16_t error;
  } cases[] = {
      {"signature", patched(6, 'Q'), 2820},
      {"type", patched(8, 3), 2820},
      {"revision", patched(55, 14), 2820},
      {"name length", patched(13, 0xFF), 2813},
      {"name offset", patched(19, 0xFF), 2813},
      {"attributes' length", patched(41, 0xFF), 2813},
      {"attributes' offset", patched(47, 0xFF), 2813},
      {"one attribute's length", patched(71, 0xFF), 2813},
      {"short timestamp", challenge(kOffered, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 2813},
      {"no end of list", challenge(kOffered, {1, 0, 0, 0}), 2813},
      {"single host", patched(68, 8), 2835},
      {"unknown attribute", patched(68, 11), 2821},
      {"no key exchange", challenge(without(kOffered, KeyExchange | Key128)), 2824},
      {"no 128 bits", challenge(without(kOffered, Key128)), 2825},
      {"non-NT key", challenge(kOffered | NonNtSessionKey), 2826},
      {"identify", challenge(kOffered | Identify), 2827},
      {"no session security", challenge(without(kOffered, ExtendedSessionSecurity)), 2828},
      {"anonymous", challenge(kOffered | Anonymous | LmKey), 2829},
      {"LM key", challenge(kOffered | LmKey), 2826},
      {"no NTLM", challenge(without(kOffered, Ntlm)), 2826},
  };
  ErrorCapture errors;
  for (const auto& [fault, message, error] : cases) {
    SCOPED_TRACE(fault);
    EXPECT_THAT(answerTo(message), IsEmpty());
    // Exactly one error per refusal: a second one from a caller further up would fail here.
    EXPECT_THAT(errors.take(), ElementsAre(Message{error}));
  }
  // The condition removes a byte before it tests, so the lengths run from 89 down to 1. Zero has
  // to be left out, because empty input asks for the first token and would succeed.
  for (Bytes cut = challenge(); cut.pop_back(), !cut.empty();) {
    EXPECT_THAT(answerTo(cut), IsEmpty()) << cut.size();
    EXPECT_THAT(errors.take(), ElementsAre(Message::NtlmMessageTooShort)) << cut.size();
  }
}

TEST(Ntlm, WhatDoesNotFitIsRefusedAndNeverCut) {
  ErrorCapture errors;
  ZuNTLMDomain client;
  ASSERT_OK(prepare(client, {.forceV2 = true}));
  // Empty input measures the first token, the challenge the second. Exactly the measured room must
  // do, and one byte less must fail.
  for (const Bytes& input : {Bytes(), challenge()}) {
    const uint32_t size = tokenFor(client, input).size();
    EXPECT_EQ(tokenFor(client, input, size).size(), size);
    EXPECT_THAT(tokenFor(client, input, size - 1), IsEmpty());
    EXPECT_THAT(errors.take(), ElementsAre(Message::SecurityTokenTooLong));
  }
  constexpr uint32_t kRoom = 100'000;
  // The response adds 48 bytes to the attributes, so this one reaches 65535, the most that a
  // 16-bit length can hold. One more attribute byte must be refused. The zeros count as an end of
  // list right at the start, and yet the whole block is echoed.
  const Bytes largest = tokenFor(client, challenge(kOffered, Bytes(0xFFFF - 48)), kRoom);
  EXPECT_EQ(payloadOf(largest, Payload::NtResponse).size(), 0xFFFFU);
  EXPECT_THAT(tokenFor(client, challenge(kOffered, Bytes(0xFFFF - 47)), kRoom), IsEmpty());
  EXPECT_THAT(errors.take(), ElementsAre(Message::NtlmFieldTooLong));
}

TEST(Ntlm, MissingCredentialsAndStepsAreRefused) {
  ErrorCapture errors;
  ZuNTLMDomain client;
  EXPECT_FAILS(prepare(client, {.domain = nullptr}));
  EXPECT_FAILS(prepare(client, {.workstation = nullptr}));
  EXPECT_FAILS(prepare(client, {.user = u""}));
  EXPECT_FAILS(prepare(client, {.password = u""}));
  // The failed preparations leave this client without a password, so the answer is refused with
  // the same 2834 as the empty password.
  EXPECT_THAT(tokenFor(client, challenge()), IsEmpty());
  EXPECT_OK(client.setServicePrincipalName(u"ignored"));
  EXPECT_FAILS(client.hiveFinalHandShake(nullptr, 0, nullptr, 0, nullptr));
  EXPECT_THAT(errors.take(), ElementsAre(Message{2832}, Message{2815}, Message{2833}, Message{2834},
                                         Message{2834}, Message{2738}));
}

TEST(Ntlm, WithoutRandomBytesThereIsNoAnswer) {
  ErrorCapture errors;
  const ScopedRandom random(ScopedRandom::broken);
  EXPECT_THAT(answerTo(challenge()), IsEmpty());
  EXPECT_THAT(errors.take(), ElementsAre(Message::CryptoCallFailed));
  // The broken generator leaves an entry in OpenSSL's error queue. The client has to clear it, or
  // a later OpenSSL call might be blamed for it.
  EXPECT_EQ(ERR_get_error(), 0U);
}

TEST(Ntlm, SurvivesLackOfMemoryAndLeavesNoSecretInIt) {
  using namespace std::string_view_literals;
  const ReleasedMemory released;
  for (const bool forceV2 : {false, true}) {
    forEachFailingAllocation([forceV2] {
      // On the heap, the client's own fields are freed within the run, so the search at the end
      // can cover them too.
      const auto client = std::make_unique<ZuNTLMDomain>();
      ZU_TRY(successIf(client != nullptr));
      ZU_TRY(prepare(*client, {.forceV2 = forceV2}));
      return successIf(!tokenFor(*client).empty() && !tokenFor(*client, challenge()).empty());
    });
  }
  // The password in UTF-16 without its first letter, so that a copy is found even if its first
  // bytes were overwritten after the release. The literal needs the sv suffix, since a C string
  // would end at the first zero.
  EXPECT_FALSE(released.contains("a\0s\0s\0w\0o\0r\0d"sv));
  EXPECT_FALSE(released.contains("\xA4\xF4\x9C\x40\x65\x10\xBD\xCA"sv));  // of its hash
}

}  // namespace
}  // namespace zu
