# What a Windows program carries besides its code: a version resource (product, version,
# description, copyright, as Explorer's file properties show them), an application manifest and,
# for the window, an icon. Does nothing for other systems.
#
#   staffmerge_windows_resources(TARGET DESCRIPTION "..." MANIFEST file.manifest.in [ICON file.ico])
#
# The manifest is configured like the script, so that it carries the project's version.
function(staffmerge_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;MANIFEST;ICON" "")
    set(name ${target})
    set(description ${arg_DESCRIPTION})
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${arg_MANIFEST} ${manifest} @ONLY)
    set(icon_line "")
    if(arg_ICON)
        cmake_path(ABSOLUTE_PATH arg_ICON BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                   OUTPUT_VARIABLE icon)
        # Explorer, shortcuts and Add/Remove Programs show a program's first icon; Qt gives its
        # windows the one named IDI_ICON1.
        set(icon_line "IDI_ICON1 ICON \"${icon}\"")
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windowsresources.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    # windres reads the manifest and icon while compiling the script: a change to either
    # rebuilds it.
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${manifest};${icon}")
endfunction()
