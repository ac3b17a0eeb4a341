# In a cross build the tests start the build's own programs (the program,
# the headless tool) as child processes. The kernel cannot run them
# itself, so a script runs them under the same emulator that runs the
# tests: ${CMAKE_BINARY_DIR}/target_run <program> <arguments>. Tests see
# its path as CV_TARGET_RUN.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "' '" cv_emulator_words)
set(CV_TARGET_RUN ${CMAKE_BINARY_DIR}/target_run)
file(CONFIGURE OUTPUT ${CV_TARGET_RUN}.in
     CONTENT "#!/bin/sh\nexec '${cv_emulator_words}' \"$@\"\n" @ONLY)
file(COPY ${CV_TARGET_RUN}.in DESTINATION ${CMAKE_BINARY_DIR}/target_run.d
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME ${CMAKE_BINARY_DIR}/target_run.d/target_run.in ${CV_TARGET_RUN})
add_compile_definitions(CV_TARGET_RUN="${CV_TARGET_RUN}")
