# Two runs on one data directory: a first run finishes a level, the program restores it.
function(run_or_fail description)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${description} failed (${result})")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
run_or_fail("first run" ${HOST} --run ${FIRST} --data-dir ${DATA_DIR})
run_or_fail("second run" ${VELMORA} --headless --run ${SECOND} --data-dir ${DATA_DIR})

# The program's own store is written in the background: its last write must be on disk when it
# exits. Level 1's walkthrough without its store checks (which wait for the write) and pictures.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(STRINGS ${WALKTHROUGH} lines)
set(unchecked "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^(expect store:|screenshot )")
    string(APPEND unchecked "${line}\n")
  endif()
endforeach()
file(WRITE ${DATA_DIR}/../level1-unchecked.scn "${unchecked}")
run_or_fail("level 1 by the program" ${VELMORA} --headless --run ${DATA_DIR}/../level1-unchecked.scn --data-dir ${DATA_DIR})
run_or_fail("the run after level 1" ${VELMORA} --headless --run ${AFTER_LEVEL1} --data-dir ${DATA_DIR})
