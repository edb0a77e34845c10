#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/token_code.h"

namespace zu {

// The reserved words of a language and their token codes, copied from a packed table (table.h).
class ZU_API ZuKeywordList : public ZuObject {
 public:
  ZuKeywordList() = default;
  explicit ZuKeywordList(const void* table);

  // A null table has no words. A failure keeps the previous ones.
  ZuStatus init(const void* table);

  // The code of the first entry that equals the word. Fails, posting nothing, when there is none.
  ZuStatus lookup(std::string_view word, TokenCode* code) const;

  // A new list is case-sensitive.
  ZuStatus setCaseSensitiveCompare(bool caseSensitive) {
    caseSensitive_ = caseSensitive;
    return ZuStatus::Success;
  }

 private:
  struct Keyword {
    size_t offset;  // in spellings_
    size_t length;
    TokenCode code;
  };

  Buffer<char> spellings_;
  Buffer<Keyword> keywords_;
  bool caseSensitive_ = true;
};

}  // namespace zu
