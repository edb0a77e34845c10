#include "foundation/codepage/substitution.h"

namespace zu {

void handleCharacterSubstitution(const void* context, UConverterFromUnicodeArgs* arguments,
                                 const UChar* units, int32_t length, UChar32 codePoint,
                                 UConverterCallbackReason reason, UErrorCode* code) {
  auto* record = static_cast<ICUSubstitutionErrorInfo*>(const_cast<void*>(context));
  const bool isAboutACharacter = reason <= UCNV_IRREGULAR;
  if (isAboutACharacter) {
    if (record->mode == ReportCodePageErrors::Error) return;
    if (record->mode != ReportCodePageErrors::Never) record->substituted = true;
  }
  record->previousCallback(record->previousContext, arguments, units, length, codePoint, reason,
                           code);
}

UErrorCode watchSubstitutions(UConverter* converter, ICUSubstitutionErrorInfo* record) {
  UErrorCode code = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter, handleCharacterSubstitution, record, &record->previousCallback,
                        &record->previousContext, &code);
  return code;
}

bool* substitutionMarkOf(const UConverter* converter) {
  if (!converter) return nullptr;
  UConverterFromUCallback action = nullptr;
  const void* context = nullptr;
  ucnv_getFromUCallBack(converter, &action, &context);
  if (action != handleCharacterSubstitution) return nullptr;
  return &static_cast<ICUSubstitutionErrorInfo*>(const_cast<void*>(context))->substituted;
}

}  // namespace zu
