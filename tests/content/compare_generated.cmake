# Regenerates the content into OUT and compares every file written with the committed one under
# SOURCE/content; fails naming the files that differ and the command that brings them up to date.
# -DPYTHON=python3 -DSOURCE=repository -DOUT=folder
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND ${PYTHON} ${SOURCE}/scripts/make-content ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/make-content failed (${status}):\n${output}")
endif()
file(GLOB_RECURSE generated RELATIVE ${OUT} ${OUT}/*)
if(NOT generated)
  message(FATAL_ERROR "scripts/make-content wrote nothing into ${OUT}")
endif()
list(SORT generated)
set(stale "")
foreach(path IN LISTS generated)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${path} ${SOURCE}/content/${path}
                  RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
  if(NOT differs EQUAL 0)
    string(APPEND stale "\n  content/${path}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "the committed content differs from what its generators write:${stale}\n"
                      "regenerate it with scripts/make-content and commit the result")
endif()
list(LENGTH generated count)
message(STATUS "${count} generated files match the committed content")
