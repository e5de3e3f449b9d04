# Debian packages of what `cmake --install` puts in place, one per part:
# `cpack -G DEB` in a build folder configured with -DCMAKE_INSTALL_PREFIX=/usr
# gives
#   kvir-cli     the command-line tool and its manual page (the core is
#                linked into it)
#   kvir         the calculator's windows; depends on kvir-cli
#   python3-kvir the Python package, for the interpreter it was built for;
#                no Qt, so that a Dask worker installs it alone
# all under /usr, in Debian's layout.
set(CPACK_PACKAGE_NAME kvir)
set(CPACK_PACKAGE_CONTACT "kvir developers <kvir@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries come from dpkg-shlibdeps; what is loaded at run time
# without being linked is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_COMPONENTS_ALL cli)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME kvir-cli)
set(CPACK_COMPONENT_CLI_DESCRIPTION "${PROJECT_DESCRIPTION}: the command-line tool kvir-cli")

if(KVIR_BUILD_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
  set(CPACK_DEBIAN_GUI_PACKAGE_NAME kvir)
  set(CPACK_COMPONENT_GUI_DESCRIPTION "${PROJECT_DESCRIPTION}: the calculator's windows")
  set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "kvir-cli (= ${PROJECT_VERSION}), qt6-qpa-plugins, fonts-liberation")
endif()

if(KVIR_BUILD_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-kvir)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_COMPONENT_PYTHON_DESCRIPTION "${PROJECT_DESCRIPTION}: the Python package kvir")
  # The extension module fits the interpreter's minor version alone.
  math(EXPR kvir_next_minor "${Python_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${kvir_next_minor}), python3-numpy")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-pandas, python3-distributed, python3-tqdm")
  # Removing the package removes the byte code the interpreter wrote.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/python3-kvir.prerm.in ${PROJECT_BINARY_DIR}/deb/python/prerm @ONLY)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/deb/python/prerm)
endif()

# The packages need Debian's layout: refuse them from a build for another prefix.
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/package_check.cmake.in ${PROJECT_BINARY_DIR}/deb/package_check.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/deb/package_check.cmake)
include(CPack)
