#pragma once

#include <cstdint>
#include <span>

#include "foundation/codepage/converter_cache.h"
#include "foundation/codepage/substitution.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/character_cutter.h"
#include "streams/converters/pivot_pipeline.h"
#include "streams/converters/pumping_converter.h"

namespace zu {

// What the character converters share: the pipeline between a source and a sink. Text in equal code
// pages is copied unchecked. A value that has failed keeps failing until the next reset.
//
// A reset with arguments takes over the new ends once it has opened their code pages, even if it
// fails after that: source() and sink() tell.
class ZU_API BasicCharConverter : public PumpingConverter {
 public:
  ~BasicCharConverter() override;

  // Gives up the ICU converters until the next reset.
  ZuStatus prepareToCache() override;

  // From the next init or reset on, ICU converters are borrowed from the cache and follow its
  // substitution mode. It must live until they have gone back.
  void setHandleCache(ZuICUHandleCache* cache) { cache_ = cache; }

 protected:
  struct Settings {
    CodePage from = CodePage::Default;
    CodePage to = CodePage::Default;
    bool terminate = false;
  };

  BasicCharConverter(ZuDataSource* source, ZuDataSink* sink, Settings settings,
                     ReportCodePageErrors mode);

  // Each starts a value: on the ends as they are, on new ones, and on the same from their start.
  ZuStatus startValue(Settings settings);
  ZuStatus startValue(Settings settings, ZuDataSource* source, ZuDataSink* sink);
  ZuStatus restartValue();

  void expectSource() override;
  ZuStatus pump(OutputBuffer& output, Ending ending) override;

  // Takes the first piece of a value that needs converting.
  ZuStatus preFetch();

  // The part of a last buffer that is used.
  virtual std::span<uint8_t> usablePart(std::span<uint8_t> room) const { return room; }

  const Settings& settings() const { return settings_; }
  PivotPipeline& pipeline() { return pipeline_; }

  // As far as they are known without opening a converter for the purpose.
  CharacterSizes targetSizes() const;

 private:
  Route chooseRoute(const OutputBuffer& output) const override;
  Progress fillBuffer(OutputBuffer& output, Ending ending) override;
  Progress produce(std::span<uint8_t>& room, Ending ending);
  ZuStatus feedPiece();

  Settings settings_;
  ZuICUHandleCache* cache_ = nullptr;
  PivotPipeline pipeline_;
  CharacterCutter cutter_;
};

}  // namespace zu
