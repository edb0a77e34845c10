find_package(SQLite3 REQUIRED)
zu_link_programs(SQLite::SQLite3 streams_trees_bench)
