# Applications like any other: they know the driver manager and nothing of the tracer.
if(TARGET hook_peer_test)
  add_executable(odbc_application ${CMAKE_CURRENT_LIST_DIR}/odbc_application.cpp)
  target_link_libraries(odbc_application PRIVATE odbc)
  add_executable(odbc_by_hand ${CMAKE_CURRENT_LIST_DIR}/odbc_by_hand.cpp)
  add_library(odbc_plugin MODULE ${CMAKE_CURRENT_LIST_DIR}/odbc_plugin.cpp)
  target_link_libraries(odbc_plugin PRIVATE odbc)
  add_executable(plugin_host ${CMAKE_CURRENT_LIST_DIR}/plugin_host.cpp)
  target_compile_definitions(plugin_host PRIVATE ZU_PLUGIN="$<TARGET_FILE:odbc_plugin>")
  # Its calls to its own functions go by their exported names, as the linker leaves them.
  add_library(small_driver MODULE ${CMAKE_CURRENT_LIST_DIR}/small_driver.cpp)
  target_link_libraries(small_driver PRIVATE zuodbc)
  add_dependencies(hook_peer_test odbc_application odbc_by_hand plugin_host small_driver)
endif()
