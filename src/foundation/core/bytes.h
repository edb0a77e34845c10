#pragma once

// Raw memory and terminated byte strings. With a count of 0 the pointers may be null. Comparisons
// give -1, 0 or 1, and take bytes as unsigned.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// Copies upwards: the destination may overlap the source from below.
ZU_API void BUTMEMCP(void* destination, const void* source, size_t count);

// Copies downwards: the destination may overlap the source from above.
ZU_API void BUTMMCPD(void* destination, const void* source, size_t count);

// For areas that do not overlap.
ZU_API void fastMemCopy(void* destination, const void* source, size_t count);
ZU_API void memCopyAligned(void* destination, const void* source, size_t count);

// Exchanges two areas.
ZU_API void BUTMMSWP(void* a, void* b, size_t count);

// Exchanges two records of an array, and gives the array.
ZU_API void* butswap(void* records, uint16_t first, uint16_t second, uint16_t recordSize);

// Fills with the low byte of the value.
ZU_API void BUTU8FIL(void* destination, int value, size_t count);

// These are never optimised away, and so also serve to wipe a secret.
ZU_API void memZero(void* destination, size_t count);
ZU_API void memZero4Byte(void* destination, size_t words);

ZU_API int BUTMMCMP(const void* a, const void* b, size_t count);
ZU_API int memCompareHuge(const void* a, const void* b, size_t count);
ZU_API bool memEqual(const void* a, const void* b, size_t count);

// True when each byte of the text equals the one at its place in either prepared form.
ZU_API bool memEqualCi(const void* text, const void* upper, const void* lower, size_t count);

// Orders two IEEE 754 doubles that are stored big-endian, at any alignment. -0.0 is below +0.0.
ZU_API int floatCompare(const void* a, const void* b);

ZU_API size_t BUTSTLEN(const char* text);
ZU_API int BUTSTCMP(const char* a, const char* b);

// Both give the terminator that they wrote.
ZU_API char* BUTSTCPY(char* destination, const char* source);
ZU_API char* BUTSTCAT(char* destination, const char* source);

}  // namespace zu
