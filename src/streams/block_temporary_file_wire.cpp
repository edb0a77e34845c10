#include "foundation/core/posting.h"
#include "net/socket.h"
#include "streams/block_temporary_file.h"
#include "streams/byte_spans.h"

namespace zu {

ZuStatus BlkTmpFile::appendFromWire(ZuSock* pipe, uint32_t minimum, int, bool pollMode,
                                    bool* noData) {
  lastPipe_ = pipe;
  for (uint32_t received = 0; received < std::min(minimum, kWireBudget);) {
    std::span<uint8_t> room;
    ZU_TRY(makeRoom(&room));
    room = upTo(room, kWireBudget - received);

    uint32_t got = 0;
    const ZuNetStatus status = pipe->readPipe(room.data(), lengthOf(room), &got, pollMode);
    if (status == ZuNetStatus::TimedOut) continue;
    if (status == ZuNetStatus::NoData && noData) {
      *noData = true;
      break;
    }
    if (status != ZuNetStatus::Ok) return ZuStatus::Failure;
    commit(got);
    received += got;
  }
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::writeToWire(uint32_t offset, ZuSock* pipe, uint32_t length, int) {
  if (!contains(offset, length)) return fail(Message::NoPeer, " writeToWire underflow");
  for (const uint32_t end = offset + length; offset < end;) {
    std::span<const uint8_t> piece;
    ZU_TRY(pieceAt(offset, &piece));
    piece = upTo(piece, end - offset);
    ZU_TRY(successIf(pipe->writePipe(piece.data(), lengthOf(piece), false) == ZuNetStatus::Ok));
    offset += lengthOf(piece);
  }
  return ZuStatus::Success;
}

}  // namespace zu
