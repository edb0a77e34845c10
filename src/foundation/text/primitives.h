#pragma once

// All the str... functions. Lengths are in bytes for 8-bit text and in units for UTF-16; a text
// without a length is terminated. Where no kind is given, 8-bit text is in the locale's code page.

#include "foundation/text/comparing.h"
#include "foundation/text/copying.h"
#include "foundation/text/like.h"
#include "foundation/text/quoting.h"
#include "foundation/text/searching.h"
#include "foundation/text/trimming.h"
