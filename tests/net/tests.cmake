find_package(OpenSSL REQUIRED)
zu_link_programs(OpenSSL::SSL net_test)
target_sources(net_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tls_peer.cpp)
