# Fails when a menu screen includes a header of what acts on the machine,
# the session or the user's files: the menus hand actions back, and only
# app_do (frontend/app_do_*.cpp, frontend/app.cpp) carries them out.
#
#   cmake -DROOT=<tree> -P check_menu_includes.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(menus menu menu_main menu_settings menu_joy menu_kbd screen_confirm)
set(acting
    frontend/app.h frontend/app_do_menus.h frontend/app_rewind.h frontend/state.h frontend/cart_file.h
    frontend/kbd_file.h frontend/cheat.h frontend/editor.h frontend/help_view.h
    frontend/file_browser.h frontend/picture_file.h frontend/save_file.h frontend/game_path.h
    frontend/config_file.h frontend/data_folder.h frontend/file_bytes.h)

set(failures "")
foreach(menu ${menus})
  foreach(source "${ROOT}/frontend/${menu}.h" "${ROOT}/frontend/${menu}.cpp")
    if(NOT EXISTS "${source}")
      continue()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
      if(CMAKE_MATCH_1 IN_LIST acting)
        file(RELATIVE_PATH where "${ROOT}" "${source}")
        list(APPEND failures "${where}: includes ${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Menu screens that include what acts:\n${text}")
endif()
message(STATUS "The menu screens include nothing that acts.")
