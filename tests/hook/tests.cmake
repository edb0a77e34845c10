# An application like any other: it knows the driver manager and nothing of the tracer.
if(TARGET hook_peer_test)
  add_executable(odbc_application ${CMAKE_CURRENT_LIST_DIR}/odbc_application.cpp)
  target_link_libraries(odbc_application PRIVATE odbc)
  add_library(small_driver MODULE ${CMAKE_CURRENT_LIST_DIR}/small_driver.cpp)
  target_link_libraries(small_driver PRIVATE zuodbc)
  add_dependencies(hook_peer_test odbc_application small_driver)
endif()
