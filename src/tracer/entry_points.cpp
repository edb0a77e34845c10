#include "tracer/entry_points.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include "tracer/options.h"

namespace zu {
namespace {

using enum ArgTypes;

template <typename Parameter>
constexpr uint8_t widthOf() {
  using Value = std::remove_pointer_t<Parameter>;
  return sizeof(std::conditional_t<std::is_void_v<Value>, Parameter, Value>);
}

template <typename... Parameters>
constexpr FunctionSignature signatureOf(SQLRETURN (*)(Parameters...), std::string_view name,
                                        int32_t apiId, std::array<ArgTypes, kMaxArguments> types) {
  return {name, apiId, isWide(name), sizeof...(Parameters), types, {widthOf<Parameters>()...}};
}

uintptr_t recorded(void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }
uintptr_t recorded(std::integral auto number) { return static_cast<uintptr_t>(number); }

void followUnicodeType(const tagTRACESTR& call) {
  if (call.function->apiId != SQL_API_SQLSETENVATTR) return;
  const uintptr_t attribute = call.values[1];
  const uintptr_t value = call.values[2];
  if (attribute == SQL_ATTR_APP_UNICODE_TYPE && value != 0) {
    nkSetAppUnicodeType(static_cast<int16_t>(value));
  }
}

// A call that finds no free slot is only entered, from a record of its own.
int16_t enter(const FunctionSignature& function, std::initializer_list<uintptr_t> values) {
  tagTRACESTR* record = nullptr;
  const int16_t handle = claimOwnRecord(&record);
  tagTRACESTR untracked;
  tagTRACESTR& call = record ? *record : untracked;
  call.function = &function;
  std::ranges::copy(values, call.values.begin());
  std::fill(call.values.begin() + values.size(), call.values.end(), 0);
  followUnicodeType(call);

  DoTrace(&call);
  return handle;
}

int16_t enterWith(const FunctionSignature& function, auto... arguments) {
  return enter(function, {recorded(arguments)...});
}

}  // namespace

#define ZU_DEFINE_ENTRY_POINT(name, apiId, count, ...)                                \
  int16_t Trace##name(ZU_PARAMETERS(name, count)) {                                   \
    static constexpr auto kFunction = signatureOf(name, #name, apiId, {__VA_ARGS__}); \
    return enterWith(kFunction, ZU_ARGUMENTS(count));                                 \
  }
ZU_ODBC_FUNCTIONS(ZU_DEFINE_ENTRY_POINT)

}  // namespace zu
