#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "streams/data_sink.h"
#include "streams/data_source.h"

namespace zu {

class ZU_API ZuTmpFileSink;
class ZU_API ZuTmpFileSource;

inline constexpr uint32_t kUnknownSize = UINT32_MAX;

// Pulls a value from a source, transforms it and pushes it into a sink. It owns both ends, unless
// they are marked as not owned. For one thread at a time.
//
// After one init, each value starts with the concrete class's reset with arguments. An output value
// is then converted; whenever the sink's last buffer is full, the caller gives the sink another and
// calls resetSink and convert again. An input value is converted after each arrival, and ends with
// the concrete class's flushSink.
class ZU_API ZuDataConverter : public ZuObject {
 public:
  ZuDataConverter(const ZuDataConverter&) = delete;
  ZuDataConverter& operator=(const ZuDataConverter&) = delete;
  ~ZuDataConverter() override;

  // Goes on until the source is exhausted or the sink's last buffer is full.
  virtual ZuStatus convert() = 0;

  virtual ZuStatus init() = 0;

  // Starts the same value again, in both ends too.
  virtual ZuStatus reset() = 0;

  // Takes the sink's next buffer.
  virtual ZuStatus resetSink() = 0;

  // Sets sinkBytes from the size of the source, as far as fixed widths allow. Either count may be
  // kUnknownSize.
  virtual void calculateSinkBytes(uint32_t bytes, uint32_t characters);

  // Sets sinkBytes exactly, by running the whole value into cacheSink, which must be marked as not
  // owned and live while the value is read. The converter takes cacheSource as its source, and
  // *oldSource gets whichever of the two sources it does not hold in the end.
  virtual ZuStatus calculateSinkBytes(ZuTmpFileSink* cacheSink, ZuTmpFileSource* cacheSource,
                                      ZuDataSource** oldSource);

  // Releases what the converter should not hold while it is kept idle.
  virtual ZuStatus prepareToCache() { return ZuStatus::Success; }

  ZuDataSource* source() const { return source_; }
  ZuDataSink* sink() const { return sink_; }

  // The bytes that are still to be delivered, without a terminator, or kUnknownSize. No reset
  // changes it.
  uint32_t sinkBytes() const { return sinkBytes_; }
  void setSinkBytes(uint32_t bytes) { sinkBytes_ = bytes; }

  // Promises that the next convert sees the whole rest of the value. Every reset clears it.
  bool singlePass() const { return singlePass_; }
  void setSinglePass(bool singlePass) { singlePass_ = singlePass; }

  // Every reset with arguments clears it.
  bool sourceNotOwned() const { return sourceNotOwned_; }
  void setSourceNotOwned(bool notOwned) { sourceNotOwned_ = notOwned; }

 protected:
  explicit ZuDataConverter(ZuDataSource* source = nullptr, ZuDataSink* sink = nullptr)
      : source_(source), sink_(sink) {}

  // Deletes the owned ends that are replaced by others, and clears the flags of the last value.
  void replaceEnds(ZuDataSource* source, ZuDataSink* sink);

  // As replaceEnds, but the sink stays and the old source is given back instead of deleted.
  ZuDataSource* exchangeSource(ZuDataSource* source);

  // A size that 32 bits cannot hold is unknown.
  void announce(uint64_t bytes);
  void countDelivered(uint32_t bytes);

 private:
  ZuDataSource* source_;
  ZuDataSink* sink_;
  uint32_t sinkBytes_ = kUnknownSize;
  bool singlePass_ = false;
  bool sourceNotOwned_ = false;
};

// For what a converter cannot do at all, or not in its present state.
ZU_API ZuStatus failConversion();

}  // namespace zu
