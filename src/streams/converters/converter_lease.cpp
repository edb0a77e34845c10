#include "streams/converters/converter_lease.h"

#include <utility>

#include "foundation/codepage/conversion_result.h"

namespace zu {

ZuStatus ConverterLease::acquire(CodePage codePage, ZuICUHandleCache* cache) {
  if (!converter_ || codePage != codePage_ || cache != lender_) {
    release();
    codePage_ = codePage;
    lender_ = cache;
    if (!cache) return openOwn(codePage);
    converter_ = cache->getHandleForKey(codePage, &record_);
  }
  reset();
  return successIf(converter_ != nullptr);
}

ZuStatus ConverterLease::openOwn(CodePage codePage) {
  IcuConverter converter = openConverter(codePage);
  if (!converter) return ZuStatus::Failure;
  ZU_TRY(checkICUreturn(watchSubstitutions(converter.get(), &ownRecord_)));
  converter_ = converter.release();
  record_ = &ownRecord_;
  return ZuStatus::Success;
}

void ConverterLease::release() {
  if (!converter_) return;
  reset();
  if (lender_) {
    static_cast<void>(lender_->addAssoc(codePage_, converter_, record_));
  } else {
    ucnv_close(converter_);
  }
  converter_ = nullptr;
  record_ = nullptr;
}

void ConverterLease::reset() {
  if (converter_) ucnv_reset(converter_);
  takeSubstituted();
}

bool ConverterLease::takeSubstituted() {
  return record_ && std::exchange(record_->substituted, false);
}

CharacterSizes ConverterLease::sizes() const {
  return converter_ ? characterSizes(converter_) : CharacterSizes{};
}

size_t ConverterLease::pending(decltype(ucnv_toUCountPending) count) const {
  UErrorCode code = U_ZERO_ERROR;
  return converter_ ? count(converter_, &code) : 0;
}

}  // namespace zu
