find_package(OpenSSL REQUIRED)
zu_link_programs(OpenSSL::SSL net_bench)

# The servers are those of the tests.
target_include_directories(net_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_sources(net_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/loopback.cpp
                                 ${PROJECT_SOURCE_DIR}/tests/net/tls_peer.cpp)
