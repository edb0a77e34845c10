/*
 * Covers how paths are built, split, searched for and listed, and how libraries are found by name.
 * Most of these functions rewrite a caller's buffer of kPathSize, so small helpers wrap that
 * buffer and return plain strings to compare. Searches depend on environment variables and on
 * files written into the fixture's folder, which is also the current directory and hence the base
 * of relative results.
 */
#include "foundation/os/path.h"

#include <dlfcn.h>

#include "fixture.h"
#include "foundation/core/module_name.h"
#include "foundation/os/catalogue.h"
#include "foundation/os/file_system.h"
#include "foundation/os/library.h"
#include "foundation/os/listing.h"
#include "foundation/os/path_search.h"
#include "support/faults.h"

namespace zu {
namespace {

using Paths = InFolder;

// Runs a function that rewrites a path in place and returns the text up to the first zero. The
// status is dropped: a caller sees success or failure by the text or in errors_.
template <typename Change>
std::string changed(std::string path, Change change) {
  path.resize(kPathSize);
  static_cast<void>(change(path.data()));
  return path.c_str();
}

// The buffer starts out as "stale", so an empty result shows that a search without a find clears
// it.
std::string located(const char* name, SearchIn places) {
  return changed("stale", [&](char* path) { return bosLocateFile(path, name, places); });
}

// Calls next until it fails or gives an empty name. The buffer takes the pattern in and brings
// each name out, while handle keeps the place between calls. It has to be null at the end, when
// the listing has given up what it held.
std::vector<std::string> listed(ZuStatus (*next)(void**, char*), std::string name = "") {
  name.resize(kPathSize);
  std::vector<std::string> names;
  void* handle = nullptr;
  while (succeeded(next(&handle, name.data())) && name[0] != 0) names.emplace_back(name.c_str());
  EXPECT_EQ(handle, nullptr);
  return names;
}

TEST_F(Paths, AreComposedOfDirectoryNameAndExtension) {
  // The extension is added only to a name without one: "x.y" keeps its own, ".." stays, and the
  // dot in "/e.f/" does not count. Blanks and a bare dot at the end go first. A name with a slash
  // is not put under the directory; "e/x" starts at the current one.
  const struct {
    const char *directory, *name, *extension;
    std::string path;
  } cases[] = {
      {"/d", "x", "txt", "/d/x.txt"},         {"/d/", "x. \t", "txt", "/d/x.txt"},
      {"/d", "x.y", "txt", "/d/x.y"},         {"/d", "..", "txt", "/d/.."},
      {"/d", "/e.f/x", "txt", "/e.f/x.txt"},  {"/d", "e/x", nullptr, folder_ / "e/x"},
      {nullptr, "x", nullptr, folder_ / "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        changed("", [&](char* path) { return bospath(path, c.directory, c.name, c.extension); }),
        c.path);
  }
  char16_t path[kPathSize];
  ASSERT_OK(bospath(path, u"/d", u"\u00e9", nullptr));
  EXPECT_EQ(std::u16string(path), u"/d/\u00e9");
}

TEST_F(Paths, AreSplitAtTheLastSlashAndTheFirstDot) {
  const std::string longest(kBaseNameSize - 1, 'n');
  // The dot in "a.b/" belongs to the directory, and "c.d.e" splits into "c" and "d.e". Parts that
  // do not fit are cut: "text" to "tex", and the last name by one letter.
  const std::string cases[][4] = {{"/a/b/name.text", "/a/b/", "name", "tex"},
                                  {"a.b/c.d.e", "a.b/", "c", "d.e"},
                                  {"name", "", "name", ""},
                                  {"/", "/", "", ""},
                                  {longest + "n.x", "", longest, "x"}};
  char16_t base[kBaseNameSize];
  char16_t extension[kExtensionSize];
  for (const auto& parts : cases) {
    // A fresh copy for each case, because the call shortens the path itself to its directory.
    std::u16string path = wide(parts[0]);
    ASSERT_OK(bosParseName(path.data(), base, extension, false));
    EXPECT_EQ(path.c_str(), wide(parts[1]));
    EXPECT_EQ(base, wide(parts[2]));
    EXPECT_EQ(extension, wide(parts[3]));
  }
  // With true a base name that is too long fails instead of being cut.
  EXPECT_OK(bosParseName(wide(longest).data(), base, extension, true));
  EXPECT_FAILS(bosParseName(wide(longest + "n").data(), base, extension, true));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileNameTooLong));
}

TEST_F(Paths, RelateToTheCurrentAndTheHomeDirectory) {
  const auto absolute = [](char* path) { return bosfpath(path); };
  EXPECT_EQ(changed("a/b", absolute), folder_ / "a/b");
  EXPECT_EQ(changed("/a/b", absolute), "/a/b");
  EXPECT_EQ(changed(folder_ / "c/d", bosmpath), "c/d");
  EXPECT_EQ(changed("", [](char* path) { bosgtcwd(path, true); }), folder_ / "");
  // Without $HOME, $ZU takes its place.
  const ScopedVariable home("HOME", {});
  const ScopedVariable product("ZU", "/zu");
  EXPECT_EQ(changed("a", boshpath), "/zu/a");

  // Fits by itself but not with the current directory in front, so it stays as it was and an error
  // is posted.
  const std::string tooLong(kPathSize - 2, 'n');
  EXPECT_EQ(changed(tooLong, absolute), tooLong);
  EXPECT_FAILS(bosstcwd("missing"));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::SystemError, Message::DirectoryNotEntered));
}

TEST_F(Paths, SearchGoesThroughThePlacesInOrder) {
  using enum SearchIn;
  // "home/" may not give a double slash, and the empty entries and the missing x have to be passed
  // over.
  const ScopedVariable variables[] = {
      {"NK_INSTALLDIR", "install"},  {"HOME", "home/"},          {"ZU", "zu"},   {"ZULIB", "zulib"},
      {"LD_LIBRARY_PATH", "::x:ld"}, {"LD_RUN_PATH", "run/lib"}, {"PATH", "bin"}};
  const char* order[] = {
      "name",       "install/name", "install/lib/name", "home/name",       "zu/name",
      "zulib/name", "ld/name",      "run/lib/name",     "run/lib/../name", "bin/name"};
  for (const char* path : order) folder_.write(path, "");
  EXPECT_FAILS(bosSetInstallDir(""));
  // Every place has the file at first. Each round expects the first one left and deletes it, so
  // the next round has to go one place further.
  for (const char* path : order) {
    EXPECT_EQ(located("name", InstallDirectory | Home | ProductPath | LibraryPath | ExecutablePath),
              path);
    ASSERT_OK(bosFileDelete(path));
  }
  // install/lib exists but is a directory, so it is no find; nor is a vain search an error.
  EXPECT_EQ(located("lib", InstallDirectory), "");
  EXPECT_THAT(errors_.take(), IsEmpty());
  EXPECT_FAILS(bosSetInstallDir(""));
}

TEST_F(Paths, SearchListSurvivesAFailedAppend) {
  // Built from the inside out: each entry ends in a colon, and null adds nothing.
  RamPtr<char> list(appendPath(appendPath(appendPath(nullptr, "/a"), nullptr), "b"));
  const FailingAllocation failure;
  // The list is handed over and has to come back even when memory runs out, or it would be lost.
  list.reset(appendPath(list.release(), "c"));
  EXPECT_STREQ(list.get(), "/a:b:");
  EXPECT_TRUE(errors_.outOfMemory());
}

TEST_F(Paths, LibraryIsLoadedByItsBaseName) {
  folder_.write("lib/libbroken.so.1", "not a library");
  const std::string ownFile = std::string(ownModuleDirectory().view()) + BASEHINST + ".so";
  std::filesystem::create_symlink(ownFile, "lib/libfoo27.so");
  const ScopedVariable path("ZULIB", "lib");

  // The base name finds libfoo27.so, and blanks at its end do not count. With false the same name
  // finds nothing and posts no error.
  const Owned<void, dlclose> library(bosLoadLibrary(u"libfoo  ", true));
  ASSERT_TRUE(library);
  // dlopen gives the same handle for a file already loaded, so equal handles show that the link
  // was followed. The temporary closes its own reference.
  EXPECT_EQ(library, (Owned<void, dlclose>(dlopen(ownFile.c_str(), RTLD_NOW))));
  EXPECT_EQ(bosLoadLibrary("libfoo", false), nullptr);
  EXPECT_THAT(errors_.take(), IsEmpty());
  EXPECT_EQ(bosLoadLibrary("libbroken.so.1", false), nullptr);
  EXPECT_THAT(errors_.lastText(), HasSubstr("\"lib/libbroken.so.1\""));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::SharedLibraryError));
}

TEST_F(Paths, ListingsGiveOneNameACall) {
  for (const char* name : {"sub/b.txt", "sub/a b.txt", "sub/c.log", ".hidden/x", "plain"}) {
    folder_.write(name, "");
  }
  EXPECT_THAT(listed(bosFindFiles, "sub/*.txt"), ElementsAre("a b.txt", "b.txt"));
  // A shell would run this and list "plain", which exists; here it is only a pattern without a
  // match.
  EXPECT_THAT(listed(bosFindFiles, "$(echo plain)"), IsEmpty());
  EXPECT_THAT(listed(bosGetDirectoryNames), ElementsAre("sub"));
  EXPECT_THAT(listed(bosGetFileSystems), testing::Contains("/proc"));
}

}  // namespace
}  // namespace zu
