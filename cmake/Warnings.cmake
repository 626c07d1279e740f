# The warnings the project's own code is kept free of, under either compiler:
# JUCE's recommended set, which for clang leaves out -Wextra.
add_library(vorlo_warnings INTERFACE)
target_link_libraries(vorlo_warnings INTERFACE juce::juce_recommended_warning_flags)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(vorlo_warnings INTERFACE -Wextra)
endif()
