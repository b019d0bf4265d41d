# Run by CPack once it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS): the shared
# library's package gets the ldconfig trigger Debian asks for, in place of the postinst and
# postrm calling ldconfig that CPack writes for every library in /usr/lib; and its
# Installed-Size counts the link libpinyin-lookup.so.0 as a link, not as a second library.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "/libpinyin-lookup[0-9]+_[^/]*\\.deb$")
    continue()
  endif()
  set(unpacked ${package}.unpacked)
  file(REMOVE_RECURSE ${unpacked})
  execute_process(COMMAND dpkg-deb -R ${package} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${unpacked}/DEBIAN/postinst ${unpacked}/DEBIAN/postrm)
  file(WRITE ${unpacked}/DEBIAN/triggers "activate-noawait ldconfig\n")
  execute_process(COMMAND du -sk --exclude=DEBIAN ${unpacked} OUTPUT_VARIABLE size COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "^[0-9]+" size "${size}")
  file(READ ${unpacked}/DEBIAN/control control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${size}" control "${control}")
  file(WRITE ${unpacked}/DEBIAN/control "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group -b ${unpacked} ${package} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${unpacked})
endforeach()
