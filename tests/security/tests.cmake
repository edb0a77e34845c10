find_package(OpenSSL REQUIRED)
zu_link_programs(OpenSSL::Crypto security_test)
