# Installed programs are stripped, as in the Debian package, even without
# --strip: their debugging information is ten times their size. Runs before
# the programs' own rules, which come from the folders included after this.
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n    set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")

# Installs a program into bin (an app bundle on macOS). strip leaves the
# compiler's name and version in it; Debian's own packages leave that section
# out, as dh_strip does, and so does this.
function(vorlo_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION bin BUNDLE DESTINATION .)
    if(CMAKE_OBJCOPY AND NOT APPLE)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${target}>\")
            endif()")
    endif()
endfunction()
