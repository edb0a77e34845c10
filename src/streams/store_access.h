/*
 * Adapts a store's span-based calls to the pointer, length and flag results of the stream
 * interfaces. The two reading helpers differ in ownership: one lends a pointer into the store, the
 * other copies into the caller's room. Both advance a read position that belongs to the caller.
 */
#pragma once

// The getData calls of the sinks and sources that keep their value in a store: a MemFile or a
// SpillBuffer.

#include <cstdint>
#include <span>

#include "foundation/core/status.h"
#include "streams/byte_spans.h"

namespace zu {

template <typename Store>
ZuStatus lendRoom(Store& store, void** buffer, uint32_t* size, bool* moreBuffers) {
  std::span<uint8_t> room;
  ZU_TRY(store.makeRoom(&room));
  *buffer = room.data();
  *size = lengthOf(room);
  *moreBuffers = true;
  return ZuStatus::Success;
}

template <typename Store>
ZuStatus lendPiece(Store& store, uint32_t& position, const void** data, uint32_t* length,
                   bool* more) {
  std::span<const uint8_t> piece;
  ZU_TRY(store.pieceAt(position, &piece));
  position += lengthOf(piece);
  *data = piece.data();
  *length = lengthOf(piece);
  *more = position < store.size();
  return ZuStatus::Success;
}

template <typename Store>
ZuStatus copyPieces(Store& store, uint32_t& position, std::span<uint8_t> room, uint32_t* got,
                    bool* more) {
  // With room for 10 bytes and two pieces of 8, the passes copy 8 and then 2, and *more is true.
  // If pieceAt fails, *got and position still count the bytes already copied, but *more is not
  // set.
  for (*got = 0; !room.empty() && position < store.size();) {
    std::span<const uint8_t> piece;
    ZU_TRY(store.pieceAt(position, &piece));
    const uint32_t count = pour(piece, room);
    position += count;
    *got += count;
  }
  *more = position < store.size();
  return ZuStatus::Success;
}

}  // namespace zu
