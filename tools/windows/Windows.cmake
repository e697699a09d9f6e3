# The Windows build's own pieces: the game is a windowed program with its icon, version and
# manifest; the runner and the demo keep their console and share the manifest. Included by the
# top-level build when it targets Windows (tools/windows.sh).
set(VORTANE_WINDOWS_ICON "" CACHE FILEPATH "The game's icon (.ico) for its executable")

set(windows_resources ${CMAKE_BINARY_DIR}/windows-resources)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vortane.manifest.in ${windows_resources}/vortane.manifest @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/manifest.rc.in ${windows_resources}/manifest.rc @ONLY)
foreach(program vortane-sim vortane-demo)
    if(TARGET ${program})
        target_sources(${program} PRIVATE ${windows_resources}/manifest.rc)
    endif()
endforeach()

if(NOT VORTANE_WINDOWS_ICON)
    message(FATAL_ERROR "the game needs its icon: pass -DVORTANE_WINDOWS_ICON=FILE.ico")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/vortane.rc.in ${windows_resources}/vortane.rc @ONLY)
target_sources(vortane PRIVATE ${windows_resources}/vortane.rc)
set_target_properties(vortane PROPERTIES WIN32_EXECUTABLE ON)
