# The hardening Debian builds its own packages with (dpkg-buildflags): the
# C library's checked buffer functions, a stack protector, and relocations
# resolved at start and then read-only. The editor reads settings files and
# MIDI from anywhere, so an overflow ends the program instead of running on.
# Not in the sanitizer builds, whose checks go further and would see fewer
# calls through the checked functions.
if(VORLO_SANITIZER STREQUAL "")
    # The checked functions need optimisation, which a Debug build has not.
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2> -fstack-protector-strong)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
