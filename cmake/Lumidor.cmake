# Helpers shared by every area's CMakeLists.txt.

# lumidor_library(<name> <sources...>): a static library of one area, with the
# project root on its include path so headers are included as "area/File.h".
function(lumidor_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# lumidor_ssse3_sources(<sources...>): translation units that may use SSSE3.
# Only these are compiled with -mssse3; callers reach them after a runtime check.
# They never join a unity batch or a precompiled header, which would mix their
# code generation with plain code.
function(lumidor_ssse3_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-mssse3"
                              SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# lumidor_test(<name> SOURCES <...> LIBS <...> [GUI] [OFFSCREEN] [LABELS <...>]
#              [TIMEOUT <s>])
# One GoogleTest executable registered as one CTest test.
#   GUI:       needs a real X display (the test runner provides Xvfb);
#              left out of headless (sanitizer) builds.
#   OFFSCREEN: Qt widgets without GL; runs on Qt's offscreen platform.
function(lumidor_test name)
  cmake_parse_arguments(T "GUI;OFFSCREEN" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_GUI AND LUMIDOR_HEADLESS_ONLY)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    LUMIDOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUMIDOR_BINARY_DIR="${PROJECT_BINARY_DIR}"
    LUMIDOR_SAMPLE_DIR="${PROJECT_SOURCE_DIR}/resources/samples")
  add_test(NAME ${name} COMMAND ${name})
  set(env "LUMIDOR_TEST=1;VELTRIN_NO_SYSLOG=1;VELTRIN_UNATTENDED=1")
  if(T_OFFSCREEN)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(LUMIDOR_TSAN)
    list(APPEND env "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# lumidor_bench(<name> SOURCES <...> LIBS <...>): a Google Benchmark executable.
function(lumidor_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# lumidor_area_library(<name> [RECURSE]): the library of one area from every
# .cpp in the folder (with RECURSE, also in its subfolders); files named
# *_ssse3.cpp get SSSE3 code generation.
function(lumidor_area_library name)
  cmake_parse_arguments(A "RECURSE" "" "" ${ARGN})
  if(A_RECURSE)
    set(glob GLOB_RECURSE)
  else()
    set(glob GLOB)
  endif()
  file(${glob} srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(${glob} hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(${glob} ssse3 CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_ssse3.cpp)
  if(ssse3)
    lumidor_ssse3_sources(${ssse3})
  endif()
  lumidor_library(${name} ${srcs} ${hdrs})
endfunction()

# lumidor_fuzz_target(<name> SOURCES <...> LIBS <...> CORPUS <dir>)
# With LUMIDOR_FUZZ (clang) a libFuzzer binary; otherwise the same entry point
# linked to a replay driver that runs every file of the seed corpus, registered
# as a test so the corpus keeps passing in every build.
function(lumidor_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(LUMIDOR_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz_replay_main.cpp)
    if(LUMIDOR_TESTS AND F_CORPUS)
      add_test(NAME ${name}_corpus COMMAND ${name} ${F_CORPUS})
      set_tests_properties(${name}_corpus PROPERTIES ENVIRONMENT "LUMIDOR_TEST=1;VELTRIN_NO_SYSLOG=1;VELTRIN_UNATTENDED=1;QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS} Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
