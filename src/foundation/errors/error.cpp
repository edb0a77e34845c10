/*
 * Builds, reads and orders single diagnostics. Their text is held as UTF-16; 8-bit additions first
 * pass through decode, which settles on an encoding, and then extend the text or fill a
 * placeholder. The SQLSTATE is held as a number, a text or both, and effectiveSqlState reduces
 * these to the five characters that compare sorts by. Changes test static_ first and leave the two
 * shared errors as they are.
 */
#include "foundation/errors/error.h"

#include <algorithm>
#include <tuple>

#include "foundation/core/flags.h"
#include "foundation/core/immortal.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/errors/message_text.h"

namespace zu {
namespace {

// Constant initialisation makes both usable from the constructors of other static objects,
// whatever order those run in.
constinit Immortal<ZuError> memoryError(ErrSpecialError::OutOfMemory);
constinit Immortal<ZuError> dummyError(ErrSpecialError::Dummy);

constexpr std::u16string_view textOf(SqlState state) {
  // clang-format off
  switch (state) {
    case SqlState::GeneralWarning:        return u"01000";
    case SqlState::RightTruncation:       return u"01004";
    case SqlState::UnableToConnect:       return u"08001";
    case SqlState::LinkFailure:           return u"08S01";
    case SqlState::InvalidCharacterValue: return u"22018";
    case SqlState::InvalidAuthorization:  return u"28000";
    case SqlState::GeneralError:          return u"HY000";
    case SqlState::TimeoutExpired:        return u"HYT00";
    default:                              return {};
  }
  // clang-format on
}

// The array starts zeroed and copy takes at most five units, so the sixth stays 0 and data() can
// be read as a terminated string.
ZuError::SqlStateText cutToSqlState(std::u16string_view text) {
  ZuError::SqlStateText state{};
  text.copy(state.data(), kSqlStateLength);
  return state;
}

ZuError::SqlStateText stateOrGeneralError(std::u16string_view text) {
  return cutToSqlState(text.size() == kSqlStateLength ? text : textOf(SqlState::GeneralError));
}

enum class Rank { LinkFailure, ErrorInRow, StandardClass, DriverManagerClass, Other };

// The class is part of the key only where it decides.
std::tuple<Rank, std::u16string_view> sortKeyOf(std::u16string_view state) {
  const std::u16string_view stateClass = state.substr(0, 2);
  if (state == textOf(SqlState::LinkFailure)) return {Rank::LinkFailure, {}};
  if (state == u"01S01") return {Rank::ErrorInRow, {}};
  // Compared as text, with digits before letters: 08001 and HY000 fall inside this range, 01004
  // lies below it and IM above. The class is a view into state, so the caller's text must outlive
  // the key.
  if (stateClass >= u"03" && stateClass <= u"HZ") return {Rank::StandardClass, stateClass};
  return {stateClass == u"IM" ? Rank::DriverManagerClass : Rank::Other, {}};
}

// Fails only for lack of memory: the errors of the attempts go away with a list of their own.
ZuStatus decode(const ZuSubString& text, ZuStringW& decoded) {
  {
    // Its scope closes before failOutOfMemory runs, so that mark goes on the caller's list and not
    // on this one.
    const ScopedErrorList attempts;
    const auto decodesAs = [&](zuCPType kind) {
      // The length passed on is in units, not bytes: 10 bytes of UTF-16 are 5 units.
      const uint32_t unitSize = kind == zuCPType::Utf16 ? sizeof(char16_t) : 1;
      return !attempts.list().outOfMemory() &&
             succeeded(decoded.initialize(text.data(), text.length() / unitSize, kind));
    };
    // A failed conversion leads on to the next attempt, but none is made once the list is marked
    // out of memory, so a lack of memory is not mistaken for bad text.
    if (decodesAs(text.kind()) || (text.kind() == zuCPType::Utf8 && decodesAs(zuCPType::Locale)) ||
        (!attempts.list().outOfMemory() && succeeded(decoded.initialize(u"<unknown>")))) {
      return ZuStatus::Success;
    }
  }
  return failOutOfMemory();
}

}  // namespace

constinit ZuError& MemoryError = memoryError.value;
constinit ZuError& DummyError = dummyError.value;

ZuError::ZuError(Message number, ErrorType type, SqlState state, int32_t nativeError)
    : number_(number), type_(type), nativeError_(nativeError), sqlStateId_(state) {}

ZuError::ZuError(Message number, const char* text, zuCPType kind, ErrorType type, SqlState state,
                 int32_t nativeError)
    : ZuError(number, type, state, nativeError) {
  parameterKind_ = kind;
  static_cast<void>(text_.initialize(text, kind));
}

ZuError::ZuError(Message number, const char* text, CodePage codePage, ErrorType type,
                 SqlState state, int32_t nativeError)
    : ZuError(number, type, state, nativeError) {
  static_cast<void>(text_.initialize(text, codePage));
}

ZuError::ZuError(Message number, const char* text, UConverter* converter, ErrorType type,
                 SqlState state, int32_t nativeError)
    : ZuError(number, type, state, nativeError) {
  static_cast<void>(text_.initialize(text, converter));
}

ZuError::ZuError(Message number, const char16_t* text, ErrorType type, SqlState state,
                 int32_t nativeError)
    : ZuError(number, type, state, nativeError) {
  static_cast<void>(text_.initialize(text));
}

const char16_t* ZuError::getErrorTextW() {
  // Literals answer for the static errors, so threads that share them leave text_ alone.
  if (static_) return isOutOfMemory() ? u"Out Of Memory" : u"";
  return text_.terminated();
}

const char* ZuError::getErrorText() {
  if (static_) return isOutOfMemory() ? "Out Of Memory" : "";
  return text_.asCStr(parameterKind_);
}

ZuStatus ZuError::concatErrorText(ZuString& out) {
  // This has to come first: it asks for the 8-bit form whose presence hasCStr then reports.
  const char* text = getErrorText();
  return static_ || text_.hasCStr() ? out.concat(text) : ZuStatus::Failure;
}

// A catalogue that lacks a driver's state gives its number, which is no state.
ZuError::SqlStateText ZuError::effectiveSqlState() const {
  if (sqlStateText_[0] != 0) return stateOrGeneralError(sqlStateText_.data());
  if (sqlStateId_ == SqlState::None) {
    return cutToSqlState(isOutOfMemory() ? u"HY001" : textOf(SqlState::GeneralError));
  }
  if (const std::u16string_view named = textOf(sqlStateId_); !named.empty()) {
    return cutToSqlState(named);
  }
  char16_t text[kMessageTextSize];
  // A catalogue text of five characters, such as 42S02, is taken as it is; any other length
  // becomes HY000.
  return stateOrGeneralError({text, winGetString(text, Message{toNumber(sqlStateId_)})});
}

// A state that textOf does not name leaves the text empty, and effectiveSqlState then looks its
// number up in the catalogue.
ZuError& ZuError::setSqlState(SqlState id) { return setSqlState(id, textOf(id)); }

ZuError& ZuError::setSqlState(SqlState id, std::u16string_view text) {
  if (static_) return *this;
  sqlStateId_ = id;
  sqlStateText_ = cutToSqlState(text);
  // All six units are narrowed, so the 8-bit copy gets its terminator too.
  std::ranges::transform(sqlStateText_, interfaceCode_.begin(),
                         [](char16_t unit) { return static_cast<char>(unit); });
  return *this;
}

ZuStatus ZuError::appendText(const char16_t* text) {
  return static_ ? ZuStatus::Success : text_.concat(text);
}

ZuStatus ZuError::appendText(const char* text) {
  if (static_) return ZuStatus::Success;
  ZuStringW decoded;
  // Decoding goes into a temporary, so a failure here leaves the error's text as it was.
  ZU_TRY(decode(asParameter(ZuSubString(text).view()), decoded));
  return text_.concat(decoded.view());
}

void ZuError::restartParameters() {
  if (!static_) text_.resetParameterCount();
}

ZuStatus ZuError::setParam(const ZuSubString& text) {
  if (static_) return ZuStatus::Success;
  ZuStringW decoded;
  ZU_TRY(decode(text, decoded));
  return text_.setParam(decoded.view());
}

ZuStatus ZuError::setParam(std::string_view text) { return setParam(asParameter(text)); }

ZuStatus ZuError::setParam(std::u16string_view text) {
  return static_ ? ZuStatus::Success : text_.setParam(text);
}

ZuStatus ZuError::setParam(uint32_t number) {
  return static_ ? ZuStatus::Success : text_.setParam(number);
}

ZuStatus ZuError::setParam(int32_t number) {
  return static_ ? ZuStatus::Success : text_.setParam(number);
}

int ZuError::compare(const ZuObject* other) const {
  const auto& that = *static_cast<const ZuError*>(other);
  const SqlStateText mine = effectiveSqlState();
  const SqlStateText theirs = that.effectiveSqlState();
  const int order = threeWay(sortKeyOf(mine.data()), sortKeyOf(theirs.data()));
  // An error without a row has key -1 and so comes before row 0 or row 7 when the state keys are
  // equal.
  return order != 0 ? order : threeWay(rowKey_, that.rowKey_);
}

// A text that is counted in bytes is never read as UTF-16, which would run past its end.
ZuSubString ZuError::asParameter(std::string_view text) const {
  // If the bytes are not valid UTF-8 either, decode still falls back to the locale.
  return {text, parameterKind_ == zuCPType::Utf16 ? zuCPType::Utf8 : parameterKind_};
}

}  // namespace zu
