# Two headless runs of the same scenario must write byte-identical 1147x659 screenshots.
# -DVELMORA=program -DSCENARIO=file -DWORK=dir
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${VELMORA} --headless --run ${SCENARIO} --data-dir ${WORK}/${run}
                          --screenshot ${WORK}/${run}.png
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}")
  endif()
endforeach()
file(SHA256 ${WORK}/a.png first)
file(SHA256 ${WORK}/b.png second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two screenshots differ")
endif()
file(READ ${WORK}/a.png header LIMIT 24 HEX)
# PNG signature, IHDR, then width and height as big-endian 32-bit numbers.
string(SUBSTRING "${header}" 32 16 size)
if(NOT size STREQUAL "0000047b00000293")
  message(FATAL_ERROR "screenshot is not 1147 by 659 (IHDR size ${size})")
endif()
