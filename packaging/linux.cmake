# pinyin-cli installed as commands are: `cmake --install build/linux --prefix P` puts it in
# P/bin, its manual page in P/share/man/man1 and its copyright file (the licence and the
# notices) in P/share/doc/pinyin-cli; `cpack --preset linux` makes pinyin-cli_VERSION_ARCH.deb
# of the same.
include(GNUInstallDirs)
install(TARGETS pinyin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and changelogs are installed compressed, as Debian wants them.
set(manual ${CMAKE_CURRENT_BINARY_DIR}/pinyin-cli.1.gz)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog
     "pinyin-cli (${PROJECT_VERSION}) unstable; urgency=low\n\n  * Release ${PROJECT_VERSION}.\n\n"
     " -- the pinyin-lookup authors <pinyin-lookup@users.noreply.invalid>  Sat, 12 Dec 2026 00:00:00 +0000\n")
add_custom_command(
  OUTPUT ${manual} ${changelog}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/pinyin-cli.1 > ${manual}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${changelog}
  DEPENDS pinyin-cli.1 ${CMAKE_CURRENT_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${manual} ${changelog})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's copyright file: the licence, then the notices of what pinyin-cli carries.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
file(READ ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES notices)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright "${license}\n\n${notices}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pinyin-cli)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pinyin-cli)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pinyin-cli)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME pinyin-cli_${PROJECT_VERSION}_${architecture}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the pinyin-lookup authors <pinyin-lookup@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert Chinese text to Hanyu Pinyin")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "pinyin-cli turns Chinese text in UTF-8 into pinyin with tone marks, tone
numbers or none, first letters or Zhuyin, reading each character as the word
around it is read (行走 xíng zǒu, 银行 yín háng). Everything else is copied
unchanged. It converts files, standard input, text given as an argument, and
lines typed at a terminal.")
include(CPack)
