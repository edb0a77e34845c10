# Applications like any other: they know the driver manager and nothing of the tracer.
if(TARGET hook_peer_test)
  enable_language(C)
  set(hook_tests ${CMAKE_CURRENT_LIST_DIR})
  add_executable(odbc_application ${hook_tests}/odbc_application.cpp)
  target_link_libraries(odbc_application PRIVATE odbc)
  add_executable(odbc_by_hand ${hook_tests}/odbc_by_hand.cpp)
  add_library(odbc_plugin MODULE ${hook_tests}/odbc_plugin.cpp)
  target_link_libraries(odbc_plugin PRIVATE odbc)
  add_executable(plugin_host ${hook_tests}/plugin_host.cpp)
  target_compile_definitions(plugin_host PRIVATE ZU_PLUGIN="$<TARGET_FILE:odbc_plugin>")
  add_dependencies(plugin_host odbc_plugin)
  # Its calls to its own functions go by their exported names, as the linker leaves them.
  add_library(small_driver MODULE ${hook_tests}/small_driver.cpp)
  target_link_libraries(small_driver PRIVATE zuodbc)
  add_dependencies(hook_peer_test odbc_application odbc_by_hand plugin_host small_driver)

  # Makes TARGET of KIND (executable, shared or module) from odbc_calls.c or another SOURCE, built
  # and linked with the options given. A program with EXPORTS offers its names to its plug-ins.
  function(zu_add_hook_shape target kind)
    cmake_parse_arguments(PARSE_ARGV 2 shape "EXPORTS" "SOURCE" "COMPILE;LINK;LIBRARIES;DEFINES")
    if(NOT shape_SOURCE)
      set(shape_SOURCE odbc_calls.c)
    endif()
    if(kind STREQUAL executable)
      add_executable(${target} ${hook_tests}/${shape_SOURCE})
      set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ${shape_EXPORTS})
    else()
      string(TOUPPER ${kind} type)
      add_library(${target} ${type} ${hook_tests}/${shape_SOURCE})
    endif()
    # The project's warnings of C++ alone have no meaning for these C sources, and the programs
    # are built as others build theirs, without the sanitizers.
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(REMOVE_ITEM options -Wnon-virtual-dtor -Woverloaded-virtual)
    list(FILTER options EXCLUDE REGEX "sanitize|omit-frame-pointer")
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
    get_target_property(options ${target} LINK_OPTIONS)
    if(options)
      list(FILTER options EXCLUDE REGEX "sanitize")
      set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
    endif()
    target_compile_options(${target} PRIVATE ${shape_COMPILE})
    target_compile_definitions(${target} PRIVATE ${shape_DEFINES})
    target_link_options(${target} PRIVATE ${shape_LINK})
    target_link_libraries(${target} PRIVATE ${shape_LIBRARIES})
    add_dependencies(hook_peer_test ${target})
  endfunction()

  # The one program, in the shapes that linkers and loaders give programs.
  set(non_pie COMPILE -fno-pie LINK -no-pie)
  set(program DEFINES ZU_CALLS_MAIN LIBRARIES odbc)
  zu_add_hook_shape(calls_pie executable ${program})
  zu_add_hook_shape(calls_non_pie executable ${program} ${non_pie})
  zu_add_hook_shape(calls_lazy executable ${program} LINK -Wl,-z,lazy)
  zu_add_hook_shape(calls_now executable ${program} LINK -Wl,-z,now)
  zu_add_hook_shape(calls_no_plt executable ${program} COMPILE -fno-plt)
  zu_add_hook_shape(calls_no_plt_now executable ${program} COMPILE -fno-plt LINK -Wl,-z,now)
  zu_add_hook_shape(calls_no_relro executable ${program} LINK -Wl,-z,norelro)
  zu_add_hook_shape(calls_gold executable ${program} LINK -fuse-ld=gold)
  zu_add_hook_shape(calls_gold_non_pie executable ${program} COMPILE -fno-pie
                    LINK -no-pie -fuse-ld=gold)
  zu_add_hook_shape(calls_lld executable ${program} LINK -fuse-ld=lld)
  zu_add_hook_shape(calls_lld_non_pie executable ${program} COMPILE -fno-pie
                    LINK -no-pie -fuse-ld=lld)
  zu_add_hook_shape(calls_from_default_scope executable DEFINES ZU_CALLS_MAIN ZU_FROM_DEFAULT_SCOPE)
  zu_add_hook_shape(calls_reloading executable
                    DEFINES ZU_CALLS_MAIN ZU_FROM_DEFAULT_SCOPE ZU_RELOADS)
  set(when_loaded ZU_CALLS_WHEN_LOADED ZU_CALLS_ENTRY=callsWhenLoaded)
  zu_add_hook_shape(calls_before_main executable DEFINES ZU_CALLS_MAIN ${when_loaded}
                    LIBRARIES odbc)

  # The calls made by libraries: one whose code is not position-independent and so is patched
  # where it lies, and one or two that are linked at fixed addresses, under a program that is too.
  zu_add_hook_shape(calls_text_relocations shared COMPILE -fno-pic -mcmodel=large
                    LINK -Wl,-z,notext LIBRARIES odbc)
  zu_add_hook_shape(calls_fixed_first shared LINK -Wl,-Ttext-segment=0x10000000 LIBRARIES odbc)
  zu_add_hook_shape(calls_fixed_second shared DEFINES ZU_CALLS_ENTRY=runMoreCalls
                    LINK -Wl,-Ttext-segment=0x20000000 LIBRARIES odbc)
  zu_add_hook_shape(calls_library_when_loaded shared DEFINES ${when_loaded} LIBRARIES odbc)
  zu_add_hook_shape(calls_through_library_when_loaded executable SOURCE calls_main.c
                    LIBRARIES calls_library_when_loaded)
  zu_add_hook_shape(calls_through_text_relocations executable SOURCE calls_main.c
                    LIBRARIES calls_text_relocations)
  zu_add_hook_shape(calls_through_fixed_library executable SOURCE calls_main.c ${non_pie}
                    LIBRARIES calls_fixed_first)
  zu_add_hook_shape(calls_through_fixed_libraries executable SOURCE calls_main.c ${non_pie}
                    DEFINES ZU_TWO_LIBRARIES LIBRARIES calls_fixed_first calls_fixed_second)

  # Plug-ins, linked with the driver manager or relying on their host's, and their hosts.
  zu_add_hook_shape(calls_plugin module LIBRARIES odbc)
  zu_add_hook_shape(calls_plugin_on_host module LINK -Wl,-z,lazy)
  zu_add_hook_shape(calls_plugin_when_loaded module DEFINES ${when_loaded} LIBRARIES odbc)
  zu_add_hook_shape(calls_host executable SOURCE calls_host.c)
  zu_add_hook_shape(calls_host_with_odbc executable SOURCE calls_host.c
                    LINK -Wl,--no-as-needed LIBRARIES odbc)
  zu_add_hook_shape(calls_host_with_own_exec_direct executable EXPORTS SOURCE calls_host.c
                    DEFINES ZU_OWN_EXEC_DIRECT LINK -Wl,--no-as-needed LIBRARIES odbc)

  # Programs that need no ODBC, and what they load.
  zu_add_hook_shape(lifetime_plugin module SOURCE lifetime_plugin.c)
  zu_add_hook_shape(lifetime_plugin_looking_up module SOURCE lifetime_plugin.c
                    DEFINES ZU_LOOKS_UP_WHEN_LOADED)
  zu_add_hook_shape(loader_threads executable EXPORTS SOURCE loader_threads.c)
  zu_add_hook_shape(quiet_program executable SOURCE quiet_program.c)
  zu_add_hook_shape(own_names_library shared SOURCE own_names.c DEFINES ZU_OWN_NAMES_LIBRARY)
  zu_add_hook_shape(own_names executable SOURCE own_names.c LIBRARIES own_names_library odbc)

  # A C++ run time of the program's own, found first along its path, under programs with and
  # without ODBC.
  zu_add_hook_shape(bundled_runtime shared SOURCE bundled_runtime.c LINK -Wl,-soname,libstdc++.so.6)
  set_target_properties(bundled_runtime PROPERTIES LIBRARY_OUTPUT_DIRECTORY
                        ${PROJECT_BINARY_DIR}/lib/bundled OUTPUT_NAME stdc++ SUFFIX .so.6)
  set(bundling LINK -Wl,--no-as-needed -Wl,--enable-new-dtags)
  zu_add_hook_shape(quiet_program_bundling executable SOURCE quiet_program.c ${bundling}
                    LIBRARIES bundled_runtime)
  zu_add_hook_shape(calls_bundling executable ${program} ${bundling} LIBRARIES bundled_runtime)
endif()
