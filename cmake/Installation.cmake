# The installed program, laid out so that it runs from any prefix: the program finds its own
# files from its own place (bin/../lib/tolvane, bin/../share/tolvane), never from the prefix it
# was built for.
#   bin/tolvane
#   lib/tolvane/       the control libraries, the script module, the snapshot agent shadow64
#   share/tolvane/     the help pages (help/) and the language files
#   share/applications, share/icons/hicolor, share/man/man1, lib/systemd/user
# The program, the help, the launcher, the icons, the manual page and the unit are installed by
# their own folders' CMakeLists.txt; the libraries and the agent here, once every folder is known.
set(TOLVANE_INSTALL_LIBDIR lib/tolvane)

# Every shared library and module of a folder below src/: each finds the others beside itself.
function(tolvane_install_libraries dir)
  if(dir MATCHES "^${CMAKE_SOURCE_DIR}/src/")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN")
        install(TARGETS ${target} LIBRARY DESTINATION ${TOLVANE_INSTALL_LIBDIR} NAMELINK_SKIP)
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    tolvane_install_libraries(${subdir})
  endforeach()
endfunction()
tolvane_install_libraries(${CMAKE_SOURCE_DIR})

# The snapshot agent is started by the program, never by the user: beside the libraries.
install(TARGETS shadow64 RUNTIME DESTINATION ${TOLVANE_INSTALL_LIBDIR})

# The Debian package: cpack -G DEB in the build folder. The libraries' dependencies come from
# dpkg-shlibdeps; the programs and libraries the program starts or opens at run time are named
# here (libcurl is opened for mail and downloads, the SVG plugins draw the icons).
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_CONTACT "Tolvane maintainers <maintainers@tolvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "folder synchronisation and backup with a copy preview")
# The extended description's lines stay within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Tolvane synchronises and backs up folders: profiles of source and target\n"
    "folders, six copy modes, a copy preview to inspect and edit before it is\n"
    "carried out, backup generations and ZIP backups, a scheduler that also runs\n"
    "as a systemd user service, and command-line runs.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_GENERATOR DEB)
# The unit names the program under the package's prefix: installed through DESTDIR, so that the
# install step sees /usr and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libqt6svg6, xdg-utils, libnotify-bin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "breeze-icon-theme, pipewire-bin | pulseaudio-utils | alsa-utils")
# No maintainer scripts: see PaketOhneLdconfig.cmake.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PaketOhneLdconfig.cmake)
include(CPack)
