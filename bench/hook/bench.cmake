# The programs are run as the tests run them, in folders of the tests' kind.
target_include_directories(hook_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_sources(hook_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/process.cpp
                                  ${PROJECT_SOURCE_DIR}/tests/support/sandbox.cpp)
target_compile_definitions(hook_bench PRIVATE ZU_BUILD_DIR="${PROJECT_BINARY_DIR}")

# A program that times the loader from inside, with and without the hook.
enable_language(C)
add_executable(loader_cycles ${CMAKE_CURRENT_LIST_DIR}/loader_cycles.c)
add_library(bench_plugin MODULE ${CMAKE_CURRENT_LIST_DIR}/bench_plugin.c)
foreach(target loader_cycles bench_plugin)
  # The project's warnings of C++ alone have no meaning for these C sources.
  get_target_property(options ${target} COMPILE_OPTIONS)
  list(REMOVE_ITEM options -Wnon-virtual-dtor -Woverloaded-virtual)
  set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
endforeach()
add_dependencies(hook_bench zuodbchook loader_cycles bench_plugin)
