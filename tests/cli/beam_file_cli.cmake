# A beam file written by kvir-cli beam computes bit for bit what the same
# options on the line compute, and a truncated one is refused with exit 2
# and one line naming the file.
#   -DCLI=<kvir-cli> -DDIR=<folder for the files>
set(options --length 3.2 --c1 5e6 --elements 240 --load M --T -300 --variant B --f 700)
set(file ${DIR}/cli_beam.kvir)
execute_process(COMMAND ${CLI} beam ${options} OUTPUT_FILE ${file} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "kvir-cli beam: exit code ${code}")
endif()
execute_process(COMMAND ${CLI} solve --imag --beam ${file} OUTPUT_VARIABLE from_file ERROR_VARIABLE notes
                RESULT_VARIABLE code)
execute_process(COMMAND ${CLI} solve --imag ${options} OUTPUT_VARIABLE from_line)
if(NOT code EQUAL 0 OR NOT notes STREQUAL "" OR NOT from_file STREQUAL from_line OR from_line STREQUAL "")
  message(FATAL_ERROR "solve --beam differs from the same options (exit ${code}, notes '${notes}')")
endif()

execute_process(COMMAND ${CLI} solve --beam ${file} --c2 7e6 OUTPUT_QUIET ERROR_VARIABLE notes)
if(NOT notes MATCHES "^kvir-cli: --c2 7e6 overrides 1e\\+08 from [^\n]*cli_beam.kvir\n$")
  message(FATAL_ERROR "an override is not reported: '${notes}'")
endif()

file(READ ${file} text)
string(SUBSTRING "${text}" 0 200 truncated)
file(WRITE ${file} "${truncated}")
execute_process(COMMAND ${CLI} solve --beam ${file} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^kvir-cli: [^\n]*cli_beam.kvir: not a beam file: [^\n]*\n$")
  message(FATAL_ERROR "a truncated file: exit ${code}, stdout '${out}', stderr '${err}'")
endif()
