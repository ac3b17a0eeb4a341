# Fails when a source file includes from a folder above its own layer.
#
#   cmake -DROOT=<tree> -P check_layers.cmake
#
# The layers, lowest first: core/ (the console) and platform/ (SDL and the
# handheld) include nothing of ours but themselves; formats/ also includes
# core/; frontend/ may include all of them; libretro/ (the libretro core)
# core/ and formats/ only. Only platform/ includes SDL's headers.
cmake_policy(SET CMP0057 NEW)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(allowed_core core)
set(allowed_platform platform)
set(allowed_formats formats core)
set(allowed_frontend frontend formats core platform)
set(allowed_libretro libretro formats core)

set(failures "")
foreach(layer core platform formats frontend libretro)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      file(RELATIVE_PATH where "${ROOT}" "${source}")
      if(target MATCHES "^(SDL|SDL/)" AND NOT layer STREQUAL "platform")
        list(APPEND failures "${where}: includes ${target}, but only platform/ includes SDL")
      endif()
      if(target MATCHES "^([a-z_0-9]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(IS_DIRECTORY "${ROOT}/${folder}" AND NOT folder IN_LIST allowed_${layer})
          string(REPLACE ";" ", " allowed "${allowed_${layer}}")
          list(APPEND failures "${where}: includes ${target}, but ${layer}/ may include only ${allowed}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# frontend/rewind/ stands on the machine alone: core/ and itself.
file(GLOB_RECURSE sources "${ROOT}/frontend/rewind/*.h" "${ROOT}/frontend/rewind/*.cpp")
foreach(source ${sources})
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    file(RELATIVE_PATH where "${ROOT}" "${source}")
    string(REGEX MATCH "^[a-z_0-9]+" folder "${target}")
    if(target MATCHES "^[a-z_0-9]+/" AND IS_DIRECTORY "${ROOT}/${folder}"
       AND NOT target MATCHES "^(core|frontend/rewind)/")
      list(APPEND failures "${where}: includes ${target}, but frontend/rewind/ may include only core and frontend/rewind")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Includes that run against the layers:\n${text}")
endif()
message(STATUS "Every include points down the layers.")
