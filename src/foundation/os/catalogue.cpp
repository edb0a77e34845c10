/*
 * Opens message catalogues for the current locale and copies texts out of them, falling back to
 * the message's number. CritOpen serialises opening and the shared catalogue's loading and
 * freeing; CritCatalog guards CatFD and the lookups. Where both are needed, CritOpen is taken
 * first, and new code must keep that order. A catalogue is swapped out under CritCatalog before it
 * is closed, so no lookup through CatFD meets a closed one.
 */
#include "foundation/os/catalogue.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/os/debug.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/path_buffer.h"
#include "foundation/text/copy_cut.h"
#include "foundation/text/copying.h"
#include "foundation/text/numbers.h"

// A macro, because as a constant of pointer type it would have to wait for an initialiser.
#define ZU_NO_CATALOGUE reinterpret_cast<nl_catd>(-1)

namespace zu {
namespace {

constexpr int kMessageSet = 1;
constexpr size_t kLongestLocaleName = 255;
constexpr uint32_t kLargestText = 4096;
constexpr const char* kFallbackLocale = "en_US";

// An empty process locale gives the fallback at once. Otherwise the first candidate that is set
// and not "C" wins: with "C", LC_MESSAGES unset and LANG de_DE, the result is de_DE.
const char* chooseLocale(const char* processLocale) {
  if (*processLocale == 0) return kFallbackLocale;
  for (const char* locale : std::initializer_list<const char*>{
           processLocale, std::getenv("LC_MESSAGES"), std::getenv("LANG")}) {
    if (locale && std::strcmp(locale, "C") != 0) return locale;
  }
  return kFallbackLocale;
}

// A file name replaces the default of module plus ".mo". For de_DE and a module m, the path ends
// in /locale/de_DE/LC_MESSAGES/m.mo.
nl_catd openForLocale(std::string_view locale, const char* module, const char* fileName) {
  PathBuffer path(InstallDirLocation);
  path.append("/locale/").append(locale.substr(0, kLongestLocaleName)).append("/LC_MESSAGES/");
  if (fileName) {
    path.append(fileName);
  } else {
    path.append(module).append(".mo");
  }
  // A path that does not fit opens nothing, rather than some file with a shortened name. As the
  // path contains a slash, catopen() does not search NLSPATH.
  return path.fits() ? catopen(path.text(), 0) : ZU_NO_CATALOGUE;
}

// The caller holds CritOpen.
nl_catd openCatalogue(const char* module, const char* fileName) {
  if (InstallDirLocation[0] == 0) return ZU_NO_CATALOGUE;
  module = orEmpty(module);
  const char* processLocale = orEmpty(std::setlocale(LC_MESSAGES, nullptr));
  const char* locale = chooseLocale(processLocale);
  debugPrint(DebugArea::Catalogue, "OpenStrings: HINST=%s\n", module);
  debugPrint(DebugArea::Catalogue, "OpenStrings: Default LC_MESSAGES=%s\n", processLocale);
  debugPrint(DebugArea::Catalogue, "OpenStrings: Using LC_MESSAGES=%s\n", locale);

  const nl_catd catalogue = openForLocale(locale, module, fileName);
  // A locale without a catalogue of its own gets the en_US one, if that exists.
  return isOpenCatalogue(catalogue) ? catalogue : openForLocale(kFallbackLocale, module, fileName);
}

// The caller holds CritCatalog.
int lookUp(nl_catd catalogue, int64_t id, char* buffer, size_t size) {
  char number[sizeof "-9223372036854775808"];
  convert(number, id);
  debugPrint(DebugArea::Catalogue, "LoadStringFromOpenFile: idResource=%s\n", number);
  const char* text = isOpenCatalogue(catalogue)
                         ? catgets(catalogue, kMessageSet, static_cast<int>(id), number)
                         : number;
  // Size 0 means that the caller vouches for a buffer large enough for the whole text and its
  // terminator. The copy is made under the lock, since the text may belong to the catalogue.
  const char* end = strCopy(buffer, size == 0 ? std::strlen(text) + 1 : size, text);
  debugPrint(DebugArea::Catalogue, "LoadStringFromOpenFile: Lookup returns: %s\n", buffer);
  return static_cast<int>(end - buffer);
}

// Waits for the lookups that still use the previous catalogue, and gives that.
nl_catd exchangeCatalogue(nl_catd catalogue) {
  const LockGuard guard(CritCatalog);
  return std::exchange(CatFD, catalogue);
}

}  // namespace

constinit ZuCriticalSection CritOpen;
constinit ZuCriticalSection CritCatalog;
nl_catd CatFD = ZU_NO_CATALOGUE;

ZuStatus bosLoadResourceDLL(const char* module, int, void*, uint32_t* references) {
  const LockGuard guard(CritOpen);
  // Only the first load opens a catalogue; later ones just count. If opening fails, the call still
  // succeeds and lookups give numbers.
  if (!isOpenCatalogue(CatFD)) {
    if (InstallDirLocation[0] == 0) return ZuStatus::Failure;
    exchangeCatalogue(openCatalogue(module, nullptr));
  }
  if (references) ++*references;
  return ZuStatus::Success;
}

ZuStatus bosFreeResourceDLL(void*, uint32_t* references) {
  const LockGuard guard(CritOpen);
  // Stops at 0 instead of wrapping.
  if (references && *references > 0) --*references;
  // Without a counter the catalogue is closed at once. The exchange comes first and waits for
  // running lookups, so closing cannot pull a text away from them.
  if (!references || *references == 0) CloseStrings(exchangeCatalogue(ZU_NO_CATALOGUE));
  return ZuStatus::Success;
}

int LoadString(const void*, int id, char* buffer, uint32_t size) {
  const LockGuard guard(CritCatalog);
  return lookUp(CatFD, id, buffer, size);
}

int LoadStringW(const void* module, int id, char16_t* buffer, uint32_t size) {
  // The text is cut only after the conversion, where no character can be split.
  char text[kLargestText];
  // Returns without writing to the buffer, so the caller must not read it after a 0.
  if (size == 0 || LoadString(module, id, text, sizeof text) == 0) return 0;
  const int length = widenFromDefaultCodePage(text, buffer, std::min(size, kLargestText));
  return length != kNotConverted ? length : zuGetUTF16StrFromANSIStr("Failed!", buffer, size);
}

// The catalogue is the caller's, apart from CatFD, and is given back with CloseStrings().
nl_catd OpenStrings(const char* module, const char* fileName) {
  const LockGuard guard(CritOpen);
  return openCatalogue(module, fileName);
}

// Takes no lock: the caller sees to it that no lookup still uses the catalogue. One that failed to
// open is ignored.
void CloseStrings(nl_catd catalogue) {
  if (isOpenCatalogue(catalogue)) catclose(catalogue);
}

int LoadStringFromOpenFile(nl_catd catalogue, uint32_t id, char* buffer, int32_t size) {
  // A negative size would turn into a huge one in the cast below; the buffer stays untouched.
  if (size < 0) return 0;
  const LockGuard guard(CritCatalog);
  return lookUp(catalogue, id, buffer, static_cast<size_t>(size));
}

}  // namespace zu
