# Run by CPack after it made the Debian package. The program's libraries lie below usr/lib/tolvane
# and are found through the program's RPATH, so the package needs no maintainer scripts; CPack's
# DEB generator writes an ldconfig call into postinst and postrm whenever a library lies one level
# below usr/lib. The package is built again from its own contents without those two scripts.
find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(baum "${deb}.inhalt")
  file(REMOVE_RECURSE "${baum}")
  execute_process(COMMAND ${DPKG_DEB} --raw-extract "${deb}" "${baum}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${baum}/DEBIAN/postinst" "${baum}/DEBIAN/postrm")
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group -Zgzip --build "${baum}" "${deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${baum}")
endforeach()
