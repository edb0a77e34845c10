#include "tracer/printers/printers.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>

#include "foundation/core/memory.h"
#include "tracer/odbc.h"
#include "tracer/printers/argument.h"
#include "tracer/printers/quoted_text.h"

namespace zu {
namespace {

template <typename Printer>
void printInto(char* buffer, size_t size, Printer print) {
  if (size == 0) return;
  Line line({buffer, size - 1});
  print(line);
  buffer[line.length()] = '\0';
}

}  // namespace

void HandleArgument(const tagTRACESTR* record, size_t index, bool inputOnly, char* buffer,
                    size_t size, ArgTypes type) {
  const Argument argument(*record, index, inputOnly);
  printInto(buffer, size, [&](Line& line) { printArgument(line, argument.as(type)); });
}

void HandleCharData(char* buffer, size_t size, const tagTRACESTR* record, size_t index,
                    bool inputOnly, bool wide) {
  printInto(buffer, size, [&](Line& line) { printText(line, {*record, index, inputOnly}, wide); });
}

void HandlePtr(char* buffer, size_t size, const tagTRACESTR* record, size_t index, bool inputOnly) {
  printInto(buffer, size, [&](Line& line) { printUntyped(line, {*record, index, inputOnly}); });
}

void GetPtrValue(char* buffer, size_t size, int32_t attribute, const void*,
                 const tagDFTARRAY* table, size_t rowCount, bool inputOnly,
                 const tagTRACESTR* record, size_t index) {
  printInto(buffer, size, [&](Line& line) {
    printAttributeValue(line, {*record, index, inputOnly}, attribute, {table, rowCount});
  });
}

void ExtraInfo(char* buffer, size_t size, const tagTRACESTR* record, size_t index) {
  printInto(buffer, size, [&](Line& line) { printName(line, {*record, index, true}); });
}

void GetDefaultId(char* buffer, size_t size, int32_t value, const tagDFTARRAY* table,
                  size_t rowCount) {
  printInto(buffer, size, [&](Line& line) { printName(line, value, {table, rowCount}); });
}

void DisplayStringPtr(char* buffer, size_t size, const char* text, ptrdiff_t length,
                      ptrdiff_t bufferLength, bool wide) {
  const ForeignText foreign{text, isUtf16(wide)};
  printInto(buffer, size, [&](Line& line) {
    if (!text) {
      line << "<empty string>\n";
    } else if (length == 0) {
      line << "<zero length>\n";
    } else if (length == SQL_NTS) {
      printQuoted(line, foreign, foreign.measure());
    } else if (length < 0 || bufferLength < 0) {
      line << "<Invalid string length!>\n";
    } else {
      printQuoted(line, foreign, std::min(length, bufferLength));
    }
  });
}

void DisplayString(char* buffer, size_t size, const char* text, size_t count) {
  printInto(buffer, size, [&](Line& line) { printQuoted(line, {text, false}, count); });
}

int32_t utf16ToAnsi(char* output, int32_t capacity, const char16_t* text, int32_t count) {
  UErrorCode error = U_ZERO_ERROR;
  const Owned<UConverter, ucnv_close> converter(ucnv_open(nullptr, &error));
  if (U_FAILURE(error)) {
    std::fputs("utf16ToAnsi ucnv_open ansiHandle failed!\n", stdout);
    return error;
  }
  char* const end = output + capacity;
  ucnv_fromUnicode(converter.get(), &output, end, &text, text + count, nullptr, true, &error);
  if (U_FAILURE(error)) {
    std::fputs("utf16ToAnsi ucnv_fromUnicode failed!\n", stdout);
    return error;
  }
  if (output != end) *output = '\0';
  return 0;
}

int32_t xoUTF16Len(const char16_t* text) {
  return text ? static_cast<int32_t>(std::u16string_view(text).size()) : 0;
}

}  // namespace zu
