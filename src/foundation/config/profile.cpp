#include "foundation/config/profile.h"

#include "foundation/config/ini_file_cache_list.h"
#include "foundation/config/open_attempt.h"
#include "foundation/core/posting.h"
#include "foundation/core/scope_exit.h"
#include "foundation/os/name_conversion.h"
#include "foundation/text/copy_cut.h"

namespace zu {
namespace {

constexpr std::string_view kModuleExtension = ".so";

using PrivateCache = Owned<ZuIniFileCache, zuPrivateProfileTerm>;

ZuIniFileCache* openInTask(const char* file, OpenFlag mode) {
  ZuIniFileCacheList* list = ZuIniFileCacheList::ofTask();
  return list ? list->open(file, mode) : nullptr;
}

// A read does not fail, so a file that cannot be opened is worth a warning at most.
ZuIniFileCache* openToKeep(const char* file) {
  if (!file) return nullptr;
  const OpenAttempt attempt;
  ZuIniFileCache* cache = openInTask(file, OpenFlag::ReadOnly);
  if (!cache && !attempt.excuseAbsentOdbcinst(file)) attempt.turnErrorIntoWarning();
  return cache;
}

PrivateCache openQuietly(const char* file) {
  const OpenAttempt attempt;
  PrivateCache cache(file ? openInTask(file, OpenFlag::ReadOnly) : nullptr);
  attempt.withdrawError();
  return cache;
}

PrivateCache openQuietly(const char16_t* file) {
  const OpenAttempt attempt;
  NarrowName name(file);
  attempt.withdrawError();
  return name ? openQuietly(name.text()) : nullptr;
}

}  // namespace

ZuIniFileCache* zuProfileInit(const char* file) {
  return openInTask(file, OpenFlag::CreateIfMissing);
}

ZuIniFileCache* zuPrivateProfileInit(const char* file) { return zuProfileInit(file); }

void zuPrivateProfileTerm(ZuIniFileCache* cache) {
  if (ZuIniFileCacheList* list = ZuIniFileCacheList::ofTask()) list->close(cache);
}

size_t zuGetProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                          size_t size, const char* file) {
  return zuGetPrivateProfileString(section, key, fallback, buffer, size, openToKeep(file),
                                   KeyCase::Ignore);
}

uint32_t zuGetProfileInt(const char* section, const char* key, uint32_t fallback,
                         const char* file) {
  return zuGetPrivateProfileInt(section, key, fallback, openToKeep(file));
}

bool zuWriteProfileString(const char* section, const char* key, const char* value,
                          const char* file) {
  ZuIniFileCache* cache = zuProfileInit(file);
  return cache && cache->bosPutProfileString(section, key, value);
}

size_t zuGetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                 char* buffer, size_t size, const char* file) {
  return zuGetPrivateProfileString(section, key, fallback, buffer, size, openQuietly(file).get(),
                                   KeyCase::Ignore);
}

size_t zuGetPrivateProfileStringW(const char16_t* section, const char16_t* key,
                                  const char16_t* fallback, char16_t* buffer, size_t size,
                                  const char16_t* file) {
  return zuGetPrivateProfileStringW(section, key, fallback, buffer, size, openQuietly(file).get());
}

uint32_t zuGetPrivateProfileInt(const char* section, const char* key, uint32_t fallback,
                                const char* file) {
  return zuGetPrivateProfileInt(section, key, fallback, openQuietly(file).get());
}

uint32_t zuGetPrivateProfileIntW(const char16_t* section, const char16_t* key, uint32_t fallback,
                                 const char16_t* file) {
  return zuGetPrivateProfileIntW(section, key, fallback, openQuietly(file).get());
}

size_t zuGetPrivateProfileSection(const char* section, char* buffer, size_t size,
                                  const char* file) {
  const PrivateCache cache = openQuietly(file);
  return cache ? cache->bosGetProfileSection(section, buffer, size) : copyCut("", buffer, size);
}

bool zuWritePrivateProfileString(const char* section, const char* key, const char* value,
                                 const char* file) {
  const PrivateCache cache(zuPrivateProfileInit(file));
  return cache && cache->bosPutProfileString(section, key, value);
}

bool zuWritePrivateProfileStringW(const char16_t* section, const char16_t* key,
                                  const char16_t* value, const char16_t* file) {
  NarrowName name(file);
  const PrivateCache cache(name ? zuPrivateProfileInit(name.text()) : nullptr);
  return cache && zuWritePrivateProfileStringW(section, key, value, cache.get());
}

size_t zuGetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                 char* buffer, size_t size, ZuIniFileCache* cache,
                                 KeyCase keyCase) {
  return cache ? cache->bosGetProfileString(section, key, fallback, buffer, size, keyCase)
               : zustrlcpy(buffer, fallback, size);
}

size_t zuGetPrivateProfileStringW(const char16_t* section, const char16_t* key,
                                  const char16_t* fallback, char16_t* buffer, size_t size,
                                  ZuIniFileCache* cache) {
  return cache ? cache->bosGetProfileStringW(section, key, fallback, buffer, size)
               : copyCut(orEmpty(fallback), buffer, size);
}

uint32_t zuGetPrivateProfileInt(const char* section, const char* key, uint32_t fallback,
                                ZuIniFileCache* cache) {
  return cache ? cache->bosGetProfileInt(section, key, fallback) : fallback;
}

uint32_t zuGetPrivateProfileIntW(const char16_t* section, const char16_t* key, uint32_t fallback,
                                 ZuIniFileCache* cache) {
  NarrowName narrowSection(section);
  NarrowName narrowKey(key);
  if (!narrowSection || !narrowKey) return fallback;
  return zuGetPrivateProfileInt(narrowSection.text(), narrowKey.text(), fallback, cache);
}

bool zuWritePrivateProfileString(const char* section, const char* key, const char* value,
                                 ZuIniFileCache* cache) {
  if (!cache) return succeeded(fail(Message::IniFileNotOpen));
  return cache->bosPutProfileString(section, key, value);
}

bool zuWritePrivateProfileStringW(const char16_t* section, const char16_t* key,
                                  const char16_t* value, ZuIniFileCache* cache) {
  NarrowName narrowSection(section);
  NarrowName narrowKey(key);
  NarrowName narrowValue(value);
  const ScopeExit wipe([&] { memWipe(narrowValue.text(), kPathSize); });
  return narrowSection && narrowKey && narrowValue &&
         zuWritePrivateProfileString(narrowSection.text(), narrowKey.text(), narrowValue.text(),
                                     cache);
}

size_t zustrlcpy(char* destination, const char* source, size_t size) {
  return copyCut(orEmpty(source), destination, size);
}

void zuGetModFileNameW(const char* module, size_t size, char16_t* buffer) {
  PathBuffer file(module);
  file.append(kModuleExtension);
  zuGetUTF16StrFromANSIStr(file.fits() ? file.text() : module, buffer, size);
}

void zuGetModName(const char* module, char16_t* buffer, size_t size) {
  const int32_t converted = zuGetUTF16StrFromANSIStr(module, buffer, size);
  const auto length = static_cast<size_t>(converted);
  if (converted != kNotConverted && length + kModuleExtension.size() < size) {
    zuGetUTF16StrFromANSIStr(kModuleExtension.data(), buffer + length, size - length);
  }
}

}  // namespace zu
