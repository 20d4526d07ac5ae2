# vendix_add_man_page(<target> <description> [INCLUDE <file>]): a man page for a command-line
# program, written by help2man from the program's --help at build time (with the sections of a
# help2man include file after it) and installed in section 1, gzip-compressed as Debian keeps man
# pages (-n: no name or time in it, so the same build gives the same package).
include(GNUInstallDirs)
find_program(VENDIX_HELP2MAN help2man)
find_program(VENDIX_GZIP gzip REQUIRED)

function(vendix_add_man_page target description)
  cmake_parse_arguments(ARG "" "INCLUDE" "" ${ARGN})
  set(include_options "")
  set(include_depends "")
  if(ARG_INCLUDE)
    set(include_options "--include=${ARG_INCLUDE}")
    set(include_depends "${ARG_INCLUDE}")
  endif()
  if(NOT VENDIX_HELP2MAN)
    message(STATUS "help2man not found: no man page for ${target}")
    return()
  endif()
  set(page "${CMAKE_CURRENT_BINARY_DIR}/${target}.1")
  add_custom_command(
    OUTPUT "${page}" "${page}.gz"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${VENDIX_HELP2MAN} --no-info --version-string=${PROJECT_VERSION} --name=${description}
            ${include_options} --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${VENDIX_GZIP} -9nkf ${page}
    DEPENDS ${target} ${include_depends}
    COMMENT "Writing the man page of ${target}"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS "${page}.gz")
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endfunction()
