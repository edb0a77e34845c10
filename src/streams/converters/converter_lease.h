#pragma once

#include <unicode/ucnv.h>

#include <cstddef>

#include "foundation/codepage/converter_cache.h"
#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/substitution.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// An ICU converter that is borrowed from a cache, which must outlive the lease, or else opened for
// the purpose. It is always reset before it serves another value or goes back.
class ZU_API ConverterLease {
 public:
  ConverterLease() = default;
  ConverterLease(const ConverterLease&) = delete;
  ConverterLease& operator=(const ConverterLease&) = delete;
  ~ConverterLease() { release(); }

  // A converter that is held for the same code page is kept. The cache may be null.
  ZuStatus acquire(CodePage codePage, ZuICUHandleCache* cache);
  void release();
  void reset();

  // A converter from a cache follows the cache's mode instead.
  void setSubstitutionMode(ReportCodePageErrors mode) { ownRecord_.mode = mode; }

  // Whether a substitution that calls for a warning was made since the last time of asking.
  bool takeSubstituted();

  explicit operator bool() const { return converter_ != nullptr; }
  UConverter* get() const { return converter_; }
  CharacterSizes sizes() const;

  // The start of a character that the converter has taken in, in either direction.
  size_t pendingBytes() const { return pending(ucnv_toUCountPending); }
  size_t pendingUnits() const { return pending(ucnv_fromUCountPending); }

 private:
  ZuStatus openOwn(CodePage codePage);
  size_t pending(decltype(ucnv_toUCountPending) count) const;

  UConverter* converter_ = nullptr;
  CodePage codePage_ = CodePage::Default;
  ZuICUHandleCache* lender_ = nullptr;
  ICUSubstitutionErrorInfo* record_ = nullptr;  // the own one, the cache's, or none
  ICUSubstitutionErrorInfo ownRecord_;
};

}  // namespace zu
