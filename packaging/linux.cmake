# pinyin-cli and the library installed as a system has them: `cmake --install build/linux
# --prefix P` puts pinyin-cli in P/bin with its manual page, the library and its development
# files (library.cmake), the Python module (python/), and each package's copyright file and
# changelog in P/share/doc/PACKAGE; `cpack --preset linux` makes the Debian packages a
# distribution would: libpinyin-lookup0 (the shared library), libpinyin-lookup-dev (what a
# program is built with), pinyin-cli and python3-pinyin-lookup, each
# PACKAGE_VERSION_ARCH.deb.
install(TARGETS pinyin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)

# Manual pages and changelogs are installed compressed, as Debian wants them.
set(manual ${CMAKE_CURRENT_BINARY_DIR}/pinyin-cli.1.gz)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog
     "pinyin-lookup (${PROJECT_VERSION}) unstable; urgency=low\n\n  * Release ${PROJECT_VERSION}.\n\n"
     " -- the pinyin-lookup authors <pinyin-lookup@users.noreply.invalid>  Sun, 13 Dec 2026 00:00:00 +0000\n")
add_custom_command(
  OUTPUT ${manual} ${changelog}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/pinyin-cli.1 > ${manual}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${changelog}
  DEPENDS pinyin-cli.1 ${CMAKE_CURRENT_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${manual} ${changelog})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)

# Each package's copyright file (the licence, then the notices of what the programs and
# the library carry) and changelog.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
file(READ ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES notices)
# The notices end with the Apache License's text, which a Debian system has as a common
# licence: named there instead of copied.
string(FIND "${notices}" "Apache License\nVersion 2.0, January 2004" apache_text)
if(apache_text EQUAL -1)
  message(FATAL_ERROR "THIRD-PARTY-NOTICES: the Apache License's text is not where it was")
endif()
string(SUBSTRING "${notices}" 0 ${apache_text} notices)
string(APPEND notices "On Debian systems, the complete text of the Apache License, Version 2.0 can be found\n"
       "in /usr/share/common-licenses/Apache-2.0.\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright "${license}\n\n${notices}")
set(package_of_library libpinyin-lookup${PROJECT_VERSION_MAJOR})
set(package_of_development libpinyin-lookup-dev)
set(package_of_cli pinyin-cli)
set(package_of_python python3-pinyin-lookup)
set(components library development cli)
if(TARGET _pinyin_lookup)
  list(APPEND components python)
endif()
foreach(component ${components})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package_of_${component}} COMPONENT ${component})
endforeach()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_PACKAGE_NAME pinyin-lookup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
set(CPACK_DEBIAN_PACKAGE_SOURCE pinyin-lookup)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the pinyin-lookup authors <pinyin-lookup@users.noreply.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pinyin-cli's dependency on the library is the component's, at this version: where its
# shlibs are looked for, the library is found as built.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/library)
# The shared library's shlibs file and ldconfig trigger are written once the packages are
# made; the packages depend on each other as the components do, at this very version.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/library_package_control.cmake)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_CLI_DEPENDS library)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${package_of_library})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "library to convert Chinese text to Hanyu Pinyin
libpinyin-lookup turns Chinese text in UTF-8 into pinyin, reading each
character as the word around it is read (行走 xíng zǒu, 银行 yín háng): as
text, with tone marks, tone numbers or none, first letters, Zhuyin or initials
and finals; or, for programs, each character's reading with its place in the
text, and the words the text was split into.
.
This package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${package_of_development})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "library to convert Chinese text to Hanyu Pinyin - development files
libpinyin-lookup turns Chinese text in UTF-8 into pinyin, reading each
character as the word around it is read (行走 xíng zǒu, 银行 yín háng).
.
This package holds what a program is built with: the header pinyin_lookup.h,
the static library, a pkg-config file and a CMake package.")
set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${package_of_cli})
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION text)
set(CPACK_DEBIAN_CLI_DESCRIPTION "convert Chinese text to Hanyu Pinyin
pinyin-cli turns Chinese text in UTF-8 into pinyin with tone marks, tone
numbers or none, first letters, Zhuyin or initials and finals, reading each
character as the word around it is read (行走 xíng zǒu, 银行 yín háng).
Everything else is copied unchanged. It converts files, standard input, text
given as an argument, and lines typed at a terminal.")
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME ${package_of_python})
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The extension is built for this Python 3's ABI: it runs on this minor version only.
math(EXPR next_minor "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${next_minor})")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "convert Chinese text to Hanyu Pinyin - Python 3 module
pinyin_lookup turns Chinese text into pinyin, reading each character as the
word around it is read (行走 xíng zǒu, 银行 yín háng): as text in tone marks,
tone numbers, first letters, Zhuyin or initials and finals, or each
character's reading with its place in the text, and the words the text was
split into. It carries the library libpinyin-lookup.")
include(CPack)
