# A manual page written as roff beside its program, compressed at build time and installed
# as share/man/man<section>/<page>.gz. -n keeps the name and time out of the gzip header,
# so the package is the same byte for byte on every build.
function(narravox_man_page page)
  find_program(NARRAVOX_GZIP gzip REQUIRED)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${NARRAVOX_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${page} > ${out}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${page}
    COMMENT "Compressing the manual page ${name}")
  string(MAKE_C_IDENTIFIER "man_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# The packages: the runtime (narravox: programs, component, data), the shared runtime
# library named after its soname (libnvcom1) and what building a caller needs
# (libnarravox-dev). Install components carry the same split for `cmake --install
# --component`.
set(NARRAVOX_DEB_REVISION 1)
set(NARRAVOX_DEB_VERSION ${PROJECT_VERSION}-${NARRAVOX_DEB_REVISION})
set(NARRAVOX_PACKAGES narravox libnvcom1 libnarravox-dev)
set(NARRAVOX_PACKAGE_COMPONENTS narravox libnvcom dev)

# Each package's /usr/share/doc/<package>: the licence and the Debian changelog, gzip -9n
# so every build gives the same bytes.
find_program(NARRAVOX_GZIP gzip REQUIRED)
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${NARRAVOX_GZIP} -9 -n -c ${changelog} > ${changelog}.gz
  DEPENDS ${changelog}
  COMMENT "Compressing the Debian changelog")
add_custom_target(narravox_debian_changelog ALL DEPENDS ${changelog}.gz)
foreach(package component IN ZIP_LISTS NARRAVOX_PACKAGES NARRAVOX_PACKAGE_COMPONENTS)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  install(FILES ${changelog}.gz RENAME changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
# Lintian's tags that do not fit these packages, each with its reason. Programs whose
# manual page is still to be written are named, so that any other missing page is still a
# warning; such a line goes by itself once the page is there.
set(missing_pages "")
foreach(page console/narravox-console.1 tools/narravox-help/narravox-help.1)
  get_filename_component(program ${page} NAME_WE)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${page})
    string(APPEND missing_pages
           "# No manual page yet for ${program}; its --help is the reference meanwhile.\n"
           "narravox: no-manual-page [usr/bin/${program}]\n")
  endif()
endforeach()
foreach(package component IN ZIP_LISTS NARRAVOX_PACKAGES NARRAVOX_PACKAGE_COMPONENTS)
  set(overrides ${CMAKE_BINARY_DIR}/debian/lintian/${package})
  set(extra_overrides "")
  if(package STREQUAL narravox)
    set(extra_overrides "${missing_pages}")
  elseif(package STREQUAL libnvcom1)
    foreach(script postinst postrm)
      string(APPEND extra_overrides
             "# Empty on purpose: in place of CPack's ldconfig call; the trigger does that.\n"
             "libnvcom1: maintainer-script-empty [${script}]\n")
    endforeach()
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides.in ${overrides} @ONLY)
  install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          COMPONENT ${component})
endforeach()

# For callers: `pkg-config narravox` (the prefix is the one installed into, known only
# then) and `find_package(Narravox)` (relative to its own folder, so it needs no prefix).
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/debian/narravox.pc.in\"
                 \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/narravox.pc\" @ONLY)
  " COMPONENT dev)
set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Narravox)
file(RELATIVE_PATH config_to_prefix /${config_dir} /)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/NarravoxConfig.cmake.in
               ${CMAKE_BINARY_DIR}/cmake/NarravoxConfig.cmake @ONLY)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/NarravoxConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/NarravoxConfig.cmake
              ${CMAKE_BINARY_DIR}/cmake/NarravoxConfigVersion.cmake
        DESTINATION ${config_dir} COMPONENT dev)
