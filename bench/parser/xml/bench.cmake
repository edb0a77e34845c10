find_package(EXPAT REQUIRED)
zu_link_programs(EXPAT::EXPAT parser_xml_bench)
