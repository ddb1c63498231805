# Compiler settings shared by every target of ours (not by third-party code).
function(narravox_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Tests and fuzz targets look inside: they reach the internal headers of every library.
function(narravox_look_inside target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform
                                               ${CMAKE_SOURCE_DIR}/library)
endfunction()

# A GoogleTest executable registered with ctest. Tests run headless, without
# sound, and with a private config dir (set per test by the fixtures) so they
# never touch the developer's settings.
function(narravox_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  narravox_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  narravox_look_inside(${name})
  # The environment goes in front of every run of the test program (listing its tests
  # too) as its launcher: ctest properties set through the discovered test list would miss
  # the tests that list leaves out, those whose names hold square brackets.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "env;QT_QPA_PLATFORM=offscreen;NARRAVOX_AUDIO=null;NARRAVOX_SOURCE_DIR=${CMAKE_SOURCE_DIR};NARRAVOX_BUILD_DIR=${CMAKE_BINARY_DIR};XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/config;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-home/${name}/run")
  # Qt makes the runtime folder itself, but not its parent.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home/${name})
  # A parameterised case is named by its name generator (tests/support/CaseName.h), not by
  # its printed value: the raw bytes of a struct change every run.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# A libFuzzer target whose corpus folders (those of seeds, corpus, regression that exist
# beside it) replay as one ctest, so every input that once failed keeps being checked.
function(narravox_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  narravox_defaults(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  narravox_look_inside(${name})
  set(replay "")
  foreach(folder seeds corpus regression)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
      list(APPEND replay ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    endif()
  endforeach()
  add_test(NAME ${name}_replay COMMAND ${name} -runs=0 ${replay})
endfunction()

# A shared library that lets out exactly the symbols its export list names (one per line):
# the linker script is generated from the list, and the list is kept on the target
# (NARRAVOX_EXPORTS_LIST) for the test that compares it with what the library exports.
function(narravox_exports target list)
  file(STRINGS ${list} symbols REGEX "^[A-Za-z_]")
  list(JOIN symbols "; " joined)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global: ${joined};\n  local: *;\n};\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${script} NARRAVOX_EXPORTS_LIST ${list})
endfunction()

# Keeps widgets out of a target: a header of Qt Widgets included by any of its sources,
# directly or through another header, stops the build with a message. Every Qt Widgets
# header includes qtwidgetsglobal.h; this folder's copy is found before Qt's.
function(narravox_without_widgets target)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/without-widgets)
endfunction()

# The headers of one of our libraries. Its own sources (and the tests and fuzz targets
# that link it) reach every header of its folder; other targets reach only those named
# PUBLIC. Both through folders of links in the build tree, so a header is always named
# "folder/Header.h".
function(narravox_headers target)
  cmake_parse_arguments(H "" "" "PUBLIC" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(base ${CMAKE_BINARY_DIR}/headers/${target})
  file(REMOVE_RECURSE ${base})
  file(MAKE_DIRECTORY ${base}/own ${base}/public/${folder})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${base}/own/${folder} SYMBOLIC)
  foreach(header IN LISTS H_PUBLIC)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${target}: public header ${header} does not exist")
    endif()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${base}/public/${folder}/${header}
         SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${base}/own PUBLIC ${base}/public)
  set_property(TARGET ${target} PROPERTY NARRAVOX_OWN_HEADERS ${base}/own)
endfunction()

