# The program folder, <build>/colecowiz/: everything the emulator needs to
# run from its own directory. The pictures and keypad skins are drawn by
# make_data from the program's font and keypad layout; our boot ROM stands
# in for the console's BIOS as coleco.rom and the demo cartridge is the
# start cartridge default.rom.
set(CV_PROGRAM_DIR ${CMAKE_BINARY_DIR}/colecowiz)

# make_data runs during the build, so a cross build takes the one of a build
# for this machine (CV_HOST_TOOLS, its build folder), which lists it.
if(CMAKE_CROSSCOMPILING)
  set(CV_HOST_TOOLS "" CACHE PATH "A build for this machine whose generators a cross build runs")
  if(NOT EXISTS ${CV_HOST_TOOLS}/host_tools.cmake)
    message(FATAL_ERROR "A cross build needs CV_HOST_TOOLS, a build for this machine with make_data built")
  endif()
  include(${CV_HOST_TOOLS}/host_tools.cmake)
else()
add_executable(make_data
  art/make_data.cpp art/art_canvas.cpp art/art_icon.cpp art/art_keypad.cpp art/art_screens.cpp
  ${CMAKE_SOURCE_DIR}/frontend/font_6x10.cpp ${CMAKE_SOURCE_DIR}/frontend/keypad_layout.cpp)
target_link_libraries(make_data PRIVATE frame_png)
export(TARGETS make_data FILE ${CMAKE_BINARY_DIR}/host_tools.cmake)
endif()

set(data_stamp ${CMAKE_CURRENT_BINARY_DIR}/program_data.stamp)
add_custom_command(
  OUTPUT ${data_stamp}
  COMMAND make_data ${CV_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${data_stamp}
  DEPENDS make_data
  COMMENT "Drawing the program's pictures and keypad skins"
  VERBATIM)

set(program_folders save set cht joy kbd txt scr roms)
list(TRANSFORM program_folders PREPEND ${CV_PROGRAM_DIR}/)

# The help text speaks of the keys the build's players press: the
# handheld's buttons, or the desktop's keys (help_desktop.txt, installed
# under the same name).
if(CV_HANDHELD)
  set(CV_HELP_TEXT ${CMAKE_CURRENT_SOURCE_DIR}/data/help.txt)
else()
  set(CV_HELP_TEXT ${CMAKE_CURRENT_SOURCE_DIR}/data/help_desktop.txt)
endif()

if(TARGET colecowiz)
  add_custom_target(program_dir ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${program_folders}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:colecowiz> ${CV_PROGRAM_DIR}/colecowiz
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CV_HELP_TEXT} ${CV_PROGRAM_DIR}/help.txt
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CV_ROM_DIR}/default.rom ${CV_PROGRAM_DIR}/default.rom
    COMMAND ${CMAKE_COMMAND} -DBOOT_ROM=${CV_ROM_DIR}/boot.rom -DPROGRAM_DIR=${CV_PROGRAM_DIR}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/install_bios.cmake
    DEPENDS ${data_stamp} ${CV_HELP_TEXT}
    COMMENT "Assembling the program folder ${CV_PROGRAM_DIR}"
    VERBATIM)
  add_dependencies(program_dir colecowiz rom_boot rom_default)
endif()

# cmake --install: the program in <prefix>/bin, its own files in
# <prefix>/share/colecowiz (each user's data folder is filled from there on
# the first start) and a menu entry in <prefix>/share/applications. Our boot
# ROM is installed as coleco.rom, whatever the build's program folder holds.
if(TARGET colecowiz AND NOT CV_HANDHELD)
  install(TARGETS colecowiz RUNTIME DESTINATION bin)
  install(DIRECTORY ${CV_PROGRAM_DIR}/ DESTINATION share/colecowiz
          FILES_MATCHING PATTERN "*.png"
          REGEX "/(save|set|cht|joy|kbd|txt|scr|roms)$" EXCLUDE)
  install(FILES ${CV_ROM_DIR}/default.rom DESTINATION share/colecowiz)
  install(FILES ${CV_HELP_TEXT} DESTINATION share/colecowiz RENAME help.txt)
  install(FILES ${CV_ROM_DIR}/boot.rom DESTINATION share/colecowiz RENAME coleco.rom)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/colecowiz.desktop DESTINATION share/applications)
  # The menu entry's icon, and the cartridge type it names (no common
  # database knows ".col").
  install(FILES ${CV_PROGRAM_DIR}/icon.png DESTINATION share/icons/hicolor/48x48/apps RENAME colecowiz.png)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/colecowiz-mime.xml DESTINATION share/mime/packages
          RENAME colecowiz.xml)
endif()
