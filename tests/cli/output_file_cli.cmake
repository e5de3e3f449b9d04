# --output FILE: the results written whole into FILE; a command that fails
# leaves FILE as it was; a beam file read and written by one command; a
# target that is no regular file, or a write cut short by a file size
# limit, refused with one line and exit 1.
#   -DCLI=<kvir-cli> -DDIR=<folder for the files>
function(run code)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got EQUAL code OR NOT out STREQUAL "")
    message(FATAL_ERROR "${ARGN}: exit ${got}, expected ${code}; stdout '${out}', stderr '${err}'")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

set(csv ${DIR}/output.csv)
file(REMOVE ${csv})
run(0 ${CLI} sweep --from 0 --to 100 --steps 5 --output ${csv})
execute_process(COMMAND ${CLI} sweep --from 0 --to 100 --steps 5 OUTPUT_VARIABLE piped)
file(READ ${csv} written)
if(NOT written STREQUAL piped OR written STREQUAL "")
  message(FATAL_ERROR "--output wrote '${written}', standard output '${piped}'")
endif()

# A sweep that fails at its last frequency leaves the file as it was.
run(3 ${CLI} sweep --from 1e199 --to 1e200 --steps 3 --output ${csv})
file(READ ${csv} after)
if(NOT after STREQUAL written)
  message(FATAL_ERROR "a failed command changed the file: '${after}'")
endif()

# A beam file changed in place: read whole first, then replaced.
set(beam ${DIR}/output.kvir)
run(0 ${CLI} beam --c2 5e6 --output ${beam})
run(0 ${CLI} beam --beam ${beam} --c2 7e6 --output ${beam})
file(READ ${beam} text)
if(NOT text MATCHES "\"stiffness_N_per_m\": 7000000.0")
  message(FATAL_ERROR "the beam file was not changed in place:\n${text}")
endif()

# No regular file: refused before any work.
run(1 ${CLI} sweep --from 0 --to 100 --steps 5 --output /dev/null)
if(NOT err STREQUAL "kvir-cli: /dev/null: cannot save: cannot replace it: it is a character device, not a regular file\n")
  message(FATAL_ERROR "/dev/null: '${err}'")
endif()

# A file size limit: the write fails, the old file stays, no temporary
# file is left.
run(1 prlimit --fsize=100 ${CLI} sweep --from 0 --to 100 --steps 50 --output ${csv})
if(NOT err MATCHES "^kvir-cli: [^\n]*output.csv: cannot save: cannot write: File too large\n$")
  message(FATAL_ERROR "file size limit: '${err}'")
endif()
file(READ ${csv} after)
file(GLOB left ${DIR}/.output.csv.kvir-*)
if(NOT after STREQUAL written OR left)
  message(FATAL_ERROR "a write cut short changed the file or left '${left}'")
endif()
