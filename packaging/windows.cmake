# The Windows release as users download it: `cpack --preset windows-x86` makes
# pinyin-lookup-VERSION-win32.zip (win64 for the x86_64 build) holding both programs, the
# README for Windows users, the licence and the third-party notices. For Windows developers,
# `cpack --preset windows-x86-dev` makes pinyin-lookup-dev-VERSION-win32.zip holding the
# library: the DLL in bin/; its import library, the static library, a .def file from which
# other linkers make an import library, and the pkg-config and CMake files in lib/; the
# header in include/; the licence and the notices. Each zip has a SHA-256 sum file beside
# it. The texts get Windows line breaks.
install(TARGETS pinyin-lookup pinyin-cli RUNTIME DESTINATION . COMPONENT release)
foreach(text README.txt LICENSE THIRD-PARTY-NOTICES)
  if(text STREQUAL README.txt)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/README.txt)
  else()
    set(source ${PROJECT_SOURCE_DIR}/${text})
  endif()
  configure_file(${source} ${CMAKE_CURRENT_BINARY_DIR}/${text} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${text} DESTINATION . COMPONENT release)
  if(NOT text STREQUAL README.txt)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${text} DESTINATION . COMPONENT development)
  endif()
endforeach()
install(FILES ${PINYIN_LOOKUP_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(platform win32)
else()
  set(platform win64)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${platform})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_INSTALL_CMAKE_PROJECTS ${CMAKE_BINARY_DIR} ${PROJECT_NAME} release /)
include(CPack)
# The developers' zip (`cpack --preset windows-x86-dev`): the same settings, the library's
# components, a name of its own.
file(WRITE ${CMAKE_BINARY_DIR}/CPackDevConfig.cmake
     "include(\"${CMAKE_BINARY_DIR}/CPackConfig.cmake\")\n"
     "set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-dev-${PROJECT_VERSION}-${platform})\n"
     "set(CPACK_INSTALL_CMAKE_PROJECTS \"${CMAKE_BINARY_DIR};${PROJECT_NAME};library;/;"
     "${CMAKE_BINARY_DIR};${PROJECT_NAME};development;/\")\n")
