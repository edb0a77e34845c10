#pragma once

// Marks a class, function or object as part of the library's interface. All else is hidden.
#define ZU_API __attribute__((visibility("default")))
