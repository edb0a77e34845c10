/*
 * Turns an errno value into a posted error. Both forms of bosMapError lead to post, which looks
 * the value up in kMappings and adds the message found there, with the file's name if the entry
 * asks for it. A value outside the table goes to postUnmapped, which adds a general error with the
 * number and, as a rule, the system's own words for it.
 */
#include "foundation/os/system_error.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/core/posting.h"
#include "foundation/errors/error.h"
#include "foundation/errors/message_text.h"
#include "foundation/text/copy_cut.h"

namespace zu {
namespace {

// How much of a name is shown with an error that has no message of its own.
constexpr size_t kLongestDetail = 511;

struct Mapping {
  int systemError;
  Message message;
  bool namesFile;
};

constexpr Mapping kMappings[] = {
    {EPERM, Message::NotPermitted, true},        {ENOENT, Message::FileNotFound, true},
    {EBADF, Message::BadFileDescriptor, false},  {EAGAIN, Message::FileLocked, false},
    {ENOMEM, Message::SystemOutOfMemory, false}, {EACCES, Message::AccessDenied, true},
    {EEXIST, Message::FileExists, true},         {EMFILE, Message::TooManyOpenFiles, false},
    {ENOSPC, Message::DiskFull, true},           {EROFS, Message::ReadOnlyFileSystem, true},
    {EDEADLK, Message::LockWouldDeadlock, true}, {ENOLCK, Message::NoLocksLeft, false},
};

// The detail goes to this very error: the list's last one is another when the list was full.
template <typename Unit>
void postUnmapped(int systemError, std::basic_string_view<Unit> name) {
  ZuError& error = addError(Message::SystemError) << int32_t{systemError};
  // Such an error keeps just its number. TemporaryFile::readExactly posts one when the file ends
  // too early, where no system call has failed.
  if (systemError == EIO && name.empty()) return;

  char reasonBuffer[kLongestDetail + 1];
  // This form of strerror_r returns the text and may leave the buffer untouched, so only the
  // returned pointer is to be used.
  const char* reason = strerror_r(systemError, reasonBuffer, sizeof reasonBuffer);
  error.restartParameters();
  if (name.empty()) {
    static_cast<void>(error.appendText(reason));
    return;
  }
  char16_t detail[kMessageTextSize];
  winGetString(detail, Message::SystemErrorDetail);
  // Only the first 511 units of the name are passed on here, while a mapped message is given the
  // whole name.
  if (succeeded(error.appendText(detail))) error << reason << name.substr(0, kLongestDetail);
}

template <typename Unit>
void post(int systemError, std::basic_string_view<Unit> name) {
  // ENOENT gives FileNotFound with the name and EAGAIN gives FileLocked without it; EIO is not in
  // the table and ends up in postUnmapped.
  const Mapping* mapping = std::ranges::find(kMappings, systemError, &Mapping::systemError);
  if (mapping == std::end(kMappings)) return postUnmapped(systemError, name);
  ZuError& error = addError(mapping->message);
  if (mapping->namesFile) error << name;
}

}  // namespace

void bosMapError(int systemError, const char* name) { post<char>(systemError, orEmpty(name)); }

void bosMapError(int systemError, const char16_t* name) {
  post<char16_t>(systemError, orEmpty(name));
}

}  // namespace zu
