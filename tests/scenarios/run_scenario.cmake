# Plays one scenario with a fresh data directory: cmake -DVELMORA=... -DSCENARIO=... -DDATA_DIR=... -P
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(COMMAND ${VELMORA} --headless --run ${SCENARIO} --data-dir ${DATA_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCENARIO}: exit status ${status}")
endif()
