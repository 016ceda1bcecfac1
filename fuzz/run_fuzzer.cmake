# Runs one fuzzer for a bounded number of inputs over a fresh corpus seeded from SEEDS.
file(MAKE_DIRECTORY ${CORPUS})
foreach(seed ${SEEDS})
  if(EXISTS ${seed})
    file(COPY ${seed} DESTINATION ${CORPUS})
  endif()
endforeach()
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -max_len=120000 -rss_limit_mb=4096 ${CORPUS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result})")
endif()
