#pragma once

// The argument printers, for callers with a buffer. Each writes a terminated text from the start of
// the buffer, cut to its size. With `inputOnly`, nothing that a driver returns is read.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "tracer/names/constant.h"
#include "tracer/trace_record.h"

namespace zu {

// An argument, as the given type.
ZU_API void HandleArgument(const tagTRACESTR* record, size_t index, bool inputOnly, char* buffer,
                           size_t size, ArgTypes type);

// A text argument, with its passwords masked.
ZU_API void HandleCharData(char* buffer, size_t size, const tagTRACESTR* record, size_t index,
                           bool inputOnly, bool wide);

// An untyped pointer argument.
ZU_API void HandlePtr(char* buffer, size_t size, const tagTRACESTR* record, size_t index,
                      bool inputOnly);

// An argument that is the value of an attribute from the table. The value is read from the record.
ZU_API void GetPtrValue(char* buffer, size_t size, int32_t attribute, const void* value,
                        const tagDFTARRAY* table, size_t rowCount, bool inputOnly,
                        const tagTRACESTR* record, size_t index);

// The name of an integer argument's value, if it has one, and a line end.
ZU_API void ExtraInfo(char* buffer, size_t size, const tagTRACESTR* record, size_t index);
ZU_API void GetDefaultId(char* buffer, size_t size, int32_t value, const tagDFTARRAY* table,
                         size_t rowCount);

// Text in quotes, and a line end. The length may be SQL_NTS. These two mask nothing.
ZU_API void DisplayStringPtr(char* buffer, size_t size, const char* text, ptrdiff_t length,
                             ptrdiff_t bufferLength, bool wide);
ZU_API void DisplayString(char* buffer, size_t size, const char* text, size_t count);

// The type that a value of this kind, or of this SQL_C_ type, is printed as.
ZU_API ArgTypes GatorToAType(ValueKind kind, bool wide);
ZU_API ArgTypes CTypeToAType(int16_t cType);

// Converts to ICU's default code page, with a terminator if there is room for one. The result is 0
// or ICU's error code; a failure is also reported on standard output.
ZU_API int32_t utf16ToAnsi(char* output, int32_t capacity, const char16_t* text, int32_t count);

// The units before the terminator; 0 for null.
ZU_API int32_t xoUTF16Len(const char16_t* text);

}  // namespace zu
