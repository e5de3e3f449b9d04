# A Debian package of everything `cmake --install` puts in place:
# `cpack -G DEB` in the build folder. It installs under the build's prefix
# (CMAKE_INSTALL_PREFIX, /usr/local unless set), where Debian's shells,
# interpreter, desktop menus and man look as well.
set(CPACK_PACKAGE_NAME kvir)
set(CPACK_PACKAGE_CONTACT "kvir developers <kvir@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries come from dpkg-shlibdeps; what is loaded at run time
# without being linked is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(kvir_runtime_packages fonts-liberation)
if(KVIR_BUILD_GUI)
  list(APPEND kvir_runtime_packages qt6-qpa-plugins)
endif()
if(KVIR_BUILD_PYTHON)
  list(APPEND kvir_runtime_packages python3 python3-numpy)
endif()
list(JOIN kvir_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
