# `cpack -G DEB` in the build folder makes narravox_<version>_<arch>.deb. Its scripts
# register the component for the whole machine when installed and unregister it before
# removal.
set(CPACK_PACKAGE_NAME narravox)
set(CPACK_PACKAGE_VENDOR Tessaline)
set(CPACK_PACKAGE_CONTACT "Narravox developers <narravox@tessaline.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reads text aloud through an animated desktop character")
set(CPACK_PACKAGE_DESCRIPTION "An in-process component (libnarravox.so) that programs call \
to have a text read aloud by a character on the desktop, with the editor narravox-console \
and tools.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries' own needs come from dpkg-shlibdeps; ours are found in the staged usr/lib.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# What is loaded at run time rather than linked: the voices' data, the flite voices and
# Qt's window plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, libflite1, qt6-qpa-plugins")

set(script_dir ${CMAKE_BINARY_DIR}/debian)
foreach(script postinst prerm)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${script}.in ${script_dir}/${script} @ONLY)
  file(CHMOD ${script_dir}/${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${script_dir}/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
