# Puts our boot ROM into the program folder as coleco.rom, unless the
# coleco.rom there is not ours: a user who has put the console's own BIOS
# there keeps it. A copy of ours is recognised by the checksum noted beside
# it when it was made, so a rebuilt boot ROM still replaces an older copy.
#   cmake -DBOOT_ROM=<boot.rom> -DPROGRAM_DIR=<folder> -P install_bios.cmake
set(bios ${PROGRAM_DIR}/coleco.rom)
set(note ${PROGRAM_DIR}/.coleco_rom_ours)

set(ours FALSE)
if(EXISTS ${bios} AND EXISTS ${note})
  file(READ ${note} noted)
  file(SHA256 ${bios} present)
  if(noted STREQUAL present)
    set(ours TRUE)
  endif()
endif()

if(NOT EXISTS ${bios} OR ours)
  file(COPY_FILE ${BOOT_ROM} ${bios} ONLY_IF_DIFFERENT)
  file(SHA256 ${bios} present)
  file(WRITE ${note} ${present})
endif()
