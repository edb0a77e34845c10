find_package(OpenSSL REQUIRED)
zu_link_programs(OpenSSL::Crypto security_ciphers_test)
target_compile_definitions(security_ciphers_test PRIVATE ZU_CRYPTO_LINK="${ZU_CRYPTO_LINK}")
