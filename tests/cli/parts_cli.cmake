# Beams with parts on kvir-cli's line: the default beam's two supports given
# as --support are the default beam bit for bit (single solves and the
# frequency engine, both variants), and a beam file of supports, masses and
# absorbers
# written by `beam` computes what its options compute and reads back to
# the same text.
#   -DCLI=<kvir-cli> -DDIR=<folder for the files>
function(run_cli out)
  execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "kvir-cli ${ARGN}: exit ${code}: ${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

foreach(command "solve|--imag|--f|76.96" "solve|--imag" "sweep|--from|0|--to|3000|--steps|40|--quantity|M")
  foreach(variant A B)
    string(REPLACE "|" ";" args "${command};--variant;${variant};--T;-3000")
    run_cli(plain ${args})
    run_cli(listed ${args} --support 0.5:1e8 --support 1.5:1e8)
    if(NOT plain STREQUAL listed OR plain STREQUAL "")
      message(FATAL_ERROR "${command} --variant ${variant}: two listed supports differ from the default beam")
    endif()
  endforeach()
endforeach()

set(file ${DIR}/cli_parts.kvir)
set(parts --support 0:inf:inf --support 0.6:inf --support 1.37:2e7:5e4:300:2 --mass 2:3.5:0.02 --mass 0.9:1
          --tmd 1.8:0.4:2e5:3 --tmd 2:0.1:5e5)
foreach(variant A B)
  run_cli(text beam ${parts} --variant ${variant} --f 120)
  file(WRITE ${file} "${text}")
  if(NOT text MATCHES "\"version\": 2," OR NOT text MATCHES "\"stiffness_N_per_m\": \"inf\"")
    message(FATAL_ERROR "a beam with parts is not written as version 2 with inf: ${text}")
  endif()
  run_cli(again beam --beam ${file})
  if(NOT again STREQUAL text)
    message(FATAL_ERROR "the beam file of parts reads back to another text:\n${again}")
  endif()
  run_cli(from_file solve --imag --beam ${file})
  run_cli(from_line solve --imag ${parts} --variant ${variant} --f 120)
  if(NOT from_file STREQUAL from_line)
    message(FATAL_ERROR "solve --beam of parts differs from the same options")
  endif()
endforeach()

# A support list in the file leaves no u1 to give on the line.
execute_process(COMMAND ${CLI} solve --beam ${file} --c1 5e6 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^kvir-cli: --c1 does not go with the supports of [^\n]*cli_parts.kvir: give --support instead\n$")
  message(FATAL_ERROR "--c1 over a file's support list: exit ${code}, '${err}'")
endif()

# Parts and a load set together: one version 2 file with both, which reads
# back to the same text and computes what the options compute.
set(file ${DIR}/cli_parts_loads.kvir)
set(both ${parts} --force 0.5:100:30 --moment 1.2:-20 --distributed 0.2:1.9:50:-10:45)
foreach(variant A B)
  run_cli(text beam ${both} --variant ${variant})
  file(WRITE ${file} "${text}")
  if(NOT text MATCHES "\"version\": 2," OR NOT text MATCHES "\"absorbers\": \\[" OR NOT text MATCHES "\n  \"loads\": \\[")
    message(FATAL_ERROR "a beam with parts and loads is not one version 2 file with both: ${text}")
  endif()
  run_cli(again beam --beam ${file})
  if(NOT again STREQUAL text)
    message(FATAL_ERROR "the beam file of parts and loads reads back to another text:\n${again}")
  endif()
  foreach(command "solve|--imag|--f|120" "sweep|--from|0|--to|3000|--steps|40|--quantity|M")
    string(REPLACE "|" ";" args "${command}")
    run_cli(from_file ${args} --beam ${file})
    run_cli(from_line ${args} ${both} --variant ${variant})
    if(NOT from_file STREQUAL from_line OR from_file STREQUAL "")
      message(FATAL_ERROR "${command} --beam of parts and loads differs from the same options")
    endif()
  endforeach()
endforeach()
