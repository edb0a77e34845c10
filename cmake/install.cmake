# What `cmake --install` lays down. Nothing in it names the prefix, so the tree can be moved.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(header_folder ${CMAKE_INSTALL_INCLUDEDIR}/zuodbc)
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/zuodbc)

# The headers that export something, the given ones, and all that those include.
function(zu_public_headers result)
  set(root ${PROJECT_SOURCE_DIR}/src)
  set(pending ${ARGN})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*.h)
  list(FILTER headers EXCLUDE REGEX "^hook/")
  foreach(header IN LISTS headers)
    file(STRINGS ${root}/${header} exports REGEX ZU_API LIMIT_COUNT 1)
    if(NOT exports STREQUAL "")
      list(APPEND pending ${header})
    endif()
  endforeach()

  set(public "")
  while(pending)
    list(POP_BACK pending header)
    if(NOT header IN_LIST public)
      list(APPEND public ${header})
      file(STRINGS ${root}/${header} includes REGEX "^#include \"")
      list(TRANSFORM includes REPLACE "#include \"(.*)\".*" "\\1")
      list(APPEND pending ${includes})
    endif()
  endwhile()
  list(TRANSFORM public PREPEND ${root}/)
  set(${result} ${public} PARENT_SCOPE)
endfunction()

zu_public_headers(public_headers
  foundation/containers/array_of.h
  foundation/core/byte_order.h
  foundation/core/scope_exit.h
  foundation/text/primitives.h)
target_sources(zuodbc PUBLIC FILE_SET HEADERS BASE_DIRS src FILES ${public_headers})

install(TARGETS zuodbc EXPORT zuodbc FILE_SET HEADERS DESTINATION ${header_folder}
        INCLUDES DESTINATION ${header_folder})
install(TARGETS zuodbchook)
install(FILES ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/libzuodbc.so ${ZU_CRYPTO_LINK} TYPE LIB)

# Directly under the prefix, which is then the install directory that NK_INSTALLDIR names.
install(DIRECTORY ${PROJECT_BINARY_DIR}/locale/en_US DESTINATION locale)

install(EXPORT zuodbc NAMESPACE zuodbc:: FILE zuodbc-targets.cmake DESTINATION ${package_folder})
write_basic_package_version_file(zuodbc-config-version.cmake COMPATIBILITY SameMinorVersion)
install(FILES cmake/zuodbc-config.cmake ${PROJECT_BINARY_DIR}/zuodbc-config-version.cmake
        DESTINATION ${package_folder})

cmake_path(RELATIVE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
           OUTPUT_VARIABLE prefix_from_pkgconfig)
configure_file(cmake/zuodbc.pc.in zuodbc.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zuodbc.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
