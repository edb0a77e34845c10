/*
 * Manages the two ends of a conversion and the count of bytes still to come. The destructor is
 * simply a replacement of both ends by none, which deletes the owned ones. Neither setting nor
 * lowering the count can wrap it.
 */
#include "streams/data_converter.h"

#include <algorithm>
#include <utility>

#include "foundation/core/posting.h"

namespace zu {

ZuDataConverter::~ZuDataConverter() { replaceEnds(nullptr, nullptr); }

void ZuDataConverter::calculateSinkBytes(uint32_t, uint32_t) {}

ZuStatus ZuDataConverter::calculateSinkBytes(ZuTmpFileSink*, ZuTmpFileSource*, ZuDataSource**) {
  return failConversion();
}

void ZuDataConverter::replaceEnds(ZuDataSource* source, ZuDataSink* sink) {
  // An end that is passed in again is kept. The ownership flag is read here, before exchangeSource
  // clears it.
  if (source_ != source && !sourceNotOwned_) delete source_;
  if (sink_ != sink && sink_ && !sink_->notOwned()) delete sink_;
  exchangeSource(source);
  sink_ = sink;
}

ZuDataSource* ZuDataConverter::exchangeSource(ZuDataSource* source) {
  singlePass_ = false;
  sourceNotOwned_ = false;
  return std::exchange(source_, source);
}

void ZuDataConverter::announce(uint64_t bytes) {
  sinkBytes_ = static_cast<uint32_t>(std::min<uint64_t>(bytes, kUnknownSize));
}

void ZuDataConverter::countDelivered(uint32_t bytes) {
  // With 10 bytes left, a delivery of 12 leaves 0.
  if (sinkBytes_ != kUnknownSize) sinkBytes_ -= std::min(bytes, sinkBytes_);
}

ZuStatus failConversion() { return fail(Message::ConversionFailed, SqlState::GeneralError); }

}  // namespace zu
