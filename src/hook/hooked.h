#pragma once

namespace zu {

// True while the calling thread is in a function of the driver manager that the hook called. What
// the driver manager loads meanwhile is its own.
bool isInsideDriverManager();

}  // namespace zu
