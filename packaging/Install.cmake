# Installing Quillex the way Debian lays programs out, and packing that as a
# .deb with CPack (make package). The portable folder build/bin is untouched:
# the installed program finds its shipped files in share/quillex beside bin
# (platform/Paths).
#
#   bin/quillex                         the program
#   bin/quildata                        the house-book checker
#   share/quillex/                      game data, fonts, user guide
#   share/applications/quillex.desktop  the menu entry, which opens .qvx files
#   share/mime/packages/quillex.xml     the .qvx file type
#   share/icons/hicolor/NxN/...         the program and file icons
#   share/metainfo/ID.metainfo.xml      the AppStream description
#   share/man/man6/quillex.6.gz, share/man/man1/quildata.1.gz
#   share/doc/quillex/, share/doc/quillex/examples/  the example house books

set(QUILLEX_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QUILLEX_APPSTREAM_ID "io.github.quillex.Quillex" CACHE STRING
  "AppStream component id (a reverse domain name)")
set(QUILLEX_MAINTAINER "Quillex developers <quillex@example.org>" CACHE STRING
  "Maintainer field of the .deb")

# The version the program prints is the package's version.
file(STRINGS ${CMAKE_SOURCE_DIR}/core/commandline/CommandLine.h version_line
  REGEX "Version = QStringLiteral\\(\"[0-9.]+\"\\)")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" QUILLEX_VERSION "${version_line}")
string(TIMESTAMP QUILLEX_RELEASE_DATE "%Y-%m-%d" UTC)

set(generated ${CMAKE_BINARY_DIR}/package-files)
configure_file(${QUILLEX_PACKAGING_DIR}/quillex.metainfo.xml.in
  ${generated}/${QUILLEX_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${QUILLEX_PACKAGING_DIR}/quillex.6 ${generated}/quillex.6 @ONLY)
configure_file(${QUILLEX_PACKAGING_DIR}/quildata.1 ${generated}/quildata.1 @ONLY)
# Debian wants the manual page and the changelog compressed, reproducibly.
file(WRITE ${generated}/changelog
  "quillex (${QUILLEX_VERSION}) unstable; urgency=low\n\n"
  "  * Built from the Quillex sources.\n\n"
  " -- ${QUILLEX_MAINTAINER}  Tue, 15 Dec 2026 00:00:00 +0000\n")
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(f quillex.6 quildata.1 changelog)
  add_custom_command(OUTPUT ${generated}/${f}.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${generated}/${f}
    DEPENDS ${generated}/${f}
    VERBATIM)
endforeach()
add_custom_target(package_docs ALL
  DEPENDS ${generated}/quillex.6.gz ${generated}/quildata.1.gz ${generated}/changelog.gz)

include(GNUInstallDirs)
set(data ${CMAKE_INSTALL_DATADIR})

install(PROGRAMS $<TARGET_FILE:Quillex> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME quillex)
# install --strip strips what install(TARGETS) installs; the renamed program is
# stripped here as Debian strips programs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
      --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quillex\")
  endif()")
# quildata checks house books as the installed program reads them.
install(TARGETS quildata RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUILLEX_BIN_DIR}/Quil1.dat ${QUILLEX_BIN_DIR}/Quillex.rtf
  DESTINATION ${data}/quillex)
# The fonts are Debian's (content/CMakeLists.txt). Installed into /usr, as the
# package is, Quil2.dat to Quil5.dat link to the font packages' files, which the
# package depends on; into any other prefix they are copied, so that the tree
# stands on its own.
set(font_index 2)
foreach(font ${QUILLEX_FONTS})
  cmake_path(RELATIVE_PATH font BASE_DIRECTORY /usr/share/quillex OUTPUT_VARIABLE relative)
  install(CODE "
    set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${data}/quillex/Quil${font_index}.dat\")
    file(REMOVE \"\${target}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      message(STATUS \"Linking: \${target} -> ${relative}\")
      file(CREATE_LINK \"${relative}\" \"\${target}\" SYMBOLIC)
    else()
      message(STATUS \"Installing: \${target}\")
      file(COPY_FILE \"${font}\" \"\${target}\")
    endif()")
  math(EXPR font_index "${font_index} + 1")
endforeach()
install(FILES ${generated}/quillex.desktop DESTINATION ${data}/applications)
install(FILES ${generated}/quillex.xml DESTINATION ${data}/mime/packages)
install(DIRECTORY ${QUILLEX_BIN_DIR}/icons/hicolor DESTINATION ${data}/icons)
install(FILES ${generated}/${QUILLEX_APPSTREAM_ID}.metainfo.xml DESTINATION ${data}/metainfo)
install(FILES ${generated}/quillex.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/quildata.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/content/examples/nights-of-glass.toml
  ${CMAKE_SOURCE_DIR}/content/examples/house-of-thorns.txt
  DESTINATION ${data}/doc/quillex/examples)
install(FILES ${QUILLEX_PACKAGING_DIR}/copyright ${generated}/changelog.gz
  DESTINATION ${data}/doc/quillex)

# make package: a .deb whose dependencies dpkg-shlibdeps reads off the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillex)
set(CPACK_PACKAGE_VERSION ${QUILLEX_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "character generator for Vampire - The Masquerade")
set(CPACK_PACKAGE_CONTACT ${QUILLEX_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLEX_MAINTAINER})
# Debian's games section wants its programs in /usr/games; this one lives in
# /usr/bin like other tools.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quillex builds characters for the tabletop role-playing game Vampire - The
Masquerade (the classic rules) on a one-page sheet: it keeps the tallies of
starting and freebie points, applies the generation's limits, and saves,
prints and exports characters as PDF and Markdown.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-lobstertwo, fonts-gamaliel, fonts-liberation2, fonts-prociono")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${QUILLEX_PACKAGING_DIR}/postinst ${QUILLEX_PACKAGING_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
