#include "foundation/os/odbc_files.h"

#include <cstdlib>

#include "foundation/os/real_user.h"

namespace zu {
namespace {

// Null when unset or empty.
const char* valueOf(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Without a password entry, the driver manager takes /home.
PathBuffer passwordHome() {
  const RealUser user;
  return PathBuffer(user.entry() && user.entry()->pw_dir ? user.entry()->pw_dir : "/home");
}

PathBuffer systemFolder() {
  const char* folder = valueOf("ODBCSYSINI");
  return PathBuffer(folder ? folder : "/etc");
}

// A name of the system's drivers file is in the system's folder, and a path is where it says.
PathBuffer systemDriversPath(const OdbcFile& file) {
  const char* name = valueOf(file.otherVariable);
  if (name && *name == '/') return PathBuffer(name);
  return systemFolder().join(name ? name : "odbcinst.ini");
}

}  // namespace

PathBuffer OdbcFile::firstPath() const {
  if (const char* named = valueOf(variable)) return PathBuffer(named);
  if (kind == Kind::Drivers) return systemDriversPath(*this);
  if (const char* named = valueOf(otherVariable)) return PathBuffer(named);
  return passwordHome().join(nameInHome);
}

PathBuffer OdbcFile::secondPath() const {
  if (kind == Kind::DataSources) return systemFolder().join("odbc.ini");
  if (valueOf(variable)) return systemDriversPath(*this);
  const char* home = valueOf("HOME");
  return home ? PathBuffer(home).join(nameInHome) : PathBuffer();
}

}  // namespace zu
