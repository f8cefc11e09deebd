# `make package` (the target "package"): a Debian package of what cmake/Install.cmake
# installs, named telsom_<version>_<arch>.deb. dpkg-shlibdeps finds the libraries'
# packages; the copyright file and the changelog are added to the staged tree, and
# the manual pages compressed there, as Debian policy asks (cmake --install keeps
# them plain).

if(NOT UNIX OR APPLE)
  return()
endif()

set(TELSOM_MAINTAINER "Telsom developers <telsom@example.org>" CACHE STRING
    "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telsom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Telsom developers")
set(CPACK_PACKAGE_CONTACT "${TELSOM_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build's debug information stays out of the package.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # telsom_4.0.0.2_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TELSOM_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Dutch texts for the file dialog and the standard buttons; the fonts nearest to
# those the window asks for (see README, "Building on other platforms").
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-wine")
# The first line is the synopsis, the rest the extended description; CPack indents
# it and marks the empty line as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "count words, lines and repeated words in a text file
Telsom analyses a plain-text file: how many characters, letters, digits, lines,
empty lines, words and numbers it holds, its longest line and its longest word.
It lists every distinct word once, lower-cased, with the number of times it
occurs, and can sort that list by word length or by repeat count.

The window speaks Dutch. The command telsom-scan prints the same analysis as
text, JSON or CSV.")

configure_file(${PROJECT_SOURCE_DIR}/data/debian/copyright
               ${PROJECT_BINARY_DIR}/data/debian/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog
               ${PROJECT_BINARY_DIR}/data/debian/changelog @ONLY)
set(CPACK_TELSOM_DEBIAN_DIR ${PROJECT_BINARY_DIR}/data/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianDocs.cmake)

include(CPack)
