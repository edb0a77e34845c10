// The commands that a ZuQueryFile keeps in its standard sections: parameters and the description.

#include <memory>

#include "foundation/text/characters.h"
#include "parser/query/parameter.h"
#include "parser/query/query_file.h"
#include "parser/query/syntax.h"

namespace zu {
namespace {

// Has to be the first line of its section, because getParams skips that line without looking at
// it.
constexpr std::string_view kClearParameters = "PARAMETER.CLEAR ()\n";

constexpr std::string_view kDescriptionKeyword = "SET.QUERY.DESCRIPTION";
constexpr std::string_view kDescriptionStart = " ('";
constexpr std::string_view kDescriptionEnd = "')";
constexpr size_t kLongestDescription = 255;
// 21 + 3 + 255 + 2 = 281 bytes, so a description of full length is still found with its closing
// quote.
constexpr size_t kLongestDescriptionCommand = kDescriptionKeyword.size() +
                                              kDescriptionStart.size() + kLongestDescription +
                                              kDescriptionEnd.size();

// Empty when there is none.
std::string_view findDescriptionCommand(const ZuString& definition) {
  const std::string_view rest = definition.view().substr(
      definition.findSubString(kDescriptionKeyword), kLongestDescriptionCommand);
  return rest.substr(0, rest.find('\n'));
}

// As many whole characters as fit.
std::string_view cutDescription(const ZuString& description) {
  const std::string_view text = description;
  size_t length = 0;
  while (length < text.size()) {
    // A character that would pass the limit is left out whole: with 254 bytes taken, one of 3
    // bytes would make 257, so the result has 254.
    const size_t next = length + firstCharacter(text.substr(length), description.kind()).size();
    if (next > kLongestDescription) break;
    length = next;
  }
  return text.substr(0, length);
}

}  // namespace

ZuStatus ZuQueryFile::getParams(ZuArray* params) {
  ArrayOf<ZuString> lines(Ownership::Owned);
  lines.setGrowStep(ZuArray::kDoubling);
  // An empty or absent section gives no lines, and then nothing is appended to params.
  ZU_TRY(getLines(SectionType::Parameters, &lines));
  // The first line is the command that clears them.
  for (uint32_t index = 1; index < lines.count(); ++index) {
    auto parameter = std::make_unique<ZufParam>();
    if (!parameter) return ZuStatus::Failure;
    ZU_TRY(parameter->initialize(*lines.at(index)));
    ZU_TRY(addOwned(*params, std::move(parameter)));
  }
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::setParams(const ZuArray* params) {
  ZuString text;
  ZU_TRY(text.concat(kClearParameters));
  for (const ZufParam* parameter : ItemsOf<ZufParam>(*params)) {
    // The whole text is built before any of it is stored, so a parameter that is refused leaves
    // the old section in place.
    ZU_TRY(parameter->getParamLine(text));
  }
  return setHugeSectionChunk(SectionType::Parameters, text.data(), text.length());
}

ZuStatus ZuQueryFile::getDescription(ZuString* out) {
  ZuString definition;
  ZU_TRY(getSectionChunk(SectionType::Definition, &definition));
  const std::string_view command = findDescriptionCommand(definition);
  const size_t first = command.find('\'');
  const size_t last = command.rfind('\'');
  // They are equal when there is no quote, both being npos, or just one.
  if (first == last) return ZuStatus::Failure;
  // Only the outermost quotes delimit, so others are kept: in SET.QUERY.DESCRIPTION ('it's') they
  // are at 23 and 28, and 4 bytes are taken from 24.
  return out->initialize(command.substr(first + 1, last - first - 1));
}

ZuStatus ZuQueryFile::setDescription(const ZuString* text) {
  ZU_TRY(checkSingleLine(*text));
  ZuString command;
  for (const std::string_view piece :
       {kDescriptionKeyword, kDescriptionStart, cutDescription(*text), kDescriptionEnd}) {
    ZU_TRY(command.concat(piece));
  }
  ZuString definition;
  ZU_TRY(getSectionChunk(SectionType::Definition, &definition));
  const ZuSubString old = findDescriptionCommand(definition);
  // A new command goes in front of the definition and needs a newline of its own; an old one is
  // replaced without its newline, which stays.
  if (old.empty()) ZU_TRY(command.concat('\n'));
  // The old command is a view into the definition, so its offset has to be worked out before the
  // replacement.
  const auto offset = static_cast<uint32_t>(old.empty() ? 0 : old.data() - definition.data());
  ZU_TRY(definition.replace(offset, old.length(), command));
  definition.rightBlankTrim();
  return setHugeSectionChunk(SectionType::Definition, definition.data(), definition.length());
}

}  // namespace zu
