// Whatever stands around it in a connection string, a password does not reach the trace. The input
// is the string, with a bar where the password's attribute goes.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support.h"
#include "tracer/odbc.h"
#include "tracer/options.h"
#include "tracer/printers/printers.h"

namespace zu::fuzz {
namespace {

constexpr char kSecret = '~';

constexpr FunctionSignature kConnect{
    "SQLBrowseConnect", SQL_API_SQLBROWSECONNECT, false, 2, {ArgTypes::UCharPtr, ArgTypes::SDWord},
    {1, sizeof(SDWORD)}};

template <typename Unit>
void requireHidden(const std::string& text) {
  const std::vector<Unit> units(text.begin(), text.end());
  const tagTRACESTR record{&kConnect, 0, {reinterpret_cast<uintptr_t>(units.data()), units.size()}};
  std::vector<char> line(2 * text.size());
  HandleCharData(line.data(), line.size(), &record, 0, true, sizeof(Unit) > 1);
  require(std::count(line.begin(), line.end(), kSecret) == 0);
}

void check(std::string around) {
  std::erase(around, kSecret);
  nkSetAppUnicodeType(SQL_NK_CP_UTF16);
  for (const char* attribute : {";PWD=~;", ";Password = {~}};~};", ";pwd='~;~';"}) {
    const std::string text =
        std::string(around).insert(std::min(around.find('|'), around.size()), attribute);
    requireHidden<char>(text);
    requireHidden<char16_t>(text);
  }
}

}  // namespace
}  // namespace zu::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zu::fuzz::check({data, data + size});
  return 0;
}
