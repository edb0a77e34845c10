find_package(OpenSSL REQUIRED)
zu_link_programs(OpenSSL::Crypto foundation_secrets_bench)
