if(TARGET security_kerberos_peer_test)
  add_library(demanding_gss MODULE ${CMAKE_CURRENT_LIST_DIR}/demanding_gss.cpp)
  target_link_libraries(demanding_gss PRIVATE gssapi_krb5)
  add_dependencies(security_kerberos_peer_test demanding_gss)
  target_compile_definitions(security_kerberos_peer_test PRIVATE
                             ZU_DEMANDING_GSS=u"$<TARGET_FILE:demanding_gss>")
  target_link_libraries(security_kerberos_peer_test PRIVATE gssapi_krb5)
endif()
