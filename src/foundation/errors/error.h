#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/containers/list.h"
#include "foundation/core/export.h"
#include "foundation/core/posting.h"
#include "foundation/errors/param_string.h"

namespace zu {

class ZuErrorList;

enum class ErrSpecialError { OutOfMemory = 1, Dummy = 2 };

inline constexpr size_t kSqlStateLength = 5;

// One diagnostic. Its parameters are appended with the << operators of core/posting.h.
//
// The two static errors are shared by all threads, and ignore every attempt to change them.
class ZU_API ZuError : public ZuNode {
 public:
  using SqlStateText = std::array<char16_t, kSqlStateLength + 1>;

  // The 8-bit parameters of the first form are of its text's kind; those of the others are UTF-8.
  // A text that cannot be converted or copied posts its own error, and leaves this one without.
  ZuError(Message number, const char* text, zuCPType kind, ErrorType type, SqlState state,
          int32_t nativeError);
  ZuError(Message number, const char* text, CodePage codePage, ErrorType type, SqlState state,
          int32_t nativeError);
  ZuError(Message number, const char* text, UConverter* converter, ErrorType type, SqlState state,
          int32_t nativeError);
  ZuError(Message number, const char16_t* text, ErrorType type, SqlState state,
          int32_t nativeError);
  constexpr explicit ZuError(ErrSpecialError which)
      : number_(which == ErrSpecialError::OutOfMemory ? Message::OutOfMemory : Message::None),
        static_(true) {}

  Message number() const { return number_; }
  int32_t nativeError() const { return nativeError_; }
  zuCPType parameterKind() const { return parameterKind_; }
  int32_t rowKey() const { return rowKey_; }
  int32_t secondKey() const { return secondKey_; }
  ErrorType type() const { return type_; }
  bool isWarning() const { return type_ == ErrorType::Warning; }
  bool isStatic() const { return static_; }
  bool isOutOfMemory() const { return static_ && number_ == Message::OutOfMemory; }
  bool isDummy() const { return static_ && number_ == Message::None; }

  // The list that stores the error, or null.
  ZuErrorList* owningList() const { return owningList_; }

  // Terminated, and valid until the text is changed or asked for again. The 8-bit one is of the
  // parameter kind.
  const char16_t* getErrorTextW();
  const char* getErrorText();

  // Appends the 8-bit text to the string.
  ZuStatus concatErrorText(ZuString& out);

  // The SQLSTATE as it was set: its catalogue number, and its text in both widths, empty if none.
  SqlState sqlStateId() const { return sqlStateId_; }
  const char16_t* sqlStateText() const { return sqlStateText_.data(); }
  const char* getInterfaceCode() const { return interfaceCode_.data(); }

  // The text that was set; or else the state's own, or the catalogue's for the number; or else
  // HY001 or HY000. A text that is not five characters reads as HY000.
  SqlStateText effectiveSqlState() const;

  // The first form knows the texts of the states that have a name.
  ZuError& setSqlState(SqlState id);
  ZuError& setSqlState(SqlState id, std::u16string_view text);

  void setNativeError(int32_t nativeError) { change(nativeError_, nativeError); }
  void setRowKey(int32_t key) { change(rowKey_, key); }
  void setSecondKey(int32_t key) { change(secondKey_, key); }
  void setWarning() { change(type_, ErrorType::Warning); }
  void resetWarning() { change(type_, ErrorType::Error); }

  // 8-bit text is read as a parameter would be.
  ZuStatus appendText(const char16_t* text);
  ZuStatus appendText(const char* text);

  // The next parameter fills placeholder 1 again.
  void restartParameters();

  // Fill the next placeholder. 8-bit text that is not the UTF-8 it claims to be is read as the
  // locale's, and becomes "<unknown>" when that fails too.
  ZuStatus setParam(const ZuSubString& text);
  ZuStatus setParam(std::string_view text);
  ZuStatus setParam(std::u16string_view text);
  ZuStatus setParam(uint32_t number);
  ZuStatus setParam(int32_t number);

  // 08S01 comes first, then 01S01, the classes 03 to HZ in their own order, class IM, and the
  // rest. Within each of these the row key decides.
  int compare(const ZuObject* other) const override;

 private:
  friend class ZuErrorList;

  static constexpr int32_t kNoKey = -1;

  ZuError(Message number, ErrorType type, SqlState state, int32_t nativeError);

  template <typename T>
  void change(T& field, T value) {
    if (!static_) field = value;
  }

  ZuSubString asParameter(std::string_view text) const;

  ZuErrorList* owningList_ = nullptr;
  ZuParamStringW text_;
  zuCPType parameterKind_ = zuCPType::Utf8;
  Message number_;
  ErrorType type_ = ErrorType::Error;
  int32_t nativeError_ = 0;
  int32_t rowKey_ = kNoKey;
  int32_t secondKey_ = kNoKey;
  SqlState sqlStateId_ = SqlState::None;
  SqlStateText sqlStateText_{};
  std::array<char, kSqlStateLength + 1> interfaceCode_{};
  bool static_ = false;
};

// Stands for a list's out-of-memory mark.
extern ZU_API ZuError& MemoryError;

// Stands for an error that could not be kept.
extern ZU_API ZuError& DummyError;

inline void deleteUnlessStatic(ZuError* error) {
  if (!error->isStatic()) delete error;
}

// An error that is in no list.
using ErrorPtr = Owned<ZuError, deleteUnlessStatic>;

}  // namespace zu
