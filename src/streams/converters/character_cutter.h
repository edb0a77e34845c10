#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/codepage/converter_cache.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/converter_lease.h"
#include "streams/converters/held_bytes.h"
#include "streams/converters/progress.h"

namespace zu {

// Fills the buffers of a value so that a terminated one does not end inside a character: the start
// of a character that does not fit is carried into the next buffer.
class ZU_API CharacterCutter {
 public:
  // Starts a value. UTF-8 that is copied `verbatim` is cut at any byte. The cache may be null.
  ZuStatus open(CodePage codePage, bool verbatim, ZuICUHandleCache* cache);

  // Starts a value none of whose buffers is terminated. This needs no converter.
  void close();

  // Not known while the cutter is closed.
  CharacterSizes sizes() const { return rule_ == Rule::Closed ? CharacterSizes{} : sizes_; }

  size_t carried() const { return carried_.size(); }

  // `produce` works like PivotPipeline::convert. The room shrinks by the bytes of the value that
  // are in it: the terminator stands after them, as far as it fits.
  template <typename Produce>
  Progress fill(std::span<uint8_t>& room, bool terminate, Produce produce) {
    const std::span<uint8_t> buffer = room;
    if (terminate) room = room.first(room.size() - std::min<size_t>(room.size(), sizes_.min));

    Progress progress = Progress::Full;
    if (!terminate || carried_.size() <= room.size()) carried_.moveTo(room);
    if (carried_.empty()) {
      const uint8_t* fresh = room.data();
      progress = produce(room);
      if (progress == Progress::Full) follow({fresh, room.data()});
    }

    std::span<uint8_t> text(buffer.data(), room.data());
    if (terminate && progress == Progress::Full && carried_.empty()) text = cut(text);
    room = buffer.subspan(text.size());
    if (terminate) writeTerminator(room);
    return progress;
  }

 private:
  enum class Rule { Closed, Anywhere, FixedWidth, Utf8, Utf16BE, Utf16LE, Decoding };

  ZuStatus measure(CodePage codePage, ZuICUHandleCache* cache);
  Rule ruleFor(bool verbatim) const;
  void follow(std::span<const uint8_t> bytes);
  size_t incompleteEnd(std::span<const uint8_t> text) const;
  std::span<uint8_t> cut(std::span<uint8_t> text);
  void writeTerminator(std::span<uint8_t> room) const;

  Rule rule_ = Rule::Closed;
  CodePage codePage_ = CodePage::Default;  // which the sizes belong to
  CharacterSizes sizes_;
  ConverterLease follower_;  // decodes the output, where nothing else tells where characters end
  uint64_t produced_ = 0;
  HeldBytes carried_;
};

}  // namespace zu
