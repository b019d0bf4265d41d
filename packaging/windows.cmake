# The Windows release as users download it: `cpack --preset windows-x86` makes
# pinyin-lookup-VERSION-win32.zip (win64 for the x86_64 build) holding both programs, the
# README for Windows users, the licence and the third-party notices, with a SHA-256 sum
# file beside it. The texts get Windows line breaks.
install(TARGETS pinyin-lookup pinyin-cli RUNTIME DESTINATION .)
foreach(text README.txt LICENSE THIRD-PARTY-NOTICES)
  if(text STREQUAL README.txt)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/README.txt)
  else()
    set(source ${PROJECT_SOURCE_DIR}/${text})
  endif()
  configure_file(${source} ${CMAKE_CURRENT_BINARY_DIR}/${text} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${text} DESTINATION .)
endforeach()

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
include(CPack)
