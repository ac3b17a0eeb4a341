# Assembles our Z80 sources with z80asm (Debian package z80asm).
find_program(Z80ASM z80asm REQUIRED)

set(CV_ROM_DIR ${CMAKE_BINARY_DIR}/roms CACHE INTERNAL "Folder of the assembled Z80 programs")

# cv_z80_rom(<name> <source.asm>): builds ${CV_ROM_DIR}/<name>.rom and a
# target rom_<name>. Sources may include files from roms/include and from
# their own folder (as "<folder>/<file>.inc", e.g. the boot ROM's parts).
function(cv_z80_rom name source)
  set(out ${CV_ROM_DIR}/${name}.rom)
  get_filename_component(source_dir ${source} DIRECTORY)
  file(GLOB incs ${CMAKE_SOURCE_DIR}/roms/include/*.inc ${source_dir}/*.inc)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CV_ROM_DIR}
    # Without a listing z80asm skips many bad lines silently and still
    # succeeds; with one it reports them and fails.
    COMMAND ${Z80ASM} -I ${CMAKE_SOURCE_DIR}/roms/include -I ${CMAKE_CURRENT_SOURCE_DIR}
            --list=${CV_ROM_DIR}/${name}.lst -o ${out} ${source}
    DEPENDS ${source} ${incs}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Assembling ${name}.rom"
    VERBATIM)
  add_custom_target(rom_${name} ALL DEPENDS ${out})
endfunction()
