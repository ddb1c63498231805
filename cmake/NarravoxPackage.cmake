# `cpack -G DEB` in the build folder makes one Debian package per install component (see
# NarravoxInstall.cmake): narravox, libnvcom1 and libnarravox-dev, each
# <name>_<version>-<revision>_<arch>.deb. The runtime's scripts register the component for
# the whole machine when installed, unregister it before removal and take the machine's
# registry away on purge.
set(CPACK_PACKAGE_NAME narravox)
set(CPACK_PACKAGE_VENDOR Tessaline)
set(CPACK_PACKAGE_CONTACT "Narravox developers <narravox@tessaline.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${NARRAVOX_PACKAGE_COMPONENTS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${NARRAVOX_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' own needs come from dpkg-shlibdeps; ours are found in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Each package's description is its own: a synopsis under 80 characters, then lines of at
# most 79 (CPack puts a space in front of each). No summary common to all, which CPack
# would put in front of each.

set(CPACK_DEBIAN_NARRAVOX_PACKAGE_NAME narravox)
set(CPACK_DEBIAN_NARRAVOX_PACKAGE_SECTION sound)
set(CPACK_COMPONENT_NARRAVOX_DESCRIPTION
"reads text aloud through an animated desktop character
Narravox is an in-process component (libnarravox.so) that programs call to have
a text read aloud by a character on the desktop, with the voices of espeak-ng
and flite. This package holds the component, registered for every user of the
machine, the editor narravox-console, the tools narravox-say, narravox-reg,
narravox-regsvr, narravox-voices, narravox-acs-view and narravox-help, the
characters and the help in English and German.")
# What is loaded at run time rather than linked: the shared runtime (at this version),
# the voices' data, the flite voices and Qt's window plugins.
set(CPACK_DEBIAN_NARRAVOX_PACKAGE_DEPENDS
    "libnvcom1 (= ${NARRAVOX_DEB_VERSION}), espeak-ng-data, libflite1, qt6-qpa-plugins")
# Qt's own texts (buttons, file dialogs, key names) in German when the interface is German.
set(CPACK_DEBIAN_NARRAVOX_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_DEBIAN_LIBNVCOM_PACKAGE_NAME libnvcom1)
set(CPACK_DEBIAN_LIBNVCOM_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBNVCOM_PACKAGE_MULTIARCH same)
# The loader's cache through dpkg's trigger; scripts of our own keep CPack from making
# ones that call ldconfig.
set(CPACK_DEBIAN_LIBNVCOM_PACKAGE_CONTROL_EXTRA "")
foreach(file postinst postrm triggers)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/libnvcom1.${file}
                 ${CMAKE_BINARY_DIR}/debian/libnvcom1/${file} COPYONLY)
  list(APPEND CPACK_DEBIAN_LIBNVCOM_PACKAGE_CONTROL_EXTRA
       ${CMAKE_BINARY_DIR}/debian/libnvcom1/${file})
endforeach()
file(CHMOD ${CMAKE_BINARY_DIR}/debian/libnvcom1/postinst ${CMAKE_BINARY_DIR}/debian/libnvcom1/postrm
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE)
set(CPACK_COMPONENT_LIBNVCOM_DESCRIPTION
"runtime for calling the Narravox text reader component
The functions a program uses to create the Narravox component and talk to it:
object creation through the registry, strings and variants. The component
itself comes with the package narravox.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libnarravox-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_MULTIARCH same)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libnvcom1 (= ${NARRAVOX_DEB_VERSION})")
set(CPACK_COMPONENT_DEV_DESCRIPTION
"development files for calling the Narravox text reader component
The C and C++ headers of the Narravox interface, the link to libnvcom, a
pkg-config file (narravox) and a CMake package (Narravox) for programs that
create the component and have it read texts aloud.")

set(NARRAVOX_COMPONENT_FILE
    ${CPACK_PACKAGING_INSTALL_PREFIX}/${NARRAVOX_INSTALL_COMPONENTDIR}/libnarravox.so)
set(script_dir ${CMAKE_BINARY_DIR}/debian)
set(CPACK_DEBIAN_NARRAVOX_PACKAGE_CONTROL_EXTRA "")
foreach(script postinst prerm postrm)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${script}.in ${script_dir}/${script} @ONLY)
  file(CHMOD ${script_dir}/${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  list(APPEND CPACK_DEBIAN_NARRAVOX_PACKAGE_CONTROL_EXTRA ${script_dir}/${script})
endforeach()
include(CPack)
