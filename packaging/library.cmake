# The library installed as C libraries are: `cmake --install` puts the shared library (the
# DLL in bin/ on Windows) in the install component "library"; the header, the static
# library, the link to the shared one (the import library on Windows), a pkg-config file
# (pinyin-lookup.pc) and a CMake package (find_package(PinyinLookup), giving
# PinyinLookup::pinyin_lookup and PinyinLookup::pinyin_lookup_static) in "development".
include(CMakePackageConfigHelpers)
set(cmake_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/PinyinLookup)

install(TARGETS pinyin_lookup EXPORT PinyinLookupTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(TARGETS pinyin_lookup_static EXPORT PinyinLookupTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/library/pinyin_lookup.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)
install(EXPORT PinyinLookupTargets NAMESPACE PinyinLookup:: DESTINATION ${cmake_package_dir} COMPONENT development)
configure_package_config_file(PinyinLookupConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/PinyinLookupConfig.cmake
                              INSTALL_DESTINATION ${cmake_package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/PinyinLookupConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/PinyinLookupConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/PinyinLookupConfigVersion.cmake
        DESTINATION ${cmake_package_dir} COMPONENT development)

# The pkg-config file finds the prefix from where it lies, so that it is right under any prefix.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pkgconfig_to_prefix /prefix/${pkgconfig_dir} /prefix)
string(REGEX REPLACE "/$" "" pkgconfig_to_prefix ${pkgconfig_to_prefix})
configure_file(pinyin-lookup.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pinyin-lookup.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pinyin-lookup.pc DESTINATION ${pkgconfig_dir} COMPONENT development)
