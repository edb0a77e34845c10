#pragma once

#include <unicode/utypes.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "foundation/codepage/converter_cache.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/status.h"
#include "streams/converters/converter_lease.h"
#include "streams/converters/held_bytes.h"
#include "streams/converters/progress.h"

namespace zu {

// Whether equal code pages and UTF-16 go round ICU, and so unchecked.
enum class Shortcuts { Taken, None };

// Whether the code page is one of the two that the converters handle without ICU.
inline bool isUtf16(CodePage codePage) {
  return codePage == CodePage::Utf16BE || codePage == CodePage::Utf16LE;
}

// The bytes at the end of UTF-16 text that are not a whole character: 0 to 3.
ZU_API size_t incompleteUtf16(std::span<const uint8_t> text, std::endian order);

// Converts a value from one code page to another by way of UTF-16. The pieces that go in and the
// buffers that are filled may end at any byte; that never changes the result.
class ZU_API PivotPipeline {
 public:
  // What has gone in and not yet come out, by how far it has got.
  struct Backlog {
    size_t sourceBytes;
    size_t units;
    size_t targetBytes;
  };

  // Starts a value. The cache may be null.
  ZuStatus open(CodePage from, CodePage to, Shortcuts shortcuts, ZuICUHandleCache* cache);

  // Gives up the converters. Until the next open, convert fails.
  void close();

  // What the pipeline replaces itself follows the mode from the next open on, and so do bytes that
  // do not decode and characters that the target lacks. With a cache, the cache's mode counts
  // instead.
  void setSubstitutionMode(ReportCodePageErrors mode) {
    ownMode_ = mode;
    decoder_.setSubstitutionMode(mode);
    encoder_.setSubstitutionMode(mode);
  }

  // Each is for a pipeline that is hungry. The piece is borrowed until it is hungry again.
  void feed(std::span<const uint8_t> piece) { piece_ = piece; }
  void endInput() {
    if (input_ == Input::Open) input_ = Input::Ended;
  }

  // Lets go of the piece, and of the end of the input: more can be fed.
  void dropInput();

  // Lets go of the piece, and tells how many of its last bytes must be fed again. Only for a
  // pipeline that takes no shortcuts.
  size_t returnPiece() { return std::exchange(piece_, {}).size(); }

  // The room shrinks by what was written. After a failure, every call fails in the same way.
  Progress convert(std::span<uint8_t>& room);

  // For when data was lost outside: the rest of the value must not pass for the whole.
  void abandon();

  // Posts the error that has stopped the value, if there is one.
  ZuStatus check() const;

  // Posts one warning for the substitutions since the last call, if the mode asks for it.
  void reportSubstitutions();

  // Whether the bytes come out as they went in.
  bool isVerbatim() const { return isVerbatim_; }

  CharacterSizes sourceSizes() const { return sizesOf(from_, decoder_); }
  CharacterSizes targetSizes() const { return sizesOf(to_, encoder_); }
  Backlog backlog();

 private:
  enum class Input { Open, Ended, Decoded, Encoded };

  static CharacterSizes sizesOf(CodePage codePage, const ConverterLease& converter);

  void refill();
  void decode(bool flush);
  void takeUtf16();
  void replaceLoneSurrogates(size_t size, std::endian order);
  void substituteCutUtf16();
  bool substitute();
  void usePivot(size_t size, std::endian order);
  std::span<uint8_t> pivotBytes() const;
  std::endian pivotOrder() const;

  // False when the room was too small.
  bool drain(std::span<uint8_t>& room);
  bool encode(std::span<const uint8_t>& units, std::span<uint8_t>& room, bool flush);
  bool note(UErrorCode code);

  CodePage from_ = CodePage::Default;
  CodePage to_ = CodePage::Default;
  ConverterLease decoder_;
  ConverterLease encoder_;
  RamPtr<char16_t[]> pivot_;
  bool isVerbatim_ = false;

  // The stations of the data, in order.
  std::span<const uint8_t> piece_;
  HeldBytes cutUtf16_;                // a character of a UTF-16 source that waits for its rest
  std::span<const uint8_t> decoded_;  // for the encoder, or in its final form when there is none
  HeldBytes encoded_;

  Input input_ = Input::Open;
  bool decodedIsBorrowed_ = false;  // it lies in the piece, not in the pivot
  ReportCodePageErrors ownMode_ = ReportCodePageErrors::Never;
  ReportCodePageErrors mode_ = ReportCodePageErrors::Never;  // of what the pipeline replaces
  bool substituted_ = false;                                 // by the pipeline, and not reported
  UErrorCode error_ = U_INVALID_STATE_ERROR;
};

}  // namespace zu
