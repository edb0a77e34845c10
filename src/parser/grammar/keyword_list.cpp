#include "parser/grammar/keyword_list.h"

#include "foundation/text/comparing.h"
#include "parser/grammar/table.h"

namespace zu {

ZuKeywordList::ZuKeywordList(const void* table) { static_cast<void>(init(table)); }

ZuStatus ZuKeywordList::init(const void* table) {
  Buffer<char> spellings;
  Buffer<Keyword> keywords;
  TableReader reader(table);
  for (TableRecord record; reader.read(&record);) {
    ZU_TRY(keywords.push({spellings.size(), record.text.size(), TokenCode{record.value}}));
    ZU_TRY(spellings.append(record.text));
  }
  spellings_.swap(spellings);
  keywords_.swap(keywords);
  return ZuStatus::Success;
}

ZuStatus ZuKeywordList::lookup(std::string_view word, TokenCode* code) const {
  for (const Keyword& keyword : keywords_) {
    if (keyword.length != word.size()) continue;
    const char* spelling = &spellings_[keyword.offset];
    if (caseSensitive_ ? word == std::string_view(spelling, keyword.length)
                       : strEqualCi(word.data(), word.size(), spelling, keyword.length)) {
      *code = keyword.code;
      return ZuStatus::Success;
    }
  }
  return ZuStatus::Failure;
}

}  // namespace zu
