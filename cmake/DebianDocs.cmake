# Run by CPack on the staged tree before it is packed (CPACK_PRE_BUILD_SCRIPTS):
# /usr/share/doc/telsom with the copyright file and the compressed changelog, and
# the manual pages compressed. gzip -n: no name or time stamp, so equal input gives
# an equal package.

set(_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${_root}/bin")
  message(FATAL_ERROR "DebianDocs: no staged tree at ${_root}")
endif()

set(_doc "${_root}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${_doc}")
file(COPY_FILE "${CPACK_TELSOM_DEBIAN_DIR}/copyright" "${_doc}/copyright")
file(COPY_FILE "${CPACK_TELSOM_DEBIAN_DIR}/changelog" "${_doc}/changelog")

file(GLOB _pages "${_root}/share/man/man1/*.1")
foreach(_file IN LISTS _pages ITEMS "${_doc}/changelog")
  execute_process(COMMAND gzip -9nf "${_file}" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "DebianDocs: gzip ${_file} failed")
  endif()
endforeach()
