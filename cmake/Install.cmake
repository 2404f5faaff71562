# Installing the game as a desktop program (FHS layout) and packaging it as a .deb.
#   bin/embertide
#   share/embertide/                      packaged resources (source tables and data + generated sounds, fonts)
#   share/applications/<id>.desktop       menu entry, share/metainfo/<id>.metainfo.xml  software centres
#   share/icons/hicolor/<n>x<n>/apps/<id>.png, share/icons/hicolor/scalable/apps/<id>.svg
#   share/man/man6/embertide.6.gz
include(GNUInstallDirs)

set(EMBERTIDE_APP_ID "games.embertide.Embertide" CACHE STRING "Reverse-DNS id of the desktop entry, icons and metainfo")
set(EMBERTIDE_RELEASE_DATE "2026-12-26")
# Software centres fetch screenshots from the web: the one taken at build time is installed beside the
# resources and published under this address with the release.
set(EMBERTIDE_SCREENSHOT_URL "https://cdn.embertide.games/embertide/screenshots/${PROJECT_VERSION}/ready.png"
  CACHE STRING "Where the release's screenshot is published")
option(EMBERTIDE_SCREENSHOT "Take the metainfo screenshot at build time (needs EGL)" ON)

set(et_install_out ${CMAKE_BINARY_DIR}/install)
set(et_desktop ${et_install_out}/${EMBERTIDE_APP_ID}.desktop)
set(et_metainfo ${et_install_out}/${EMBERTIDE_APP_ID}.metainfo.xml)
set(et_man ${et_install_out}/embertide.6)
set(et_shot ${et_install_out}/screenshot.png)
set(et_shot_w 540)
set(et_shot_h 960)
set(et_icon_sizes 48 64 128 256 512)

# Icons, drawn by our own tool from the ember mark the logo scene shows.
add_executable(et_icongen ${CMAKE_SOURCE_DIR}/tools/icons/IconGen.cpp)
target_include_directories(et_icongen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(et_icongen PRIVATE -O2 -Wall -Wextra)
set(et_icons ${et_install_out}/icons/scalable/apps/${EMBERTIDE_APP_ID}.svg)
foreach(n ${et_icon_sizes})
  list(APPEND et_icons ${et_install_out}/icons/${n}x${n}/apps/${EMBERTIDE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${et_icons}
  COMMAND et_icongen ${et_install_out}/icons ${EMBERTIDE_APP_ID}
  DEPENDS et_icongen ${CMAKE_SOURCE_DIR}/src/ui/EmberMark.h
  COMMENT "Drawing the icons" VERBATIM)

add_custom_command(OUTPUT ${et_desktop} ${et_metainfo}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/install/desktop_files.py
    --csv ${CMAKE_SOURCE_DIR}/resources/CSVData/Language.csv --id ${EMBERTIDE_APP_ID}
    --version ${PROJECT_VERSION} --date ${EMBERTIDE_RELEASE_DATE} --homepage https://embertide.games
    --screenshot-url ${EMBERTIDE_SCREENSHOT_URL} --shot-width ${et_shot_w} --shot-height ${et_shot_h}
    --desktop ${et_desktop} --metainfo ${et_metainfo}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/install/desktop_files.py ${CMAKE_SOURCE_DIR}/resources/CSVData/Language.csv
  COMMENT "Writing the desktop entry and metainfo" VERBATIM)

# The manual's options are what --help prints: both come from the one option table.
add_custom_command(OUTPUT ${et_man}.gz
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/install/man_page.py --binary $<TARGET_FILE:embertide>
    --version ${PROJECT_VERSION} --date ${EMBERTIDE_RELEASE_DATE} --datadir ${CMAKE_INSTALL_FULL_DATADIR} --out ${et_man}
  COMMAND gzip -9nf ${et_man}
  DEPENDS embertide ${CMAKE_SOURCE_DIR}/tools/install/man_page.py
  COMMENT "Writing the manual page" VERBATIM)

set(et_install_files ${et_icons} ${et_desktop} ${et_metainfo} ${et_man}.gz)
if(NOT EMBERTIDE_DEV_PATHS)
  # Without the build machine's paths the program looks next to itself: give the build tree's copy a
  # whole resources folder, as an installed one has.
  file(GLOB_RECURSE et_source_resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
  set(et_staged ${et_install_out}/resources.staged)
  add_custom_command(OUTPUT ${et_staged}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/resources
    COMMAND ${CMAKE_COMMAND} -E touch ${et_staged}
    DEPENDS ${et_source_resources}
    COMMENT "Copying the resources beside the program" VERBATIM)
  list(APPEND et_install_files ${et_staged})
endif()
if(EMBERTIDE_SCREENSHOT)
  # The game's own offscreen mode on the virtual clock: the same picture on every build.
  add_custom_command(OUTPUT ${et_shot}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${et_install_out}/screenshot-run
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 EGL_PLATFORM=surfaceless
      $<TARGET_FILE:embertide> --offscreen --windowed ${et_shot_w}x${et_shot_h} --seed 1 --autoplay=careful
      --data-dir ${et_install_out}/screenshot-run --lang en --screenshot ${et_shot} --at 24 > ${et_install_out}/screenshot.log 2>&1
    DEPENDS embertide et_fonts et_sounds $<$<NOT:$<BOOL:${EMBERTIDE_DEV_PATHS}>>:${et_install_out}/resources.staged>
    COMMENT "Taking the metainfo screenshot" VERBATIM)
  list(APPEND et_install_files ${et_shot})
endif()
add_custom_target(et_install_files ALL DEPENDS ${et_install_files})

install(TARGETS embertide RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(et_share ${CMAKE_INSTALL_DATADIR}/embertide)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${et_share})
# Only the encoded sounds: an older build tree may still hold the WAVs they are made from.
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/Sound/ DESTINATION ${et_share}/Sound FILES_MATCHING PATTERN "*.ogg")
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/Font/ DESTINATION ${et_share}/Font PATTERN "characters*.txt" EXCLUDE)
install(FILES ${et_desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${et_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${et_install_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${et_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(EMBERTIDE_SCREENSHOT)
  install(FILES ${et_shot} DESTINATION ${et_share}/screenshots RENAME ready.png)
endif()

# `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr (see `make package`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME embertide)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Embertide team")
set(CPACK_PACKAGE_CONTACT "The Embertide team <team@embertide.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run while the owl looks away, freeze when it watches")
set(CPACK_PACKAGE_DESCRIPTION "A small 3D casual game about freezing when watched. While the owl totem
looks away, hold the run button and sprint towards the goal; let go and you freeze. A crowd of
computer runners plays alongside you and thins out from day to day. Fifteen languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://embertide.games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy opens the GL and EGL libraries at run time and the game opens libcurl at its first
# transfer, so the computed list cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# Due notifications and links open through these when present.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libnotify-bin, xdg-utils")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
