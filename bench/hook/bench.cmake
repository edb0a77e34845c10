# The programs are run as the tests run them, in folders of the tests' kind.
target_include_directories(hook_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_sources(hook_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/process.cpp
                                  ${PROJECT_SOURCE_DIR}/tests/support/sandbox.cpp)
target_compile_definitions(hook_bench PRIVATE ZU_BUILD_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(hook_bench zuodbchook)
