# The browser build (emcmake cmake ... -DEMBERTIDE_WEB_DEPS=<tools/web/build-thirdparty output>).
# The desktop's libraries become targets of the same names: the ones built with emcc from Debian's
# sources, header-only ones through a folder of their own (all of /usr/include would shadow the web
# libc), and empty ones for what the browser backends replace.
set(EMBERTIDE_WEB_DEPS "${CMAKE_BINARY_DIR}/../web-deps" CACHE PATH "Libraries built by tools/web/build-thirdparty")
get_filename_component(et_web_prefix "${EMBERTIDE_WEB_DEPS}/prefix" ABSOLUTE)
if(NOT EXISTS "${et_web_prefix}/.stamp-mbedtls")
  message(FATAL_ERROR "No browser libraries in ${et_web_prefix}: run tools/web/build-thirdparty first (make web does)")
endif()

function(et_web_lib name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(l ${ARGN})
    list(APPEND libs "${et_web_prefix}/lib/${l}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
et_web_lib(PkgConfig::FREETYPE libfreetype.a)
target_include_directories(PkgConfig::FREETYPE SYSTEM INTERFACE "${et_web_prefix}/include/freetype2")
et_web_lib(PkgConfig::HARFBUZZ libharfbuzz.a libfreetype.a)
target_include_directories(PkgConfig::HARFBUZZ SYSTEM INTERFACE "${et_web_prefix}/include/harfbuzz" "${et_web_prefix}/include/freetype2")
et_web_lib(PkgConfig::SOUNDTOUCH libSoundTouch.a)
target_include_directories(PkgConfig::SOUNDTOUCH SYSTEM INTERFACE "${et_web_prefix}/include")
target_compile_definitions(PkgConfig::SOUNDTOUCH INTERFACE SOUNDTOUCH_FLOAT_SAMPLES)
# Crypto: mbed TLS's crypto library stands where the desktop has OpenSSL's libcrypto.
et_web_lib(PkgConfig::OPENSSL libmbedcrypto.a)
target_include_directories(PkgConfig::OPENSSL SYSTEM INTERFACE "${et_web_prefix}/include")
# Replaced by browser backends (html5.h, WebGL2, Web Audio, fetch) or not needed there.
foreach(t PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::EGL PkgConfig::FONTCONFIG PkgConfig::CURL Threads::Threads)
  add_library(${t} INTERFACE IMPORTED GLOBAL)
endforeach()

# Header-only libraries from Debian's /usr/include, seen through links in a folder of their own.
set(et_web_inc "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${et_web_inc}")
foreach(h nlohmann stb)
  if(NOT EXISTS "${et_web_inc}/${h}")
    file(CREATE_LINK "/usr/include/${h}" "${et_web_inc}/${h}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${et_web_inc}")
# Debian links stb's image reader and writer as a library; here they are compiled once.
file(WRITE "${CMAKE_BINARY_DIR}/stb_impl.c"
  "#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n"
  "#include <stb/stb_image.h>\n#include <stb/stb_image_write.h>\n")
add_library(stb STATIC "${CMAKE_BINARY_DIR}/stb_impl.c")
target_include_directories(stb SYSTEM PUBLIC "${et_web_inc}")
target_compile_options(stb PRIVATE -w)

# Desktop device backends the browser build leaves out (their browser twins are the Web*.cpp files).
file(STRINGS "${CMAKE_SOURCE_DIR}/tools/web/device-backends.txt" et_web_lines REGEX "^src/.* replaced ")
set(EMBERTIDE_WEB_REPLACED "")
foreach(line ${et_web_lines})
  string(REGEX REPLACE " .*" "" p "${line}")
  list(APPEND EMBERTIDE_WEB_REPLACED "${CMAKE_SOURCE_DIR}/${p}")
endforeach()

add_compile_options(-fexceptions)
add_link_options(-fexceptions)
