#include "foundation/config/ini.h"

#include "foundation/config/ini_file_cache.h"
#include "foundation/core/posting.h"

namespace zu {

ZuStatus ZuIni::open(const char* file) {
  if (cache_) ZU_TRY(close());
  cache_.reset(zuPrivateProfileInit(file));
  return successIf(cache_ != nullptr);
}

ZuStatus ZuIni::close() {
  cache_.reset();
  return ZuStatus::Success;
}

ZuStatus ZuIni::validState() const {
  return cache_ ? ZuStatus::Success : fail(Message::IniFileNotOpen);
}

ZuIniFileCache* ZuIni::checkedCache() const {
  return succeeded(validState()) ? cache_.get() : nullptr;
}

ZuStatus ZuIni::getEntry(const char* section, const char* key, char* buffer, uint16_t size,
                         const char* fallback, KeyCase keyCase) {
  zuGetPrivateProfileString(section, key, fallback, buffer, size, checkedCache(), keyCase);
  return ZuStatus::Success;
}

ZuStatus ZuIni::getEntry(const char* section, const char* key, int16_t* value, int16_t fallback) {
  *value = static_cast<int16_t>(
      zuGetPrivateProfileInt(section, key, static_cast<uint16_t>(fallback), checkedCache()));
  return ZuStatus::Success;
}

size_t ZuIni::getEntryWithLen(const char* section, const char* key, char* buffer, uint16_t size,
                              const char* fallback) {
  const size_t length = zuGetPrivateProfileString(section, key, fallback, buffer, size,
                                                  checkedCache(), KeyCase::Ignore);
  return cache_ ? length : 0;
}

size_t ZuIni::getSectionWithValues(const char* section, char* buffer, uint16_t size,
                                   const char* fallback) {
  if (checkedCache()) return cache_->bosGetProfileSection(section, buffer, size);
  zustrlcpy(buffer, fallback, size);
  return 0;
}

ZuStatus ZuIni::writeEntry(const char* section, const char* key, const char* value) {
  return successIf(!checkedCache() || cache_->bosPutProfileString(section, key, value));
}

ZuStatus ZuIni::deleteEntry(const char* section, const char* key) {
  return writeEntry(section, key, nullptr);
}

}  // namespace zu
