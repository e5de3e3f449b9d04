# Installs the Python package as pip does, offline, into a venv that sees
# the system's packages (NumPy): the sources are copied first, so that the
# in-tree build leaves the checkout alone, and the extension module comes
# from the test's build folder (KVIR_CMAKE_BUILD_DIR). Then an interpreter
# in another folder imports kvir from the venv.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/source ${WORK}/elsewhere)
foreach(item CMakeLists.txt README.md pyproject.toml setup.py cmake data src)
  file(COPY ${SOURCE}/${item} DESTINATION ${WORK}/source)
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK}/elsewhere)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what}: exit ${code}\n${out}${err}")
  endif()
  set(printed "${out}" PARENT_SCOPE)
endfunction()

run("venv" ${PYTHON} -m venv --system-site-packages ${WORK}/venv)
run("pip install" ${CMAKE_COMMAND} -E env KVIR_CMAKE_BUILD_DIR=${BUILD} PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1
    -- ${WORK}/venv/bin/python -m pip install --no-build-isolation --no-deps ${WORK}/source)
run("import kvir" ${WORK}/venv/bin/python -c
    "import importlib.metadata as m, kvir\nprint(kvir.__version__, m.version('kvir'), kvir.__file__, kvir.Beam().solve(100).M.real.max())")
if(NOT printed MATCHES "^${VERSION} ${VERSION} ${WORK}/venv/lib/python[0-9.]+/site-packages/kvir/__init__.py -2\\.39009938[0-9]*e-05\n$")
  message(FATAL_ERROR "the venv's kvir: ${printed}")
endif()
