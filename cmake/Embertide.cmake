# Build helpers shared by every folder's CMakeLists.txt.

# Compile flags every target of ours gets.
add_library(et_flags INTERFACE)
target_compile_options(et_flags INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(et_flags INTERFACE ${CMAKE_SOURCE_DIR}/src)
# Development builds find their resources in the build and source trees; a packaged build knows
# only the installed folders, so no path of the build machine ends up in the program.
option(EMBERTIDE_DEV_PATHS "Look for resources in the build and source trees" ON)
if(EMBERTIDE_DEV_PATHS)
  target_compile_definitions(et_flags INTERFACE
    EMBERTIDE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    EMBERTIDE_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources"
    EMBERTIDE_BUILD_RESOURCE_DIR="${CMAKE_BINARY_DIR}/resources")
else()
  target_compile_options(et_flags INTERFACE
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
endif()
if(EMBERTIDE_SANITIZE)
  target_compile_options(et_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(et_flags INTERFACE -fsanitize=address,undefined)
  # Sanitized test programs are ~240 MB each, mostly PIE relocations and debug info: packed
  # relocations and compressed debug sections nearly halve a test tree on disk. CI has the disk
  # but only two cores, and compressing adds 2-4 s to every test program's link.
  target_link_options(et_flags INTERFACE -Wl,-z,pack-relative-relocs)
  if(NOT "$ENV{CI}" STREQUAL "true")
    target_link_options(et_flags INTERFACE -Wl,--compress-debug-sections=zlib)
  endif()
endif()
if(EMBERTIDE_FUZZ)
  # The fuzzers instrument some of the game's libraries (sanitizers and coverage); every program
  # linking them needs the sanitizer runtimes, which also answer the coverage hooks.
  target_link_options(et_flags INTERFACE -fsanitize=address,undefined)
endif()

# Adds every folder below DIR that holds a CMakeLists.txt, in name order; folders without one
# are searched further down.
set(EMBERTIDE_SKIP_DIRS "" CACHE STRING "Development: source folders (relative) to leave out of the build")
function(et_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    file(RELATIVE_PATH childrel ${CMAKE_SOURCE_DIR} ${child})
    if(childrel IN_LIST EMBERTIDE_SKIP_DIRS)
      continue()
    endif()
    if(IS_DIRECTORY ${child})
      if(EXISTS ${child}/CMakeLists.txt)
        add_subdirectory(${child})
      else()
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${child})
        et_add_subdirectories(${rel})
      endif()
    endif()
  endforeach()
endfunction()

# et_library(name [DIRS d1 d2 ...] [DEPS targets...])
# A static library of every .cpp below the current folder (and extra DIRS, relative to it).
function(et_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d ${A_DIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
  endforeach()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${globs})
  # Browser backends (Web*.cpp) go into the browser build only, in place of the desktop files they replace.
  if(EMSCRIPTEN)
    list(REMOVE_ITEM srcs ${EMBERTIDE_WEB_REPLACED})
  else()
    list(FILTER srcs EXCLUDE REGEX "/Web[^/]*\\.cpp$")
  endif()
  if(NOT srcs)
    # A folder whose sources have not landed yet: a header-only placeholder keeps the build whole.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE et_flags ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC et_flags ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY ET_LIBRARIES ${name})
endfunction()

# Links every library of the game into TARGET.
function(et_link_game target)
  # Deferred arguments are expanded late, so bake the name in now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _et_link_game_now [[${target}]])")
endfunction()
set(EMBERTIDE_ONLY_LIBS "" CACHE STRING "Development: link programs with only these libraries (default: all)")
function(_et_link_game_now target)
  get_property(libs GLOBAL PROPERTY ET_LIBRARIES)
  if(EMBERTIDE_ONLY_LIBS)
    set(libs ${EMBERTIDE_ONLY_LIBS})
  endif()
  # Each library names what it uses (et_library DEPS), and the linker sees them in that order: a
  # library that reaches up into one it does not depend on fails to link here (GNU ld reads each
  # archive once), and tools/check-layers finds the include in make test.
  target_link_libraries(${target} PRIVATE et_flags ${libs})
endfunction()

# et_test(name [DEPS ...]): one GoogleTest program of every .cpp below the current folder.
function(et_test name)
  cmake_parse_arguments(A "" "SHUFFLE_REPEAT" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE et_testsupport GTest::gtest GTest::gmock GTest::gtest_main ${A_DEPS})
  et_link_game(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "EMBERTIDE_TEST=1")
  # The whole program as one process in a shuffled order: a test that leaves state behind for the
  # next one fails here even when it passes alone. One order each (three for the programs that ask):
  # the whole runs are two thirds of the test time; `make test-shuffled` runs three orders of every one.
  if(NOT A_SHUFFLE_REPEAT)
    set(A_SHUFFLE_REPEAT ${EMBERTIDE_SHUFFLE_REPEAT})
  endif()
  add_test(NAME ${name}.shuffled
    COMMAND ${name} --gtest_shuffle --gtest_repeat=${A_SHUFFLE_REPEAT} --gtest_random_seed=${EMBERTIDE_SHUFFLE_SEED} --gtest_brief=1)
  # A high cost starts these long runs first, so they overlap the many short ones; on a loaded machine
  # they take longer than the per-test limit.
  set_tests_properties(${name}.shuffled PROPERTIES ENVIRONMENT "EMBERTIDE_TEST=1" LABELS shuffled COST 10000 TIMEOUT 1800)
endfunction()
set(EMBERTIDE_SHUFFLE_SEED 1 CACHE STRING "First order of the shuffled whole-program test runs (0: a new one each run)")
set(EMBERTIDE_SHUFFLE_REPEAT 1 CACHE STRING "Shuffled orders per whole-program test run")

# et_bench(name source...): a Google Benchmark program.
function(et_bench name)
  # Every benchmark counts heap allocations (bench/support replaces operator new).
  add_executable(${name} ${ARGN} ${CMAKE_SOURCE_DIR}/bench/support/AllocationCounter.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/support)
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  et_link_game(${name})
endfunction()

# et_fuzz_instrument(DIR file... [FLAGS flag...]): builds the game's sources src/DIR/file with coverage
# (and the sanitizers), so that a fuzzer sees inside them. FLAGS default to fuzzer-no-link, ASan, UBSan.
function(et_fuzz_instrument dir)
  cmake_parse_arguments(A "" "" "FLAGS" ${ARGN})
  if(NOT A_FLAGS)
    set(A_FLAGS -fsanitize=fuzzer-no-link,address,undefined)
  endif()
  set(files "")
  foreach(f ${A_UNPARSED_ARGUMENTS})
    # Relative names would be taken from the calling folder, not from DIR.
    list(APPEND files ${CMAKE_SOURCE_DIR}/src/${dir}/${f})
  endforeach()
  set_source_files_properties(${files} DIRECTORY ${CMAKE_SOURCE_DIR}/src/${dir} PROPERTIES COMPILE_OPTIONS "${A_FLAGS}")
endfunction()

# et_fuzzer(name source... [LIBS lib...]): a libFuzzer program (clang), linked with LIBS (and what
# they depend on) or else with the whole game; a short list keeps the fuzz build small. `make fuzz`
# builds every one through the `fuzzers` target, and CI runs each for a short time (tools/fuzz-run:
# seeds from corpus/<name without fuzz_> or corpus/, <name>.dict, <name>.options).
function(et_fuzzer name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_executable(${name} ${A_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE et_flags ${A_LIBS})
  else()
    et_link_game(${name})
  endif()
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
endfunction()
