#pragma once

#include <cstdint>
#include <cstdio>

#include "net/connection.h"

namespace zu {

// One call of a Net-Library function: it clears the caller's error number, and reports a failure
// both there and in the object.
class ConnectionCall {
 public:
  ConnectionCall(ConnectionObject* connection, const char* function, uint32_t* error)
      : connection_(*connection), function_(function), error_(*error) {
    error_ = 0;
  }

  ConnectionObject& connection() const { return connection_; }

  // Gives 0, the result of every function that has failed.
  uint16_t fail(const char* call, int number) const {
    error_ = connection_.errorNumber = static_cast<uint16_t>(number);
    connection_.errorClass = kGeneralNetError;
    connection_.functionName = function_;
    connection_.callName = call;
    std::snprintf(connection_.errorText, sizeof connection_.errorText, "%s (%s()).", function_,
                  call);
    return 0;
  }

 private:
  ConnectionObject& connection_;
  const char* function_;
  uint32_t& error_;
};

}  // namespace zu
