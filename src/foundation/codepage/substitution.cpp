/*
 * Hooks into ICU's two conversion callbacks, so that the mode in a caller's record decides whether
 * a character or byte that cannot be converted is replaced. watchSubstitutions saves the
 * converter's former callbacks in the record and makes the record the context of both handlers.
 * Each handler asks allowsSubstitution first, then leaves the replacement itself to the saved
 * callback.
 */
#include "foundation/codepage/substitution.h"

namespace zu {
namespace {

ICUSubstitutionErrorInfo* recordOf(const void* context) {
  return static_cast<ICUSubstitutionErrorInfo*>(const_cast<void*>(context));
}

// Whether ICU may substitute now: false leaves its error in place, which stops the conversion.
bool allowsSubstitution(ICUSubstitutionErrorInfo* record, UConverterCallbackReason reason) {
  // The reasons beyond UCNV_IRREGULAR are reset, close and clone. They concern the converter, not
  // the text, so they are passed on in every mode and leave the flag alone.
  const bool isAboutACharacter = reason <= UCNV_IRREGULAR;
  if (!isAboutACharacter) return true;
  if (record->mode == ReportCodePageErrors::Error) return false;
  if (record->mode != ReportCodePageErrors::Never) record->substituted = true;
  return true;
}

}  // namespace

void handleCharacterSubstitution(const void* context, UConverterFromUnicodeArgs* arguments,
                                 const UChar* units, int32_t length, UChar32 codePoint,
                                 UConverterCallbackReason reason, UErrorCode* code) {
  ICUSubstitutionErrorInfo* record = recordOf(context);
  if (!allowsSubstitution(record, reason)) return;
  record->previousCallback(record->previousContext, arguments, units, length, codePoint, reason,
                           code);
}

void handleByteSubstitution(const void* context, UConverterToUnicodeArgs* arguments,
                            const char* bytes, int32_t length, UConverterCallbackReason reason,
                            UErrorCode* code) {
  ICUSubstitutionErrorInfo* record = recordOf(context);
  if (!allowsSubstitution(record, reason)) return;
  record->previousDecodingCallback(record->previousDecodingContext, arguments, bytes, length,
                                   reason, code);
}

// For a converter that does not have these handlers yet: a second call with the same record would
// save them as their own predecessors, and they would call themselves without end.
UErrorCode watchSubstitutions(UConverter* converter, ICUSubstitutionErrorInfo* record) {
  UErrorCode code = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter, handleCharacterSubstitution, record, &record->previousCallback,
                        &record->previousContext, &code);
  ucnv_setToUCallBack(converter, handleByteSubstitution, record, &record->previousDecodingCallback,
                      &record->previousDecodingContext, &code);
  return code;
}

bool* substitutionMarkOf(const UConverter* converter) {
  if (!converter) return nullptr;
  UConverterFromUCallback action = nullptr;
  const void* context = nullptr;
  ucnv_getFromUCallBack(converter, &action, &context);
  // The from-Unicode side identifies the record, because suspendShiftState may have replaced the
  // to-Unicode callback for a while.
  if (action != handleCharacterSubstitution) return nullptr;
  return &recordOf(context)->substituted;
}

}  // namespace zu
