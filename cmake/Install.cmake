# Installation as a desktop program: the two programs, the desktop entry, the icon in
# the hicolor theme, the AppStream metainfo and the manual pages, in the places the
# freedesktop standards name (relative to CMAKE_INSTALL_PREFIX). On Windows and
# macOS only the programs are installed: their desktops read none of these files.

set(TELSOM_APP_ID "nl.telsom.Telsom") # also named in tests/e2e/CMakeLists.txt
set(TELSOM_HOMEPAGE "https://example.org/telsom" CACHE STRING
    "Home page named in the AppStream metainfo")
set(TELSOM_SCREENSHOT_URL "${TELSOM_HOMEPAGE}/screenshot.png" CACHE STRING
    "Address of docs/screenshot.png as published, for the AppStream metainfo")

foreach(program IN ITEMS telsom telsom-scan)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(NOT UNIX OR APPLE)
  return()
endif()

set(_telsom_data ${PROJECT_SOURCE_DIR}/data)

configure_file(${_telsom_data}/${TELSOM_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${TELSOM_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${TELSOM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

if(TARGET telsom)
  install(FILES ${_telsom_data}/${TELSOM_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${_telsom_data}/telsom.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The window's own icon is the source of the theme icons.
  set(_telsom_icon_svg ${PROJECT_SOURCE_DIR}/src/app/telsom.svg)
  set(_telsom_icon_png ${PROJECT_SOURCE_DIR}/src/app/telsom.png) # 256 by 256
  set(_telsom_hicolor ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
  install(FILES ${_telsom_icon_svg} DESTINATION ${_telsom_hicolor}/scalable/apps
          RENAME ${TELSOM_APP_ID}.svg)
  install(FILES ${_telsom_icon_png} DESTINATION ${_telsom_hicolor}/256x256/apps
          RENAME ${TELSOM_APP_ID}.png)

  # The smaller sizes are scaled down from the 256 px picture: ImageMagick here has no
  # SVG reader, and a menu needs them to avoid scaling the icon itself.
  find_program(TELSOM_CONVERT convert)
  if(TELSOM_CONVERT)
    set(_telsom_icon_pngs)
    foreach(size IN ITEMS 16 24 32 48 64 128)
      set(_out ${PROJECT_BINARY_DIR}/data/icons/${size}x${size}/${TELSOM_APP_ID}.png)
      add_custom_command(
        OUTPUT ${_out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/data/icons/${size}x${size}
        COMMAND ${TELSOM_CONVERT} ${_telsom_icon_png} -filter Lanczos -resize ${size}x${size}
                -strip PNG32:${_out}
        DEPENDS ${_telsom_icon_png}
        COMMENT "Scaling the icon to ${size}x${size}"
        VERBATIM)
      list(APPEND _telsom_icon_pngs ${_out})
      install(FILES ${_out} DESTINATION ${_telsom_hicolor}/${size}x${size}/apps)
    endforeach()
    add_custom_target(telsom_icons ALL DEPENDS ${_telsom_icon_pngs})
  else()
    message(STATUS "convert (ImageMagick) not found: installing the icon at 256 px and scalable only")
  endif()
endif()

if(TARGET telsom-scan)
  install(FILES ${_telsom_data}/telsom-scan.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
