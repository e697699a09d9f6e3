# Where an installed game lives. By default the program and its data sit side by side in
# LIBDIR/vortane, where the game looks for its data beside its real executable. A packager may put
# the data elsewhere (a distribution's shared game data directory): links beside the program then
# lead the game to it, so the game itself never needs to know the layout.
set(VORTANE_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBDIR}/vortane CACHE STRING
    "Directory of the installed program, relative to the prefix")
set(VORTANE_INSTALL_DATADIR ${VORTANE_INSTALL_GAMEDIR} CACHE STRING
    "Directory of the installed data set, relative to the prefix")
set(VORTANE_SYSTEM_FONT "" CACHE FILEPATH
    "Install a link to this font file in place of the data set's copy of it")

# vortane_install_link(DIR NAME TARGET): installs DIR/NAME as a symbolic link to TARGET. DIR and a
# relative TARGET are taken from the prefix and the link made relative, so the installed tree works
# from any prefix and under DESTDIR; an absolute TARGET stays absolute.
function(vortane_install_link dir name target)
    if(IS_ABSOLUTE "${target}")
        set(link_target "${target}")
    else()
        file(RELATIVE_PATH link_target "/prefix/${dir}" "/prefix/${target}")
    endif()
    string(MAKE_C_IDENTIFIER "${dir}/${name}" link_id)
    set(link "${CMAKE_BINARY_DIR}/install-links/${link_id}/${name}")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-links/${link_id}")
    file(CREATE_LINK "${link_target}" "${link}" SYMBOLIC)
    install(FILES "${link}" DESTINATION "${dir}")
endfunction()
