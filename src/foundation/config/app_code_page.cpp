#include "foundation/config/app_code_page.h"

#include <cstring>
#include <span>
#include <string_view>

#include "foundation/codepage/code_page_table.h"
#include "foundation/codepage/icu_converter.h"
#include "foundation/config/load_time_ini.h"
#include "foundation/core/buffer.h"
#include "foundation/text/ascii.h"
#include "foundation/text/characters.h"
#include "foundation/text/copying.h"

namespace zu {
namespace {

static_assert(kCodePageNotGiven == kUnknownCodePageNumber);

struct Keyword {
  const char* upper;
  const char* lower;
};

constexpr Keyword kIanaKeywords[] = {{"IANAAPPCODEPAGE", "ianaappcodepage"}, {"IACP", "iacp"}};
constexpr Keyword kInternalKeywords[] = {{"APPCODEPAGE", "appcodepage"}, {"ACP", "acp"}};
constexpr Keyword kDataSourceKeywords[] = {{"DSN", "dsn"}};

bool takeKeyword(std::u16string_view& text, std::span<const Keyword> keywords) {
  for (const auto& [upper, lower] : keywords) {
    if (!ucnvEquals(text.data(), text.data() + text.size(), upper, lower)) continue;
    text.remove_prefix(std::strlen(upper));
    return true;
  }
  return false;
}

// With the white space around it.
bool takeEquals(std::u16string_view& text) {
  text = zuSkipBlanks(text);
  if (!text.starts_with(u'=')) return false;
  text = zuSkipBlanks(text.substr(1));
  return true;
}

int32_t takeNumber(std::u16string_view& text) {
  constexpr int kBase = 10;
  if (!takeEquals(text) || text.empty()) return kNumberNotGiven;
  const bool negative = text.starts_with(u'-');
  if (negative) text.remove_prefix(1);
  int64_t number = 0;
  for (; !text.empty() && isAsciiDigit(text.front()); text.remove_prefix(1)) {
    if (number <= INT32_MAX) number = number * kBase + (text.front() - u'0');
  }
  if (number > INT32_MAX) return kNumberNotGiven;
  return static_cast<int32_t>(negative ? -number : number);
}

char16_t* copyOf(std::u16string_view text) {
  auto copy = ramAllocArray<char16_t>(text.size() + 1);
  if (copy) strCopy(copy.get(), text.data(), text.size());
  return copy.release();
}

// These two convert by ICU's default code page, and post nothing but the out-of-memory mark.
ZuStatus widen(std::string_view text, SecretBuffer<char16_t>& wide) {
  const IcuConverter converter = tryOpenConverter(CodePage::Default);
  if (!converter) return ZuStatus::Failure;
  const auto size = static_cast<int32_t>(text.size());
  UErrorCode code = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter.get(), nullptr, 0, text.data(), size, &code);
  ZU_TRY(wide.resize(static_cast<size_t>(length)));
  code = U_ZERO_ERROR;
  ucnv_toUChars(converter.get(), wide.data(), length, text.data(), size, &code);
  return successIf(U_SUCCESS(code));
}

RamPtr<char[]> narrow(const char16_t* text) {
  const IcuConverter converter = tryOpenConverter(CodePage::Default);
  if (!converter) return nullptr;
  UErrorCode code = U_ZERO_ERROR;
  const int32_t size = ucnv_fromUChars(converter.get(), nullptr, 0, text, -1, &code) + 1;
  auto result = ramAllocArray<char>(static_cast<size_t>(size));
  if (!result) return nullptr;
  code = U_ZERO_ERROR;
  ucnv_fromUChars(converter.get(), result.get(), size, text, -1, &code);
  return U_SUCCESS(code) ? std::move(result) : nullptr;
}

template <typename Unit>
std::basic_string_view<Unit> viewOf(const Unit* text, int32_t length) {
  if (!text) return {};
  if (length < 0) return text;
  return {text, static_cast<size_t>(length)};
}

CodePage codePageInSection(decltype(&ucnvGetProfileInt) readNumber, const char* section) {
  constexpr int32_t kAbsent = -666666;
  constexpr int32_t kIgnored = -1;
  const auto decides = [](int32_t value) { return value != kAbsent && value != kIgnored; };

  const int32_t iana = readNumber(section, "IANAAppCodePage", kAbsent);
  if (decides(iana)) return CodePage{iana};
  const int32_t internal = readNumber(section, "AppCodePage", kAbsent);
  return decides(internal) ? ucnvUnilibToIANA(internal) : kCodePageNotGiven;
}

}  // namespace

CodePage ucnvGetAppCodePage(const char* connection, int32_t length, char** dataSource) {
  const CodePage given = ucnvAnsiIANAAppCodePage(connection, length, dataSource);
  return given != kCodePageNotGiven ? given : ucnvGetAppCodePageFromDSN(*dataSource);
}

CodePage ucnvGetAppCodePageW(const char16_t* connection, int32_t length, char16_t** dataSource) {
  const CodePage given = ucnvUnicodeIANAAppCodePage(connection, length, dataSource);
  if (given != kCodePageNotGiven) return given;
  return ucnvGetAppCodePageFromDSN(*dataSource ? narrow(*dataSource).get() : nullptr);
}

CodePage ucnvGetAppCodePageFromDSN(const char* dataSource) {
  CodePage found =
      dataSource ? codePageInSection(ucnvGetProfileInt, dataSource) : kCodePageNotGiven;
  if (found == kCodePageNotGiven) found = codePageInSection(ucnvGetProfileInt, "ODBC");
  if (found == kCodePageNotGiven) found = codePageInSection(ucnvGetProfileIntInst, "ODBC");
  return found == kCodePageNotGiven ? CodePage::Latin1 : found;
}

CodePage ucnvAnsiIANAAppCodePage(const char* connection, int32_t length, char** dataSource) {
  SecretBuffer<char16_t> wide;
  if (failed(widen(viewOf(connection, length), wide))) return kCodePageNotGiven;
  char16_t* name = nullptr;
  const CodePage given =
      ucnvUnicodeIANAAppCodePage(wide.data(), static_cast<int32_t>(wide.size()), &name);
  const RamPtr<char16_t[]> ownedName(name);
  if (!name) return given;
  *dataSource = narrow(name).release();
  return *dataSource ? given : kCodePageNotGiven;
}

CodePage ucnvUnicodeIANAAppCodePage(const char16_t* connection, int32_t length,
                                    char16_t** dataSource) {
  CodePage result = kCodePageNotGiven;
  for (std::u16string_view rest = viewOf(connection, length); !rest.empty();) {
    rest = zuSkipBlanks(rest);
    if (takeKeyword(rest, kIanaKeywords)) {
      const CodePage given{takeNumber(rest)};
      if (given != kCodePageNotGiven) return given;
    } else if (takeKeyword(rest, kInternalKeywords)) {
      result = ucnvUnilibToIANA(takeNumber(rest));
    } else if (!*dataSource && takeKeyword(rest, kDataSourceKeywords) && takeEquals(rest)) {
      *dataSource = copyOf(rest.substr(0, rest.find(u';')));
      if (!*dataSource) return kCodePageNotGiven;
    }
    const size_t separator = rest.find(u';');
    rest.remove_prefix(separator == std::u16string_view::npos ? rest.size() : separator + 1);
  }
  return result;
}

bool ucnvEquals(const char16_t* text, const char16_t* end, const char* upper, const char* lower) {
  for (; *upper; ++text, ++upper, ++lower) {
    if (text >= end) return false;
    if (*text != static_cast<uint8_t>(*upper) && *text != static_cast<uint8_t>(*lower)) {
      return false;
    }
  }
  return true;
}

int32_t ucnvGetNumericValue(const char16_t** position, const char16_t* end) {
  std::u16string_view text(*position, end);
  const int32_t number = takeNumber(text);
  *position = end - text.size();
  return number;
}

void ucnv_free(void* block) { ramFreeC(block); }

}  // namespace zu
