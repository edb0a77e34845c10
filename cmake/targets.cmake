# Adds every source in and below the current folder to a target.
function(zu_add_folder_sources target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  target_sources(${target} PRIVATE ${sources})
endfunction()

# A shared library that is a good guest in another program's process: it throws nothing, exports
# only what is marked ZU_API, calls its own functions directly and can be unloaded.
function(zu_add_shared_library target)
  add_library(${target} SHARED)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-semantic-interposition
                                           $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  set(hidden_names ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/hidden_names.map)
  target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions
                                        LINKER:--version-script=${hidden_names})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${hidden_names})
  add_dependencies(libraries ${target})
endfunction()

# Calls command(name sources...) once for each folder, in and below the current one, that has
# sources matching the pattern. The name is made of the folder's path: foundation_text.
function(zu_for_each_folder command pattern)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${pattern})
  set(names "")
  foreach(source IN LISTS sources)
    cmake_path(GET source PARENT_PATH folder)
    string(REPLACE / _ name "${folder}")
    list(APPEND names ${name})
    list(APPEND ${name}_sources ${source})
  endforeach()
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    cmake_language(CALL ${command} ${name} ${${name}_sources})
  endforeach()
endfunction()

# Links a library to those of the named programs that this build has.
function(zu_link_programs library)
  foreach(program IN LISTS ARGN)
    if(TARGET ${program})
      target_link_libraries(${program} PRIVATE ${library})
    endif()
  endforeach()
endfunction()
