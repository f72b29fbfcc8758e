# Installation and the Debian package. Included from the top-level
# CMakeLists.txt; the program's installed data is found relative to the
# executable (bin/../share/veltra), so both destinations are fixed here.
set(VELTRA_APP_ID org.veltra.Veltra)
set(VELTRA_MAINTAINER "Veltra developers <developers@veltra.org>")
set(VELTRA_SHARE share/veltra)
set(VELTRA_DOC share/doc/veltra)

if(TARGET veltra)
  install(TARGETS veltra RUNTIME DESTINATION bin)
  # The print module the report preview loads from bin/../lib/veltra, on
  # Windows from beside the program (where its Qt libraries are too).
  # The local-socket and spreadsheet modules likewise.
  set(VELTRA_MODULES veltra_print)
  if(TARGET veltra_instance)
    list(APPEND VELTRA_MODULES veltra_instance)
  endif()
  if(TARGET veltra_xlsx)
    list(APPEND VELTRA_MODULES veltra_xlsx)
  endif()
  if(WIN32)
    install(TARGETS ${VELTRA_MODULES} LIBRARY DESTINATION bin RUNTIME DESTINATION bin)
  else()
    install(TARGETS ${VELTRA_MODULES} LIBRARY DESTINATION lib/veltra RUNTIME DESTINATION lib/veltra)
  endif()
endif()

# The shipped data: the first start copies it into the user's folder.
install(DIRECTORY data/tabl data/ris data/help DESTINATION ${VELTRA_SHARE})
install(FILES "data/base material.txt" DESTINATION ${VELTRA_SHARE})

if(WIN32)
  set(VELTRA_WINDOWS_FONTS)
  foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique
               DejaVuSansCondensed DejaVuSansCondensed-Bold DejaVuSansCondensed-Oblique
               DejaVuSansCondensed-BoldOblique)
    list(APPEND VELTRA_WINDOWS_FONTS /usr/share/fonts/truetype/dejavu/${face}.ttf)
  endforeach()
  # The runner in the build tree finds them as the installed program does.
  file(COPY ${VELTRA_WINDOWS_FONTS} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
  # Windows (./package-windows.sh makes the installer from this tree): beside
  # the program the Qt libraries and plugins it loads (qt.conf tells Qt where
  # they are), Qt's own Russian texts and the compiler's runtime libraries.
  if(TARGET veltra)
    install(FILES packaging/windows/qt.conf DESTINATION bin)
    foreach(module Core Gui Widgets PrintSupport Network)
      if(TARGET Qt6::${module})
        install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION bin)
      endif()
    endforeach()
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
    install(FILES /usr/share/qt6/translations/qtbase_ru.qm DESTINATION translations)
    # The faces of the windows and the reports, which Windows does not have
    # (fonts-dejavu-core, fonts-dejavu-extra): the program loads them itself.
    install(FILES ${VELTRA_WINDOWS_FONTS} DESTINATION fonts)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                      OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
      install(FILES ${runtime} DESTINATION bin)
    endforeach()
  endif()
  install(FILES README.md LICENSE data/SOURCES.md DESTINATION doc)
  install(FILES packaging/windows/veltra.ico DESTINATION bin)
  return()
endif()

# Desktop integration: menu entry, icons, AppStream metadata.
install(FILES packaging/${VELTRA_APP_ID}.desktop DESTINATION share/applications)
# Calculation files (*.vcalc) open in Veltra from a file manager.
install(FILES packaging/${VELTRA_APP_ID}.mime.xml DESTINATION share/mime/packages
        RENAME ${VELTRA_APP_ID}.xml)
install(FILES packaging/icons/${VELTRA_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES packaging/icons/hicolor/${size}x${size}/apps/${VELTRA_APP_ID}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(packaging/${VELTRA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VELTRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELTRA_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Documents: read-me, licence, data sources; the Debian copyright file and
# changelog sit beside them.
install(FILES README.md LICENSE data/SOURCES.md packaging/debian/copyright DESTINATION ${VELTRA_DOC})
configure_file(packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND gzip -n -9 -c ${CMAKE_BINARY_DIR}/packaging/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${VELTRA_DOC})

# The manual page.
configure_file(packaging/veltra.1 ${CMAKE_BINARY_DIR}/packaging/veltra.1 @ONLY)
execute_process(COMMAND gzip -n -9 -c ${CMAKE_BINARY_DIR}/packaging/veltra.1
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/veltra.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/veltra.1.gz DESTINATION share/man/man1)

# The Debian package (./package.sh): veltra_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltra)
set(CPACK_PACKAGE_VENDOR "Veltra developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "engineering calculator for boiler designers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELTRA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Veltra is a desktop calculator for mechanical designers of boiler and
heat-plant equipment, in Russian: masses of pipes, sheets, rolled profiles,
bars, platforms, stairs and brick lining; pipe insulation; interpolation;
unit conversion; VAT; drum and collector wall strength; heat loss through
insulated walls; a bill of materials with an RTF report.

Each user works on an own copy of the reference tables in
~/.local/share/veltra, made on the first start.")
# Libraries from the binary; the window system plug-in and the fonts the
# windows are drawn with are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")
include(CPack)
