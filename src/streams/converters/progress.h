#pragma once

namespace zu {

// Why the filling of a buffer stopped.
enum class Progress {
  Full,      // there is more than the room could take
  Hungry,    // all the input so far has gone through
  Finished,  // the whole value is out
  Failed,    // the reason has been posted
};

}  // namespace zu
