# The browser build's page: index.html with its .js/.wasm, the packaged resources (.data), the web
# app manifest and icons, all in EMBERTIDE_WEB_OUT (build/web for `make web`).
set(EMBERTIDE_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page goes")
set(EMBERTIDE_NATIVE_RESOURCES "" CACHE PATH "The resources folder of a desktop build (generated sounds and font subsets)")
if(NOT EMBERTIDE_NATIVE_RESOURCES OR NOT EXISTS "${EMBERTIDE_NATIVE_RESOURCES}/Font")
  message(FATAL_ERROR "EMBERTIDE_NATIVE_RESOURCES must name a desktop build's resources folder (make web builds one)")
endif()

# The shipped resources, from the source tree and what the desktop build generated, in one folder.
set(et_stage "${CMAKE_BINARY_DIR}/stage/resources")
set(et_stamp "${CMAKE_BINARY_DIR}/stage/resources.stamp")
add_custom_target(et_web_resources
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/stage-resources --out ${et_stage} --stamp ${et_stamp}
    ${CMAKE_SOURCE_DIR}/resources ${EMBERTIDE_NATIVE_RESOURCES}
  BYPRODUCTS ${et_stamp}
  COMMENT "Staging the packaged resources" VERBATIM)
add_dependencies(embertide et_web_resources)

set(et_web "${CMAKE_SOURCE_DIR}/tools/web")
# The page around the game, with the logo it shows while the game downloads drawn from the ember mark.
add_executable(et_page_logo ${et_web}/PageLogo.cpp)
target_include_directories(et_page_logo PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(et_page_logo PROPERTIES SUFFIX ".js")
target_link_options(et_page_logo PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set(et_shell "${CMAKE_BINARY_DIR}/shell.html")
add_custom_command(OUTPUT ${et_shell}
  COMMAND node $<TARGET_FILE:et_page_logo> ${et_web}/shell.html ${et_shell}
  DEPENDS et_page_logo ${et_web}/shell.html
  COMMENT "The page with its logo" VERBATIM)
add_custom_target(et_page_shell DEPENDS ${et_shell})
add_dependencies(embertide et_page_shell)
set_target_properties(embertide PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${EMBERTIDE_WEB_OUT}"
  LINK_DEPENDS "${et_stamp};${et_shell};${et_web}/pre.js")
# The game's socket code (pulled in through libc's syscalls) wants libc's byte-order helpers in its
# JS, and the linker drops them unless they are exported: every program of the game exports them.
set(et_libc_exports _htons,_ntohs)
target_link_options(embertide PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,${et_libc_exports}
  -sENVIRONMENT=web -sMINIFY_HTML=0
  "SHELL:--shell-file ${et_shell}"
  "SHELL:--pre-js ${et_web}/pre.js"
  "SHELL:--preload-file ${et_stage}@/resources")

# The web app manifest and its icons, so a phone can put the game on its home screen.
add_custom_command(OUTPUT ${EMBERTIDE_WEB_OUT}/icon-192.png ${EMBERTIDE_WEB_OUT}/icon-512.png ${EMBERTIDE_WEB_OUT}/manifest.webmanifest
  COMMAND /usr/bin/python3 ${et_web}/make-icons ${EMBERTIDE_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${et_web}/manifest.webmanifest ${EMBERTIDE_WEB_OUT}/manifest.webmanifest
  DEPENDS ${et_web}/make-icons ${et_web}/manifest.webmanifest
  COMMENT "Web app manifest and icons" VERBATIM)
add_custom_target(et_web_manifest ALL DEPENDS ${EMBERTIDE_WEB_OUT}/icon-192.png ${EMBERTIDE_WEB_OUT}/manifest.webmanifest)

# The crypto test vectors, the desktop build's saves and the options' dates, run on the browser build's code under node
# (`make test-web`). GoogleTest from Debian's own source folder, built with emcc.
set(et_gtest_src /usr/src/googletest)
if(EXISTS ${et_gtest_src}/CMakeLists.txt)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${et_gtest_src} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_executable(et_web_tests EXCLUDE_FROM_ALL
    ${CMAKE_SOURCE_DIR}/tests/platform/crypto/AesTest.cpp ${CMAKE_SOURCE_DIR}/tests/platform/crypto/Sha256Test.cpp
    ${CMAKE_SOURCE_DIR}/tests/save/SaveFormatTest.cpp ${CMAKE_SOURCE_DIR}/tests/save/OptionDataManagerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/EngineFixture.cpp)
  target_include_directories(et_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(et_web_tests PROPERTIES SUFFIX ".js")
  target_link_libraries(et_web_tests PRIVATE gtest gtest_main)
  et_link_game(et_web_tests)
  # Real files through node (the fixtures in the source tree); the exit code is the tests' result.
  target_link_options(et_web_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0)
  target_link_options(et_web_tests PRIVATE -sEXPORTED_FUNCTIONS=_main,${et_libc_exports})
endif()
