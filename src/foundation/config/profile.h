#pragma once

// Settings in initialisation files. A file name may be a logical one, such as ".odbc.ini", which
// bosFileOpen maps to a path. All of these may be called from any thread.
//
// Under its logical name, an ODBC file is read as the driver manager reads it: odbc.ini as the
// user's file and, for the sections that it lacks or while it cannot be read, the system's, in
// $ODBCSYSINI or else in /etc; odbcinst.ini as the system's and then the user's. Writes go to the
// first of the two alone. Where each file is, foundation/os/odbc_files.h says.
//
// A read never fails: a missing file, section or key gives the default, where null means empty.
// It returns the length stored, but `size` for a value that had to be cut. With a null section it
// lists the file's sections and with a null key the section's keys, each name terminated and one
// more terminator at the end; the result then counts all the terminators.
//
// A write removes the key when the value is null, and the section when the key is. It either
// succeeds or leaves the file as it was, with the reason posted.
//
// UTF-16 texts are ISO-8859-1 in the file, and their buffer sizes count units.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

class ZuIniFileCache;

// How keys are compared. Section names always ignore case.
enum class KeyCase { Exact = 0, Ignore = 1 };

// Open a file in the task's cache, creating it when it is missing. Null on failure.
ZU_API ZuIniFileCache* zuProfileInit(const char* file);
ZU_API ZuIniFileCache* zuPrivateProfileInit(const char* file);
ZU_API void zuPrivateProfileTerm(ZuIniFileCache* cache);

// These leave the file in the cache for the life of the task.
ZU_API size_t zuGetProfileString(const char* section, const char* key, const char* fallback,
                                 char* buffer, size_t size, const char* file);
ZU_API uint32_t zuGetProfileInt(const char* section, const char* key, uint32_t fallback,
                                const char* file);
ZU_API bool zuWriteProfileString(const char* section, const char* key, const char* value,
                                 const char* file);

// These open the file and close it again.
ZU_API size_t zuGetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                        char* buffer, size_t size, const char* file);
ZU_API size_t zuGetPrivateProfileStringW(const char16_t* section, const char16_t* key,
                                         const char16_t* fallback, char16_t* buffer, size_t size,
                                         const char16_t* file);
ZU_API uint32_t zuGetPrivateProfileInt(const char* section, const char* key, uint32_t fallback,
                                       const char* file);
ZU_API uint32_t zuGetPrivateProfileIntW(const char16_t* section, const char16_t* key,
                                        uint32_t fallback, const char16_t* file);
ZU_API size_t zuGetPrivateProfileSection(const char* section, char* buffer, size_t size,
                                         const char* file);
ZU_API bool zuWritePrivateProfileString(const char* section, const char* key, const char* value,
                                        const char* file);
ZU_API bool zuWritePrivateProfileStringW(const char16_t* section, const char16_t* key,
                                         const char16_t* value, const char16_t* file);

// These work on a file that the caller holds open.
ZU_API size_t zuGetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                        char* buffer, size_t size, ZuIniFileCache* cache,
                                        KeyCase keyCase);
ZU_API size_t zuGetPrivateProfileStringW(const char16_t* section, const char16_t* key,
                                         const char16_t* fallback, char16_t* buffer, size_t size,
                                         ZuIniFileCache* cache);
ZU_API uint32_t zuGetPrivateProfileInt(const char* section, const char* key, uint32_t fallback,
                                       ZuIniFileCache* cache);
ZU_API uint32_t zuGetPrivateProfileIntW(const char16_t* section, const char16_t* key,
                                        uint32_t fallback, ZuIniFileCache* cache);
ZU_API bool zuWritePrivateProfileString(const char* section, const char* key, const char* value,
                                        ZuIniFileCache* cache);
ZU_API bool zuWritePrivateProfileStringW(const char16_t* section, const char16_t* key,
                                         const char16_t* value, ZuIniFileCache* cache);

// Copies at most size - 1 bytes and a terminator, and returns the number of bytes copied.
ZU_API size_t zustrlcpy(char* destination, const char* source, size_t size);

// A module's file name: its name in UTF-16, with ".so" appended where that fits.
ZU_API void zuGetModFileNameW(const char* module, size_t size, char16_t* buffer);
ZU_API void zuGetModName(const char* module, char16_t* buffer, size_t size);

}  // namespace zu
