# Documents installed gzipped, as Debian wants them: the manual pages, built
# with scdoc from the source kept beside each program, and the changelog.
# -n keeps the name and time out of the archives, so that the same text
# always gives the same bytes.
include(GNUInstallDirs)
find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)

# Installs FILE gzipped into DESTINATION.
function(vorlo_install_gzipped file)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION" "")
    get_filename_component(name ${file} NAME)
    set(gzipped ${PROJECT_BINARY_DIR}/doc/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
                       COMMAND ${GZIP} -9 -n -c ${file} > ${gzipped}
                       DEPENDS ${file} VERBATIM)
    add_custom_target(gzipped-${name} ALL DEPENDS ${gzipped})
    install(FILES ${gzipped} DESTINATION ${arg_DESTINATION})
endfunction()

# Builds the manual page SOURCE, NAME.SECTION.scd, into man/NAME.SECTION.gz
# in the build folder, where the tests read it, and installs it into
# share/man/manSECTION.
function(vorlo_add_man_page source)
    get_filename_component(page ${source} NAME_WLE)
    string(REGEX MATCH "[1-9]$" section ${page})
    set(roff ${PROJECT_BINARY_DIR}/man/${page})
    add_custom_command(OUTPUT ${roff}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                       COMMAND ${SCDOC} < ${source} > ${roff}
                       COMMAND ${GZIP} -9 -n -f ${roff}
                       DEPENDS ${source} VERBATIM)
    add_custom_target(man-${page} ALL DEPENDS ${roff}.gz)
    install(FILES ${roff}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
