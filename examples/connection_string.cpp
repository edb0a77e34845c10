// Reads a connection string as a driver does, and reports what is wrong with it.
//
//   NK_INSTALLDIR=PREFIX connection_string 'Host={db;1};Port=5432;Colour=blue'

#include <iostream>

#include "foundation/config/attribute_parser.h"
#include "foundation/core/module_name.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/os/catalogue.h"
#include "foundation/text/numbers.h"

using namespace zu;

namespace {

ZuStatus showSettings(const ZuSubString& text) {
  ZuValueParser attributes(&text, ';', "the connection string", /*duplicatesAllowed=*/false);
  ZU_TRY(attributes.initialize());

  const ZuSubString* host = nullptr;
  ZU_TRY(attributes.getAttributeValue("HostName", "Host", host));

  uint16_t port = 5432;
  if (const ZuSubString* value = attributes.getAttributeValue("Port")) {
    ZU_TRY(convert(value->data(), value->length(), &port));
  }

  std::cout << "host " << (host ? host->view() : "localhost") << ", port " << port << '\n';
  while (const ZuSubString* key = attributes.getUnusedAttribute()) {
    std::cout << "ignored " << key->view() << '\n';
  }
  return ZuStatus::Success;
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever fails on this thread says why on this list.
  ScopedErrorList errors;

  // Without the catalogue, the text of an error is just its number.
  if (succeeded(bosSetInstallDir(nullptr))) {
    static_cast<void>(bosLoadResourceDLL(BASEHINST, 0, nullptr, nullptr));
  }

  if (succeeded(showSettings(argc > 1 ? argv[1] : ""))) return 0;
  while (const ErrorPtr error = errors.list().removeFirstError()) {
    std::cerr << "error " << toNumber(error->number()) << ": " << error->getErrorText() << '\n';
  }
  return 1;
}
