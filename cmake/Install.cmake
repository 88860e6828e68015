# The installed game, as a desktop packager lays it out under a prefix:
#   bin/robocity                         the program
#   share/robocity/                      the content folder's files, found as ../share/robocity
#   share/applications/, share/icons/, share/metainfo/   the menu entry, the icon, the metainfo
#   share/doc/robocity/                  copyright and changelog
#   share/man/man6/robocity.6.gz         the manual page
# and `cpack -G DEB` (scripts/package) makes the Debian package of the same tree.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(robocity_id com.robocity.game)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET robocity)
  install(TARGETS robocity RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The Debian package (ROBOCITY_SYSTEM_FONTS, the package preset) links the interface fonts to the
# fonts-dejavu-core package it depends on, as Debian wants, instead of shipping copies of them;
# every other install carries the content folder's own copies.
option(ROBOCITY_SYSTEM_FONTS "Install the fonts as links to Debian's fonts-dejavu-core" OFF)
set(robocity_data ${CMAKE_INSTALL_DATADIR}/robocity)
if(ROBOCITY_SYSTEM_FONTS)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${robocity_data} PATTERN fonts EXCLUDE)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    # Relative, from share/robocity/fonts to share/fonts/truetype/dejavu.
    install(CODE "file(MAKE_DIRECTORY \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${robocity_data}/fonts)
      file(CREATE_LINK ../../fonts/truetype/dejavu/${font}
           \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${robocity_data}/fonts/${font} SYMBOLIC)")
  endforeach()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
else()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${robocity_data})
endif()
install(FILES ${packaging}/${robocity_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${robocity_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${packaging}/${robocity_id}.metainfo.xml ${CMAKE_BINARY_DIR}/${robocity_id}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${robocity_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian wants the changelog and the manual page compressed, and without a time stamp so that
# builds are the same.
foreach(page changelog robocity.6)
  configure_file(${packaging}/${page} ${CMAKE_BINARY_DIR}/${page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}.gz
    COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/${page}
    DEPENDS ${CMAKE_BINARY_DIR}/${page})
endforeach()
add_custom_target(robocity_packaging_pages ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/robocity.6.gz)
install(FILES ${packaging}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/robocity.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME robocity)
set(CPACK_PACKAGE_VENDOR "The robocity developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "combat robot game that turns into vehicles")
set(CPACK_PACKAGE_DESCRIPTION
  "Play a combat robot that turns into a car, a truck, a leopard, a bike,\na helicopter and a plane, through twenty missions in two city worlds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The robocity developers <developers@robocity.example>")
# Debian's games section is for programs in /usr/games; the game keeps bin/, where it finds its
# content as ../share/robocity.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
