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

# A beam file of corrected values is read back without a correction: the
# same text again from `beam --beam`, and the numbers of the options it
# was made from (supports beyond the end and on one another).
foreach(supports "--u1|2.003|--u2|2" "--u1|3|--u2|3" "--u1|0|--u2|0" "--u1|1.9999|--u2|2.0031|--variant|B")
  string(REPLACE "|" ";" supports "${supports}")
  execute_process(COMMAND ${CLI} beam ${supports} OUTPUT_FILE ${file} RESULT_VARIABLE code)
  execute_process(COMMAND ${CLI} beam --beam ${file} OUTPUT_VARIABLE again ERROR_VARIABLE notes)
  file(READ ${file} first)
  if(NOT code EQUAL 0 OR NOT notes STREQUAL "" OR NOT again STREQUAL first)
    message(FATAL_ERROR "${supports}: the file's beam is corrected again ('${notes}')")
  endif()
  execute_process(COMMAND ${CLI} solve --f 100 --beam ${file} OUTPUT_VARIABLE from_file)
  execute_process(COMMAND ${CLI} solve --f 100 ${supports} OUTPUT_VARIABLE from_line ERROR_QUIET)
  if(NOT from_file STREQUAL from_line)
    message(FATAL_ERROR "${supports}: the file solves another beam than its options")
  endif()
endforeach()

# Control bytes in a file's texts reach the terminal escaped.
file(WRITE ${file} "{\"format\": \"kvir-beam\", \"version\": 1, \"\\u001b]0;pwn\\u0007\": 1}")
execute_process(COMMAND ${CLI} solve --beam ${file} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 2 OR NOT err MATCHES "unknown key \\\\x1b]0;pwn\\\\x07\n$")
  message(FATAL_ERROR "control bytes of a key: exit ${code}, '${err}'")
endif()
