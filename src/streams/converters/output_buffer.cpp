#include "streams/converters/output_buffer.h"

#include "streams/data_converter.h"

namespace zu {

ZuStatus OutputBuffer::open(ZuDataSink* sink) {
  return sink && !sink->inPlace() ? openOwn(sink) : openInPlace(sink);
}

ZuStatus OutputBuffer::openInPlace(ZuDataSink* sink) {
  close();
  sink_ = sink;
  inPlace_ = true;
  isLast_ = false;
  if (!sink) return failConversion();

  void* data = nullptr;
  uint32_t size = 0;
  bool moreBuffers = false;
  ZU_TRY(sink->getData(&data, &size, &moreBuffers));
  // Empty buffers without end would never take the value.
  if (size == 0 && moreBuffers) return failConversion();
  buffer_ = {static_cast<uint8_t*>(data), size};
  isLast_ = !moreBuffers;
  isOpen_ = true;
  return ZuStatus::Success;
}

ZuStatus OutputBuffer::openOwn(ZuDataSink* sink) {
  close();
  sink_ = sink;
  inPlace_ = false;
  isLast_ = false;
  if (!own_) own_ = ramAllocArray<uint8_t>(ownSize_);
  if (!own_) return ZuStatus::Failure;
  buffer_ = {own_.get(), ownSize_};
  isOpen_ = true;
  return ZuStatus::Success;
}

ZuStatus OutputBuffer::deliver(bool more) {
  const uint32_t length = used_;
  close();
  ZU_TRY(inPlace_ ? sink_->dataWritten(length, more) : sink_->writeData(own_.get(), length, more));
  return more && !isLast_ ? open(sink_) : ZuStatus::Success;
}

ZuStatus OutputBuffer::pass(std::span<const uint8_t> piece, bool more) {
  if (!more) close();
  return sink_->writeData(piece.data(), static_cast<uint32_t>(piece.size()), more);
}

void OutputBuffer::close() {
  buffer_ = {};
  used_ = 0;
  isOpen_ = false;
}

}  // namespace zu
