# A driver that stands on the library, and a program that knows nothing of either. Like any process
# with a driver manager, the program has ICU and the ODBC libraries loaded for good.
if(TARGET unloading_peer_test)
  add_library(unloaded_driver MODULE ${CMAKE_CURRENT_LIST_DIR}/driver.cpp)
  set_target_properties(unloaded_driver PROPERTIES CXX_VISIBILITY_PRESET hidden)
  target_link_libraries(unloaded_driver PRIVATE zuodbc)

  find_package(ICU REQUIRED COMPONENTS uc)
  add_executable(unloading_host ${CMAKE_CURRENT_LIST_DIR}/host.cpp)
  target_link_options(unloading_host PRIVATE LINKER:--no-as-needed)
  target_link_libraries(unloading_host PRIVATE ICU::uc odbc odbcinst)

  add_dependencies(unloading_peer_test unloaded_driver unloading_host)
endif()
