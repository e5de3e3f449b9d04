"""The build of the Python package kvir for pip: the extension module
kvir._core comes from the project's CMake build (target kvir_python_core),
the pure-Python files from src/python/kvir. The version is the CMake
project's, the one kvir-cli --version prints.

By default CMake configures a build of the core alone (no windows, tests or
benchmarks) in setuptools' temporary folder, for the interpreter pip runs.
KVIR_CMAKE_BUILD_DIR names an existing, configured build folder to build
the module in instead (the test suite uses its own build this way).
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def project_version():
    match = re.search(r"project\(kvir VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text())
    return match.group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(os.environ.get("KVIR_CMAKE_BUILD_DIR")
                             or pathlib.Path(self.build_temp).resolve() / "cmake")
        if not (build / "CMakeCache.txt").exists():
            options = ["-DCMAKE_BUILD_TYPE=Release", "-DKVIR_BUILD_GUI=OFF", "-DKVIR_BUILD_TESTS=OFF",
                       "-DKVIR_BUILD_BENCH=OFF", f"-DPython_EXECUTABLE={sys.executable}"]
            if shutil.which("ccache"):
                options.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
            subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), *options], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "kvir_python_core", "--parallel",
                        str(os.cpu_count() or 1)], check=True)
        built = sorted((build / "python" / "kvir").glob("_core*.so"))
        if len(built) != 1:
            raise RuntimeError(f"CMake built {len(built)} extension modules in {build}, not one")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(version=project_version(), ext_modules=[Extension("kvir._core", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
