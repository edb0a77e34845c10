/*
 * Short assertions on ZuStatus, and readable values when they fail.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "foundation/core/flags.h"
#include "foundation/core/message.h"
#include "foundation/core/status.h"

// The variadic form and the parentheses let an expression contain commas.
#define ASSERT_OK(...) ASSERT_EQ((__VA_ARGS__), ::zu::ZuStatus::Success)
#define EXPECT_OK(...) EXPECT_EQ((__VA_ARGS__), ::zu::ZuStatus::Success)
#define EXPECT_FAILS(...) EXPECT_EQ((__VA_ARGS__), ::zu::ZuStatus::Failure)

namespace zu {

// GoogleTest finds PrintTo through the argument's namespace, so it must stay in zu.
inline void PrintTo(ZuStatus status, std::ostream* out) {
  *out << (failed(status) ? "Failure" : "Success");
}

inline void PrintTo(Message message, std::ostream* out) { *out << "message " << toNumber(message); }

}  // namespace zu
