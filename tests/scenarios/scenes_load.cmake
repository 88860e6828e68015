# Loads every scene of a build list headless, one run each, runs a few frames and fails on any
# error line of the log (but the analytics check's report of a ready service), naming the scene
# and its errors.
# -DEXE=robocity -DCONTENT=content folder -DWORK=folder for the scenarios and logs [-DFRAMES=N]
if(NOT DEFINED FRAMES)
  set(FRAMES 120)
endif()
file(READ "${CONTENT}/build.json" build_list)
string(JSON scene_count LENGTH "${build_list}" scenes)
if(scene_count EQUAL 0)
  message(FATAL_ERROR "${CONTENT}/build.json lists no scenes")
endif()
file(MAKE_DIRECTORY "${WORK}")
set(faults "")
math(EXPR last "${scene_count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${build_list}" scenes ${index} name)
  string(REPLACE "\\" "\\\\" quoted "${name}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  set(scenario "${WORK}/scene${index}.scenario")
  set(log "${WORK}/scene${index}.log")
  # The scene is checked after its first frame: a splash moves on by itself, and what it loads
  # runs the remaining frames under the same check of the log.
  file(WRITE "${scenario}" "load \"${quoted}\"\nframes 1\nexpect scene \"${quoted}\"\nframes ${FRAMES}\n")
  execute_process(COMMAND ${EXE} --content ${CONTENT} --headless --log ${log} --scenario ${scenario}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(errors "")
  if(EXISTS "${log}")
    file(STRINGS "${log}" errors REGEX "^error: ")
    # The analytics check reports a usable service on an error line too, as the game has it.
    list(REMOVE_ITEM errors "error: Analytics: the analytics service is ready")
  endif()
  if(NOT status EQUAL 0 OR errors)
    list(JOIN errors "\n    " error_lines)
    string(APPEND faults "\n  \"${name}\" (build index ${index}, exit status ${status}):\n    ${error_lines}\n${output}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "scenes of ${CONTENT}/build.json that do not load cleanly:${faults}")
endif()
message(STATUS "${scene_count} scenes loaded and ran ${FRAMES} frames without an error line")
