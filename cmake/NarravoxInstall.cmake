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
