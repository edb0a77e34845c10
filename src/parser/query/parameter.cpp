/*
 * Turns the line of a parameter into its four texts and number, and back again, so both methods
 * have to keep the same order of values.
 */
#include "parser/query/parameter.h"

#include "foundation/core/posting.h"
#include "foundation/text/numbers.h"
#include "foundation/text/scanner.h"

namespace zu {
namespace {

constexpr std::string_view kLineStart = "PARAMETER.ITEM (";
// PARAMETER, the dot, ITEM and the parenthesis.
constexpr int kTokensInLineStart = 4;

}  // namespace

ZuStatus ZufParam::initialize(const ZuString& line) {
  ZuScanner scanner(line.data(), line.length());
  ZuToken token;
  for (int skipped = 0; skipped < kTokensInLineStart; ++skipped) scanner.getToken(token);
  for (ZuString& text : texts) {
    scanner.getToken(token);
    ZU_TRY(text.initialize(token.view()));
    text.removeQuotes();
    // Takes the comma; after the one that follows the fourth text, the number is next.
    scanner.getToken(token);
  }
  scanner.getToken(token);
  return convert(token.data(), token.length(), &number);
}

ZuStatus ZufParam::getParamLine(ZuString& out) const {
  ZuString line;
  ZU_TRY(line.concat(kLineStart));
  for (const ZuString& text : texts) {
    // A newline would split the line in two, and getParams makes a parameter of each line.
    if (text.findChar('\n') < text.length()) return fail(Message::UnwritableQueryText);
    ZU_TRY(line.addQuoted(text, '\''));
    ZU_TRY(line.concat(", "));
  }
  ZU_TRY(line.concat(number));
  ZU_TRY(line.concat(")\n"));
  return out.concat(line.view());
}

}  // namespace zu
