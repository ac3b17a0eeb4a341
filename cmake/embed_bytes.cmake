# Writes a file's bytes as a C++ array, so a program or library carries
# them without reading a file at run time.
#
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<symbol> -DHEADER=<include> -P embed_bytes.cmake
#
# The .cpp defines `const uint8_t NAME[]` and `const size_t NAME_size`,
# declared in HEADER.
foreach(var INPUT OUTPUT NAME HEADER)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line.
set(bytes "")
math(EXPR last "${size} - 1")
foreach(offset RANGE 0 ${last} 16)
  math(EXPR start "${offset} * 2")
  string(SUBSTRING "${hex}" ${start} 32 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
  string(APPEND bytes "    ${line}\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
  "// Made by cmake/embed_bytes.cmake from ${INPUT}; not to be edited.\n"
  "#include \"${HEADER}\"\n\n"
  "const uint8_t ${NAME}[] = {\n${bytes}};\n"
  "const size_t ${NAME}_size = ${size};\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
