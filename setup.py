"""Builds the Python module pinyin_lookup (pip install .): the library and the extension
_pinyin_lookup are built with CMake, as the project builds them, for the Python that runs
this; the rest is in pyproject.toml."""

import glob
import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def version():
    """The library's version, from its header."""
    with open(os.path.join(ROOT, "library", "pinyin_lookup.h"), encoding="utf-8") as header:
        return re.search(r'#define PINYIN_LOOKUP_VERSION "([^"]+)"', header.read()).group(1)


class BuildWithCMake(build_ext):
    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DPINYIN_LIBRARY_ONLY=ON",
                        "-DBUILD_TESTING=OFF", f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        subprocess.run(["cmake", "--build", build, "--target", "_pinyin_lookup", "-j", str(os.cpu_count() or 1)],
                       check=True)
        built = glob.glob(os.path.join(build, "python", "pinyin_lookup", "_pinyin_lookup*"))
        if len(built) != 1:
            sys.exit(f"expected one built _pinyin_lookup in {build}, found {built}")
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built[0], target)


setup(version=version(), ext_modules=[Extension("pinyin_lookup._pinyin_lookup", sources=[])],
      cmdclass={"build_ext": BuildWithCMake})
