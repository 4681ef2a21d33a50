# cmake -DBUILD_DIR=... -DWORK=... -DBUILT=velmora -DSCENARIO=file -P relocatable_install.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install exited with ${status}")
endif()
# Moved after installing: nothing may depend on the prefix it was installed into.
file(RENAME ${WORK}/prefix ${WORK}/moved)
set(installed ${WORK}/moved/bin/velmora)

function(play program picture)
  file(MAKE_DIRECTORY ${WORK}/data-${picture})
  execute_process(COMMAND ${program} --headless --run ${SCENARIO} --data-dir ${WORK}/data-${picture}
                          --screenshot ${WORK}/${picture}.png
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program}: exit status ${status}\n${out}${err}")
  endif()
endfunction()
play(${installed} installed)
play(${BUILT} built)
file(SHA256 ${WORK}/installed.png installed_picture)
file(SHA256 ${WORK}/built.png built_picture)
if(NOT installed_picture STREQUAL built_picture)
  message(FATAL_ERROR "the installed program draws another picture than the built one")
endif()

# Window mode is handed to the installed window program (here it stops at the missing settings
# file, before any window opens).
execute_process(COMMAND ${installed} --settings ${WORK}/no-such-settings.json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR err MATCHES "cannot start the window program" OR NOT err MATCHES "no-such-settings")
  message(FATAL_ERROR "the installed program did not hand window mode on (status ${status})\n${err}")
endif()

# Without its drawing module the program still plays: each picture fails as not written, and why
# is said once.
file(GLOB module ${WORK}/moved/libexec/velmora/velmora-drawing.so)
file(REMOVE ${module})
file(WRITE ${WORK}/pictures.scn "screenshot ${WORK}/a.png\nscreenshot ${WORK}/b.png\n")
execute_process(COMMAND ${installed} --headless --run ${WORK}/pictures.scn --data-dir ${WORK}/data-nomodule
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "cannot load the drawing module" told "${err}")
string(REGEX MATCHALL "[(]not written[)]" failed "${out}")
list(LENGTH told toldCount)
list(LENGTH failed failedCount)
if(NOT status EQUAL 1 OR NOT toldCount EQUAL 1 OR NOT failedCount EQUAL 2 OR EXISTS ${WORK}/a.png)
  message(FATAL_ERROR "without its drawing module (status ${status}):\n${out}${err}")
endif()

# What it read was its own copy: without it, the installed program names the file it missed.
# Built-in content missing or broken is fatal: exit status 1 and the file named.
file(REMOVE ${WORK}/moved/share/velmora/shell.json)
execute_process(COMMAND ${installed} --headless --frames 1 --data-dir ${WORK}/data-broken
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "moved/share/velmora/shell.json")
  message(FATAL_ERROR "the installed program did not read its own content (status ${status})\n${err}")
endif()
file(WRITE ${WORK}/moved/share/velmora/shell.json "{\"library\": \"shell\", \"symbols\": {\"Mainclass\": {\"frames\": 0}}}")
execute_process(COMMAND ${installed} --headless --frames 1 --data-dir ${WORK}/data-broken
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "moved/share/velmora/shell.json" OR NOT err MATCHES "Mainclass")
  message(FATAL_ERROR "a broken built-in library did not stop the program naming file and entry (status ${status})\n${err}")
endif()
