# Documents installed gzipped, as Debian wants them: the changelog.
# -n keeps the name and time out of the archives, so that the same text
# always gives the same bytes.
include(GNUInstallDirs)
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
