# The load set on kvir-cli's line in every analysis: a force of 999 N at
# u3 computes what the default single load computes, bit for bit, and a
# force of 1 N at u3 what the periodic and random loads at u3 compute (their
# amplitudes and density are factors on the set); a beam file keeps the set.
#   -DCLI=<kvir-cli> -DDIR=<folder for the files> -DDATA=<tests/cli/data>
function(same_output what single set)
  execute_process(COMMAND ${CLI} ${single} OUTPUT_VARIABLE a ERROR_VARIABLE a_err RESULT_VARIABLE a_code)
  execute_process(COMMAND ${CLI} ${set} OUTPUT_VARIABLE b ERROR_VARIABLE b_err RESULT_VARIABLE b_code)
  if(NOT a_code EQUAL 0 OR NOT b_code EQUAL 0 OR a STREQUAL "" OR NOT a STREQUAL b OR NOT a_err STREQUAL b_err)
    message(FATAL_ERROR "${what}: the load set computes another result (exit ${a_code}, ${b_code}; '${a_err}' '${b_err}')")
  endif()
endfunction()

foreach(variant A B)
  set(v --variant ${variant})
  same_output("solve ${variant}" "solve;--imag;--f;100;${v}" "solve;--imag;--f;100;${v};--force;1:999")
  same_output("static solve ${variant}" "solve;--imag;${v}" "solve;--imag;${v};--force;1:999:360")
  same_output("moment ${variant}" "solve;--imag;--f;100;${v};--load;M" "solve;--imag;--f;100;${v};--moment;1:999")
  same_output("sweep ${variant}" "sweep;--from;0;--to;3000;--steps;60;${v}"
              "sweep;--from;0;--to;3000;--steps;60;${v};--force=1:999")
  same_output("extended sweep ${variant}" "sweep;--from;0;--to;3000;--steps;20;--extended;${v}"
              "sweep;--from;0;--to;3000;--steps;20;--extended;${v};--force;1:999")
  same_output("resonances ${variant}" "resonances;--from;10;--to;3000;--steps;300;${v}"
              "resonances;--from;10;--to;3000;--steps;300;${v};--force;1:999")
  same_output("check ${variant}" "check;--f;100;${v}" "check;--f;100;${v};--force;1:999")
  same_output("periodic ${variant}" "periodic;--omega;50;--harmonics;${DATA}/three_harmonics.csv;${v}"
              "periodic;--omega;50;--harmonics;${DATA}/three_harmonics.csv;${v};--force;1:1")
  same_output("random ${variant}" "random;--psd;${DATA}/white_noise.csv;${v}"
              "random;--psd;${DATA}/white_noise.csv;${v};--force;1:1")
endforeach()

# A beam file keeps the set: it solves what its options solve, and reads
# back to the same text.
set(loads --force 0.503:100:30 --moment 2:-5:-90 --distributed -0.5:1.2:50:10:45 --variant B)
set(file ${DIR}/cli_loads.kvir)
execute_process(COMMAND ${CLI} beam ${loads} OUTPUT_FILE ${file} RESULT_VARIABLE code)
file(READ ${file} text)
if(NOT code EQUAL 0 OR NOT text MATCHES "\"version\": 2,.*\"loads\": \\[")
  message(FATAL_ERROR "beam with a load set: exit ${code}, '${text}'")
endif()
execute_process(COMMAND ${CLI} solve --imag --f 300 --beam ${file} OUTPUT_VARIABLE from_file ERROR_VARIABLE notes)
execute_process(COMMAND ${CLI} solve --imag --f 300 ${loads} OUTPUT_VARIABLE from_line ERROR_QUIET)
if(NOT from_file STREQUAL from_line OR from_line STREQUAL "")
  message(FATAL_ERROR "the file's load set solves another beam than its options ('${notes}')")
endif()
execute_process(COMMAND ${CLI} beam --beam ${file} OUTPUT_VARIABLE again)
if(NOT again STREQUAL text)
  message(FATAL_ERROR "the file's load set is corrected again")
endif()
execute_process(COMMAND ${CLI} solve --beam ${file} --force 1:5 OUTPUT_QUIET ERROR_VARIABLE notes)
if(NOT notes MATCHES "^kvir-cli: the loads of the line override the load set from [^\n]*cli_loads.kvir\n$")
  message(FATAL_ERROR "an override of the load set is not reported: '${notes}'")
endif()
execute_process(COMMAND ${CLI} solve --beam ${file} --u3 1 OUTPUT_VARIABLE out ERROR_VARIABLE notes RESULT_VARIABLE code)
if(NOT code EQUAL 2 OR NOT out STREQUAL ""
   OR NOT notes MATCHES "^kvir-cli: the load set of [^\n]*cli_loads.kvir and --u3 do not go together")
  message(FATAL_ERROR "--u3 on a file's load set: exit ${code}, '${notes}'")
endif()
