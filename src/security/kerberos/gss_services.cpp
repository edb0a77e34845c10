#include "security/kerberos/gss_services.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "foundation/core/flags.h"
#include "foundation/core/memory.h"
#include "foundation/core/posting.h"
#include "foundation/os/name_conversion.h"

namespace zu {

const uint8_t KERBEROS5_MECH_PRINCIPAL_NAME_BYTES[] = {0x2A, 0x86, 0x48, 0x86, 0xF7,
                                                       0x12, 0x01, 0x02, 0x02, 0x01};

namespace {

constexpr OM_uint32 kNoRequestFlags = 0;
constexpr OM_uint32 kDefaultLifetime = 0;

constinit gss_OID_desc principalNameType{sizeof KERBEROS5_MECH_PRINCIPAL_NAME_BYTES,
                                         const_cast<uint8_t*>(KERBEROS5_MECH_PRINCIPAL_NAME_BYTES)};

enum class SecurityLayer : uint8_t { None = 1, Integrity = 2, Confidentiality = 4 };

// The bits of the layers, and then three bytes of buffer size.
using LayerMessage = std::array<uint8_t, 4>;

SecurityLayer strongestOf(uint8_t offer) {
  for (const SecurityLayer layer : {SecurityLayer::Confidentiality, SecurityLayer::Integrity}) {
    if (offer & toNumber(layer)) return layer;
  }
  return SecurityLayer::None;
}

// The library takes its inputs without const, but does not change them.
gss_buffer_desc inputOf(const void* bytes, size_t length) {
  if (!bytes || length == 0) return GSS_C_EMPTY_BUFFER;
  return {length, const_cast<void*>(bytes)};
}

// Bytes that the library allocates, and gets back when the scope ends.
class Output {
 public:
  explicit Output(const ZuGSSCallMapper& gss) : gss_(gss) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() { release(); }

  // For the call that fills it.
  gss_buffer_t receive() {
    release();
    return &buffer_;
  }

  std::span<const uint8_t> bytes() const {
    return {static_cast<const uint8_t*>(buffer_.value), buffer_.length};
  }

  ZuStatus copyTo(uint8_t* out, uint32_t outMax, uint32_t* outLength) const {
    if (bytes().empty()) return ZuStatus::Success;
    if (!out || bytes().size() > outMax) return fail(Message::SecurityTokenTooLong);
    std::memcpy(out, bytes().data(), bytes().size());
    if (outLength) *outLength = static_cast<uint32_t>(bytes().size());
    return ZuStatus::Success;
  }

 private:
  void release() {
    OM_uint32 minor = 0;
    if (buffer_.value) gss_.gss_release_buffer(&minor, &buffer_);
    buffer_ = GSS_C_EMPTY_BUFFER;
  }

  const ZuGSSCallMapper& gss_;
  gss_buffer_desc buffer_ = GSS_C_EMPTY_BUFFER;
};

ZuStatus assignNarrow(Buffer<char>* copy, const char16_t* name) {
  NarrowName narrow(name);
  if (!narrow) return ZuStatus::Failure;
  return copy->assign({narrow.text(), std::strlen(narrow.text()) + 1});
}

}  // namespace

ZuGSServices::ZuGSServices(const char16_t* gssLibrary) {
  static_cast<void>(setGSSClient(gssLibrary));
}

ZuGSServices::~ZuGSServices() {
  OM_uint32 minor = 0;
  if (context_) gss_.gss_delete_sec_context(&minor, &context_, GSS_C_NO_BUFFER);
  if (target_) gss_.gss_release_name(&minor, &target_);
}

ZuStatus ZuGSServices::setGSSClient(const char16_t* name) {
  if (!name) return ZuStatus::Success;
  libraryNameLost_ = failed(assignNarrow(&libraryName_, name));
  return successIf(!libraryNameLost_);
}

ZuStatus ZuGSServices::setServicePrincipalName(const char16_t* name) {
  if (!name) return fail(Message::NoServicePrincipalName);
  ZU_TRY(assignNarrow(&principalName_, name));
  ZU_TRY(bindLibrary());
  return importTarget(&principalNameType);
}

ZuStatus ZuGSServices::setServicePrincipalName(const char* name) {
  if (!name) return fail(Message::NoServicePrincipalName);
  const RamPtr<char16_t> wide(ramAllocStrW(name, static_cast<uint32_t>(std::strlen(name))));
  return wide ? setServicePrincipalName(wide.get()) : ZuStatus::Failure;
}

ZuStatus ZuGSServices::getSecurityToken(const uint8_t* in, uint32_t inLength, uint8_t* out,
                                        uint32_t outMax, uint32_t* outLength,
                                        bool* continueNeeded) {
  if (!target_) return fail(Message::NoServicePrincipalName);
  gss_buffer_desc input = inputOf(in, inLength);
  Output token(gss_);
  OM_uint32 minor = 0;
  OM_uint32 major = advanceContext(&minor, &input, token.receive());
  if (GSS_ROUTINE_ERROR(major) == GSS_S_BAD_NAMETYPE) {
    ZU_TRY(importTarget(GSS_C_NO_OID));
    major = advanceContext(&minor, &input, token.receive());
  }
  ZU_TRY(mapGSSReturn(major, minor));
  ZU_TRY(token.copyTo(out, outMax, outLength));
  if (continueNeeded) *continueNeeded = major == GSS_S_CONTINUE_NEEDED;
  return ZuStatus::Success;
}

ZuStatus ZuGSServices::hiveFinalHandShake(const uint8_t* in, uint32_t inLength, uint8_t* out,
                                          uint32_t outMax, uint32_t* outLength) {
  gss_buffer_desc input = inputOf(in, inLength);
  Output offer(gss_);
  int confidential = 0;
  gss_qop_t protection = GSS_C_QOP_DEFAULT;
  OM_uint32 minor = 0;
  OM_uint32 major =
      gss_.gss_unwrap(&minor, context_, &input, offer.receive(), &confidential, &protection);
  ZU_TRY(mapGSSReturn(major, minor));

  LayerMessage choice;
  if (offer.bytes().size() < choice.size()) return fail(Message::GssDefectiveToken);
  if (outMax < choice.size()) return fail(Message::SecurityTokenTooLong);
  std::copy_n(offer.bytes().begin(), choice.size(), choice.begin());
  choice[0] = toNumber(strongestOf(choice[0]));

  input = inputOf(choice.data(), choice.size());
  Output answer(gss_);
  major =
      gss_.gss_wrap(&minor, context_, confidential, protection, &input, nullptr, answer.receive());
  ZU_TRY(mapGSSReturn(major, minor));
  return answer.copyTo(out, outMax, outLength);
}

ZuStatus ZuGSServices::bindLibrary() {
  if (gss_.isBound()) return ZuStatus::Success;
  if (libraryNameLost_) return fail(Message::LibraryNotLoaded, "");
  return gss_.initialize(libraryName_.data());
}

ZuStatus ZuGSServices::importTarget(gss_OID nameType) {
  OM_uint32 minor = 0;
  if (target_) {
    const OM_uint32 major = gss_.gss_release_name(&minor, &target_);
    target_ = GSS_C_NO_NAME;
    ZU_TRY(mapGSSReturn(major, minor));
  }
  gss_buffer_desc text{principalName_.size() - 1, principalName_.data()};
  const OM_uint32 major = gss_.gss_import_name(&minor, &text, nameType, &target_);
  return mapGSSReturn(major, minor);
}

OM_uint32 ZuGSServices::advanceContext(OM_uint32* minor, gss_buffer_t input, gss_buffer_t output) {
  OM_uint32 grantedFlags = 0;
  return gss_.gss_init_sec_context(minor, GSS_C_NO_CREDENTIAL, &context_, target_, GSS_C_NO_OID,
                                   kNoRequestFlags, kDefaultLifetime, GSS_C_NO_CHANNEL_BINDINGS,
                                   input, nullptr, output, &grantedFlags, nullptr);
}

}  // namespace zu
