# Runs kvir-cli once and checks its exit code, its standard output and
# its standard error.
#   -DCLI=<binary> -DARGS=<arguments separated by |> -DCODE=<exit code>
#   [-DSTDOUT=<regex>] [-DSTDERR=<regex>] [-DEMPTY_STDOUT=ON]
#   [-DWRAP=<command and arguments separated by |> that runs the binary]
#   [-DSTDOUT_FILE=<file that receives standard output instead>]
#   [-DPREPARE=<command and arguments separated by |> run first, such as
#    mkfifo]
if(DEFINED PREPARE)
  string(REPLACE "|" ";" prepare "${PREPARE}")
  execute_process(COMMAND ${prepare})
endif()
string(REPLACE "|" ";" arguments "${ARGS}")
set(command ${CLI} ${arguments})
if(DEFINED WRAP)
  string(REPLACE "|" ";" wrapper "${WRAP}")
  set(command ${wrapper} ${command})
endif()
if(DEFINED STDOUT_FILE)
  execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_FILE ${STDOUT_FILE} ERROR_VARIABLE err)
  set(out "")
else()
  execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "stdout does not match '${STDOUT}':\n${out}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match '${STDERR}':\n${err}")
endif()
if(EMPTY_STDOUT AND NOT out STREQUAL "")
  message(FATAL_ERROR "stdout should be empty:\n${out}")
endif()
