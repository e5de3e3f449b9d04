# Installs the build into a fresh prefix and runs what landed there:
# kvir-cli solve, and the Python package imported by the system
# interpreter from the prefix alone, with its distribution's version.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

execute_process(COMMAND ${prefix}/bin/kvir-cli solve --f 100 --format table
                RESULT_VARIABLE code OUTPUT_VARIABLE table)
if(NOT code EQUAL 0 OR NOT table MATCHES "\n    80    1\\.000 ")
  message(FATAL_ERROR "installed kvir-cli solve: exit ${code}\n${table}")
endif()

foreach(file ${EXPECTED_FILES})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

if(PYTHON)
  file(GLOB_RECURSE init ${prefix}/*/__init__.py)
  list(FILTER init INCLUDE REGEX "/kvir/__init__.py$")
  list(LENGTH init count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the Python package is not installed once: ${init}")
  endif()
  get_filename_component(package ${init} DIRECTORY)
  get_filename_component(site ${package} DIRECTORY)
  # The distribution's metadata comes along: its version is kvir's.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${site} --
                          ${PYTHON} -c "import importlib.metadata as m, kvir; print(m.version('kvir'), kvir.__version__, kvir.Beam().solve(100).M.real.max())"
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
  if(NOT code EQUAL 0 OR NOT printed MATCHES "^${VERSION} ${VERSION} -2\\.39009938[0-9]*e-05\n$")
    message(FATAL_ERROR "import kvir from ${site}: exit ${code}\n${printed}${errors}")
  endif()
endif()
