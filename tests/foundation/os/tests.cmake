# The library does not export the replacement of files, so its test has a copy of its own.
target_sources(foundation_os_test PRIVATE
  ${PROJECT_SOURCE_DIR}/src/foundation/os/file_replacement.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/os/system_open.cpp)
