# The installed game, as a desktop packager lays it out under a prefix:
#   bin/robocity                         the program
#   share/robocity/                      the content folder's files, found as ../share/robocity
#   share/applications/, share/icons/, share/metainfo/   the menu entry, the icon, the metainfo
#   share/doc/robocity/                  copyright and changelog
# and `cpack -G DEB` (scripts/package) makes the Debian package of the same tree.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(robocity_id com.robocity.game)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET robocity)
  install(TARGETS robocity RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/robocity)
install(FILES ${packaging}/${robocity_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${robocity_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${packaging}/${robocity_id}.metainfo.xml ${CMAKE_BINARY_DIR}/${robocity_id}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${robocity_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian wants the changelog compressed, and without a time stamp so that builds are the same.
configure_file(${packaging}/changelog ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(robocity_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${packaging}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
