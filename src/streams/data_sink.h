#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// Receives a value of any length, either by copy or in buffers that it hands out to be filled in
// place. For one thread at a time.
class ZU_API ZuDataSink : public ZuObject {
 public:
  ZuDataSink(const ZuDataSink&) = delete;
  ZuDataSink& operator=(const ZuDataSink&) = delete;

  // Releases the memory and the file that hold the data. The sink stays usable.
  virtual void freeMemory() {}

  // Prepare for the first value, and for another.
  virtual ZuStatus init() = 0;
  virtual ZuStatus reset() = 0;

  // Copies a piece. Without `more` it is the value's last.
  virtual ZuStatus writeData(const void* data, uint32_t length, bool more) = 0;

  // Hands out a buffer to be filled. Without `moreBuffers` it is the sink's last.
  virtual ZuStatus getData(void** buffer, uint32_t* size, bool* moreBuffers) = 0;

  // Tells how much was put into that buffer. With `more` the value goes on beyond it.
  virtual ZuStatus dataWritten(uint32_t length, bool more) = 0;

  // Releases what the sink should not hold while it is kept idle.
  virtual ZuStatus prepareToCache() { return ZuStatus::Success; }

  // Whether a converter uses getData and dataWritten, rather than writeData.
  bool inPlace() const { return inPlace_; }

  // A converter deletes its sink unless this is set. It asks when it lets go of the sink, which
  // must live until then.
  bool notOwned() const { return notOwned_; }
  void setNotOwned(bool notOwned) { notOwned_ = notOwned; }

 protected:
  explicit ZuDataSink(bool inPlace, bool notOwned = false)
      : inPlace_(inPlace), notOwned_(notOwned) {}

 private:
  bool inPlace_;
  bool notOwned_;
};

}  // namespace zu
