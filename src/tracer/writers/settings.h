#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/config/attribute_parser.h"
#include "foundation/core/status.h"
#include "foundation/text/sub_string.h"

namespace zu {

inline constexpr const char* kTraceModeKey = "ODBCTraceMode";
inline constexpr const char* kTraceFileKey = "TraceFile";
inline constexpr const char* kMaxFilesKey = "ODBCTraceMaxNumFiles";
inline constexpr const char* kMaxFileSizeKey = "ODBCTraceMaxFileSize";
inline constexpr const char* kFlushKey = "ODBCTraceFlush";
inline constexpr const char* kMemorySizeKey = "ODBCTraceMemBuffSize";

inline constexpr size_t kMaxTraceFileName = 1024;
inline constexpr uint32_t kUnlimitedSize = UINT32_MAX;

// The attribute string that a writer is opened with, which must outlive this.
class WriterSettings {
 public:
  explicit WriterSettings(const char* attributes) : text_(attributes) {}

  ZuStatus parse() { return parser_.initialize(); }

  // Null when the key is absent.
  const ZuSubString* text(const char* key) { return parser_.getAttributeValue(key); }

  ZuStatus readNumber(const char* key, uint32_t fallback, uint32_t* number);

  // A size is given in KB. One of about 4 GB or more becomes kUnlimitedSize.
  ZuStatus readSize(const char* key, uint32_t fallbackKilobytes, uint32_t* bytes);

 private:
  ZuSubString text_;
  ZuValueParser parser_{&text_, ';', nullptr, false};
};

}  // namespace zu
