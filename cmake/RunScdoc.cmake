# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scdoc on IN and writes OUT: scdoc reads only its standard input.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "scdoc could not read ${IN}")
endif()
