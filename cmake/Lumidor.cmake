# Helpers shared by every area's CMakeLists.txt.

# lumidor_library(<name> <sources...>): the library of one area, with the
# project root on its include path so headers are included as "area/File.h".
# Static, unless LUMIDOR_SHARED_LIBS: the sanitizer build links its hundreds
# of test programs against shared libraries, which takes a fraction of the
# link time and disk of copying every instrumented library into each one.
function(lumidor_library name)
  if(LUMIDOR_SHARED_LIBS)
    add_library(${name} SHARED ${ARGN})
  else()
    add_library(${name} STATIC ${ARGN})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# lumidor_isa_sources(<SSSE3|AVX2|AVX512> <sources...>): translation units
# that may use that instruction set; callers reach them after a runtime check.
# Only these are compiled with it (AVX2 and AVX-512 without fused
# multiply-add: results stay those of the SSE2 twins). They never join a unity batch or a precompiled
# header, which would mix their code generation with plain code.
function(lumidor_isa_sources isa)
  if(isa STREQUAL "SSSE3")
    set(flag -mssse3)
  elseif(isa STREQUAL "AVX2")
    set(flag -mavx2)
  elseif(isa STREQUAL "AVX512")
    set(flag -mavx512f -mavx512bw -mavx512vl -mavx512dq -ffp-contract=off)
  else()
    message(FATAL_ERROR "lumidor_isa_sources: unknown instruction set '${isa}' (SSSE3, AVX2 or AVX512)")
  endif()
  if(LUMIDOR_SANITIZE)
    # Under the sanitizers these units keep AddressSanitizer's checks of every
    # heap and global access (what a kernel reading past a tile would hit),
    # but not UBSan, use-after-scope or stack redzones: the kernels are lane
    # intrinsics with no addressed locals, their results are checked bit for
    # bit against the fully instrumented reference kernels, and those checks
    # over thousands of inlined lane operations doubled each unit's compile
    # time.
    list(APPEND flag -fno-sanitize=undefined -fno-sanitize-address-use-after-scope --param=asan-stack=0)
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${flag}"
                              SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# lumidor_asan_inline_checks(<sources...>): hot units of a library or test
# support library (the inner loops the slow sanitizer tests spend their time
# in) keep AddressSanitizer's inline checks where the build checks through
# calls (LUMIDOR_ASAN_INLINE_CHECKS). The same accesses are checked; the
# calls cost these few units more test run time than they save compile time.
# Called from the folder of the target that compiles them.
function(lumidor_asan_inline_checks)
  if(LUMIDOR_ASAN_INLINE_CHECKS)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${LUMIDOR_ASAN_INLINE_CHECKS})
  endif()
endfunction()

# Compile options of the test programs' own sources, after the build type's
# (the libraries and test support libraries they link keep those). Both
# test passes compile them unoptimised: a test source is mostly GoogleTest
# macros and fixtures, whose optimisation under the sanitizers was a third to
# a half of their compile time, while the heavy work of a test runs in the
# optimised libraries. The sanitizers check the same code, unoptimised.
set(LUMIDOR_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options of the test programs' own sources")

# lumidor_test(<name> SOURCES <...> LIBS <...> [GUI] [OFFSCREEN] [OPTIMIZED]
#              [LABELS <...>] [TIMEOUT <s>] [COST <s>])
# One GoogleTest executable registered as one CTest test.
#   GUI:       needs a real X display (the test runner provides Xvfb); label
#              "gui"; left out of headless builds.
#   OFFSCREEN: Qt widgets without GL; runs on Qt's offscreen platform.
#   OPTIMIZED: the test's own code does heavy work (an oracle, a solver,
#              random inputs by the million): compiled like the libraries,
#              without LUMIDOR_TEST_COMPILE_OPTIONS.
#   LABELS:    "no-sanitize" for long tests (run in the release build),
#              "threads" for tests of threaded code (run once more under
#              ThreadSanitizer).
#   COST:      about how many seconds the test runs in its pass (two cores).
#              CTest starts the costliest tests first, but it learns their
#              cost only from an earlier run in the same build folder: on a
#              clean clone a long test given no cost may start last and keep
#              the others waiting. Worth giving for tests of ten seconds or
#              more.
# The environment of the configure run may pick tests by label (regexes):
# LUMIDOR_TESTS_ONLY keeps only tests with a matching label, LUMIDOR_TESTS_SKIP
# drops tests with one (scripts/test.sh does, per pass). A test left out is
# still defined, so the calls that follow it work, but it is neither built
# nor registered. The target lumidor_selected_tests builds the tests kept
# (and what tests registered by hand run: lumidor_test_support).
function(lumidor_test name)
  cmake_parse_arguments(T "GUI;OFFSCREEN;OPTIMIZED" "TIMEOUT;COST" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_GUI AND LUMIDOR_HEADLESS_ONLY)
    return()
  endif()
  if(T_GUI)
    list(APPEND T_LABELS gui)
  endif()
  _lumidor_test_selected("${T_LABELS}" selected)
  if(selected)
    add_executable(${name} ${T_SOURCES})
    set_property(GLOBAL APPEND PROPERTY LUMIDOR_SELECTED_TESTS ${name})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
  endif()
  set_target_properties(${name} PROPERTIES LUMIDOR_TEST_TARGET ON LUMIDOR_TEST_LABELS "${T_LABELS}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(LUMIDOR_TEST_COMPILE_OPTIONS AND NOT T_OPTIMIZED)
    target_compile_options(${name} PRIVATE ${LUMIDOR_TEST_COMPILE_OPTIONS})
  endif()
  if(T_OPTIMIZED AND LUMIDOR_ASAN_INLINE_CHECKS)
    target_compile_options(${name} PRIVATE ${LUMIDOR_ASAN_INLINE_CHECKS})
  endif()
  # Its own compile options do not fit the tests' shared precompiled header.
  set_target_properties(${name} PROPERTIES LUMIDOR_TEST_OPTIMIZED "${T_OPTIMIZED}")
  target_compile_definitions(${name} PRIVATE
    LUMIDOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUMIDOR_BINARY_DIR="${PROJECT_BINARY_DIR}"
    LUMIDOR_SAMPLE_DIR="${PROJECT_SOURCE_DIR}/resources/samples")
  if(NOT selected)
    return()
  endif()
  set_target_properties(${name} PROPERTIES LUMIDOR_TEST_OFFSCREEN "${T_OFFSCREEN}")
  _lumidor_register_test(${name} ${name} "${T_OFFSCREEN}" "${T_TIMEOUT}" "${T_LABELS}" "${T_COST}")
endfunction()

# Whether a test with these labels is kept by LUMIDOR_TESTS_ONLY/_SKIP.
function(_lumidor_test_selected labels out)
  set(selected TRUE)
  if(DEFINED ENV{LUMIDOR_TESTS_ONLY} AND NOT "$ENV{LUMIDOR_TESTS_ONLY}" STREQUAL "")
    set(selected FALSE)
    foreach(l ${labels})
      if(l MATCHES "^($ENV{LUMIDOR_TESTS_ONLY})$")
        set(selected TRUE)
      endif()
    endforeach()
  endif()
  if(DEFINED ENV{LUMIDOR_TESTS_SKIP} AND NOT "$ENV{LUMIDOR_TESTS_SKIP}" STREQUAL "")
    foreach(l ${labels})
      if(l MATCHES "^($ENV{LUMIDOR_TESTS_SKIP})$")
        set(selected FALSE)
      endif()
    endforeach()
  endif()
  set(${out} ${selected} PARENT_SCOPE)
endfunction()

function(_lumidor_register_test name exe offscreen timeout labels cost)
  add_test(NAME ${name} COMMAND ${exe})
  if(cost)
    set_tests_properties(${name} PROPERTIES COST ${cost})
  endif()
  set(env "LUMIDOR_TEST=1;VELTRIN_NO_SYSLOG=1;VELTRIN_UNATTENDED=1")
  if(offscreen)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(LUMIDOR_TSAN)
    list(APPEND env "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(timeout)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
  # Tests on the shared test display run one at a time: another test's window
  # can take the keyboard focus or cover a window whose pixels are read back.
  if("gui" IN_LIST labels AND NOT offscreen)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# lumidor_test_part(<name> OF <test> FILTER <gtest pattern> [LABELS <...>]
#                   [TIMEOUT <s>] [COST <s>])
# Moves the cases matching FILTER out of <test> into a test of their own,
# run from the same executable and picked by its own labels (the slow cases
# of a test go to the release pass with LABELS no-sanitize). The executable
# is built in any pass that keeps either part.
function(lumidor_test_part name)
  cmake_parse_arguments(P "" "OF;FILTER;TIMEOUT;COST" "LABELS" ${ARGN})
  if(NOT TARGET ${P_OF})
    return()  # a GUI test in a headless build
  endif()
  if(TEST ${P_OF})
    set_property(TEST ${P_OF} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${P_FILTER}")
  endif()
  get_target_property(labels ${P_OF} LUMIDOR_TEST_LABELS)
  if(labels)
    list(APPEND P_LABELS ${labels})
  endif()
  _lumidor_test_selected("${P_LABELS}" selected)
  if(NOT selected)
    return()
  endif()
  set_target_properties(${P_OF} PROPERTIES EXCLUDE_FROM_ALL OFF)
  set_property(GLOBAL APPEND PROPERTY LUMIDOR_SELECTED_TESTS ${P_OF})
  get_target_property(offscreen ${P_OF} LUMIDOR_TEST_OFFSCREEN)
  _lumidor_register_test(${name} ${P_OF} "${offscreen}" "${P_TIMEOUT}" "${P_LABELS}" "${P_COST}")
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=${P_FILTER}")
endfunction()

# lumidor_test_support(LABELS <...> TARGETS <...>): targets that a test
# registered with add_test (labels as given) runs or reads; built with the
# selected tests (lumidor_selected_tests) when the labels are selected.
function(lumidor_test_support)
  cmake_parse_arguments(S "" "" "LABELS;TARGETS" ${ARGN})
  _lumidor_test_selected("${S_LABELS}" selected)
  if(selected)
    set_property(GLOBAL APPEND PROPERTY LUMIDOR_SELECTED_TESTS ${S_TARGETS})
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
# *_ssse3.cpp get SSSE3 code generation, *_avx2.cpp AVX2, *_avx512.cpp AVX-512.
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
  file(${glob} avx2 CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_avx2.cpp)
  file(${glob} avx512 CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_avx512.cpp)
  if(A_RECURSE)
    # A subfolder with a CMakeLists.txt of its own builds a library of its own.
    file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list_file ${own_lists})
      get_filename_component(sub ${list_file} DIRECTORY)
      list(FILTER srcs EXCLUDE REGEX "^${sub}/")
      list(FILTER hdrs EXCLUDE REGEX "^${sub}/")
      list(FILTER ssse3 EXCLUDE REGEX "^${sub}/")
      list(FILTER avx2 EXCLUDE REGEX "^${sub}/")
      list(FILTER avx512 EXCLUDE REGEX "^${sub}/")
    endforeach()
  endif()
  if(ssse3)
    lumidor_isa_sources(SSSE3 ${ssse3})
  endif()
  if(avx2)
    lumidor_isa_sources(AVX2 ${avx2})
  endif()
  if(avx512)
    lumidor_isa_sources(AVX512 ${avx512})
  endif()
  lumidor_library(${name} ${srcs} ${hdrs})
endfunction()

# lumidor_fuzz_target(<name> SOURCES <...> LIBS <...> CORPUS <dir> [OPTIONS <...>])
# With LUMIDOR_FUZZ (clang) a libFuzzer binary, listed with its corpus and
# its libFuzzer OPTIONS in fuzz-targets.txt of the build folder, which
# scripts/fuzz.sh reads; otherwise the same entry point linked to a replay
# driver that runs every file of the seed corpus, registered as a test so the
# corpus keeps passing in every build.
function(lumidor_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS;OPTIONS" ${ARGN})
  if(LUMIDOR_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    list(JOIN F_OPTIONS " " options)
    set_property(GLOBAL APPEND PROPERTY LUMIDOR_FUZZ_TARGETS "${name}|$<TARGET_FILE:${name}>|${F_CORPUS}|${options}")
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

# Writes fuzz-targets.txt (one target a line: name|binary|corpus|options) and
# the target lumidor_fuzz_targets that builds them all; called once every
# folder is read.
function(lumidor_write_fuzz_manifest)
  get_property(entries GLOBAL PROPERTY LUMIDOR_FUZZ_TARGETS)
  list(JOIN entries "\n" text)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz-targets.txt CONTENT "${text}\n")
  set(names)
  foreach(e ${entries})
    string(REGEX REPLACE "\\|.*" "" n "${e}")
    list(APPEND names ${n})
  endforeach()
  add_custom_target(lumidor_fuzz_targets)
  if(names)
    add_dependencies(lumidor_fuzz_targets ${names})
  endif()
endfunction()

# ---- Build speed: unity batches and precompiled headers ----------------------
# Both are applied to every C++ target of the project once all directories are
# read (cmake/unity_groups.py scans the sources), so new areas, libraries and
# tests pick them up without edits of their own.
#
# LUMIDOR_UNITY: each target's sources are compiled in batches of up to
# LUMIDOR_UNITY_BATCH files (a target's property of that name sets its own
# size: smaller batches for a library of heavy units, so that no single
# batch keeps the build waiting). Two files share a batch only when none of their
# internal names (anonymous namespace, static, macros) collide. Opt-outs: a
# source holding the comment "lumidor: own-unit" is compiled alone; a target
# with the property LUMIDOR_UNITY set to OFF is not batched. Sources with
# compile settings of their own are never batched. With it on, editing a
# source re-runs CMake, so that the batches follow the code.
#
# LUMIDOR_PCH: a target of several compile units precompiles the system
# headers (Qt, Boost, the standard library...) that at least half of its
# sources parse anyway, directly or through the project's headers. The tests
# (mostly one source each) share one such header, built by lumidor_test_pch
# from what half of all test sources parse. Libraries given the same
# LUMIDOR_PCH_GROUP (a name) share one header too, from what half of all their
# sources parse: the first of them builds it, the others reuse it (they must
# compile with the same options).
#
# Either way, a source that uses one of Qt's keyword macros (signals, slots,
# emit...) as a plain name is compiled alone and without the precompiled
# header: next to a Qt header it would not compile.
option(LUMIDOR_UNITY "Compile each target's sources in unity batches" OFF)
set(LUMIDOR_UNITY_BATCH 8 CACHE STRING "Most sources in one unity batch")
option(LUMIDOR_PCH "Precompile the common system headers of each target" OFF)

function(_lumidor_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _lumidor_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The C++ sources of a target that the scan may batch: existing files without
# compile settings of their own.
function(_lumidor_batchable_sources target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(result)
  foreach(s ${sources})
    if(NOT s MATCHES "\\.(cpp|cc|cxx)$" OR s MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
    if(NOT EXISTS ${abs})
      continue()
    endif()
    get_source_file_property(generated ${abs} TARGET_DIRECTORY ${target} GENERATED)
    set(own FALSE)
    foreach(p COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(v ${abs} TARGET_DIRECTORY ${target} ${p})
      if(v)
        set(own TRUE)
      endif()
    endforeach()
    if(own AND LUMIDOR_PCH)
      # Kept out of batches for its own settings or headers: out of the
      # precompiled header as well.
      set_source_files_properties(${abs} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    elseif(NOT own AND NOT generated)
      list(APPEND result ${abs})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Whether the Qt code generators (moc, uic, rcc) have anything to do for a
# target: a source, or a header beside one, that declares meta-objects or
# includes generated code; or a form or resource file. <read> gets the files
# the answer was read from, so that editing one re-runs CMake.
function(_lumidor_needs_autogen target out read)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(needs FALSE)
  set(files)
  foreach(s ${sources})
    if(s MATCHES "^\\$<" OR s MATCHES "\\.(ui|qrc)$")
      set(needs TRUE)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
    if(NOT EXISTS ${abs})
      set(needs TRUE)  # generated: may be anything
      continue()
    endif()
    list(APPEND files ${abs})
    if(abs MATCHES "^(.*)\\.(cpp|cc|cxx)$")
      foreach(h ${CMAKE_MATCH_1}.h ${CMAKE_MATCH_1}_p.h ${CMAKE_MATCH_1}.hpp)
        if(EXISTS ${h})
          list(APPEND files ${h})
        endif()
      endforeach()
    endif()
  endforeach()
  if(NOT needs)
    foreach(f ${files})
      file(STRINGS ${f} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|include[ \t]*[\"<](moc_|ui_|qrc_)|\\.moc[\">]")
      if(hits)
        set(needs TRUE)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${needs} PARENT_SCOPE)
  set(${read} ${files} PARENT_SCOPE)
endfunction()

# Writes lumidor_link_graph.txt into the build folder: every library of the
# project with its folder, the project's libraries and the Qt modules it
# links and those it hands on to its users, its sources and headers, and
# where Qt's widget modules keep their headers. The test library_stack holds
# it to the stack in docs/LAYOUT.md (and to no cycle, which shared libraries
# could not link).
function(_lumidor_write_link_graph)
  _lumidor_collect_targets(${PROJECT_SOURCE_DIR} all)
  set(libs)
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY)$")
      list(APPEND libs ${t})
    endif()
  endforeach()
  set(text "")
  foreach(t ${libs})
    get_target_property(dir ${t} SOURCE_DIR)
    string(APPEND text "library\t${t}\t${dir}\n")
    get_target_property(links ${t} LINK_LIBRARIES)
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    set(deps)
    # What the library hands on to whoever links it with its usage
    # requirements; a static library's private link ($<LINK_ONLY:...>)
    # hands on the link alone.
    foreach(item ${iface})
      if(item IN_LIST libs OR item MATCHES "^Qt5::")
        string(APPEND text "interface\t${t}\t${item}\n")
      endif()
    endforeach()
    foreach(item ${links} ${iface})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item IN_LIST deps)
        continue()
      endif()
      if(item IN_LIST libs)
        list(APPEND deps ${item})
        string(APPEND text "link\t${t}\t${item}\n")
      elseif(item MATCHES "^Qt5::")
        list(APPEND deps ${item})
        string(APPEND text "qtlink\t${t}\t${item}\n")
      endif()
    endforeach()
    get_target_property(sources ${t} SOURCES)
    foreach(s ${sources})
      if(s MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
      string(APPEND text "source\t${t}\t${abs}\n")
    endforeach()
  endforeach()
  # What each Qt module the libraries reach hands on in turn (Qt Svg brings
  # in Qt Widgets).
  set(qt_todo)
  string(REGEX MATCHALL "\tQt5::[A-Za-z]+\n" qt_items "${text}")
  foreach(item ${qt_items})
    string(STRIP "${item}" item)
    list(APPEND qt_todo ${item})
  endforeach()
  set(qt_done)
  while(qt_todo)
    list(POP_FRONT qt_todo module)
    if(module IN_LIST qt_done OR NOT TARGET ${module})
      continue()
    endif()
    list(APPEND qt_done ${module})
    get_target_property(handed ${module} INTERFACE_LINK_LIBRARIES)
    foreach(item ${handed})
      if(item MATCHES "^Qt5::")
        string(APPEND text "interface\t${module}\t${item}\n")
        list(APPEND qt_todo ${item})
      endif()
    endforeach()
  endwhile()
  # Where the headers of Qt's widget modules are: the widget-free libraries
  # include none of them.
  foreach(module Widgets OpenGL)
    foreach(dir ${Qt5${module}_INCLUDE_DIRS})
      if(dir MATCHES "/Qt${module}$")
        string(APPEND text "qtheaders\tQt${module}\t${dir}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/lumidor_link_graph.txt "${text}")
endfunction()

function(_lumidor_finish_targets)
  _lumidor_write_link_graph()
  get_property(selected GLOBAL PROPERTY LUMIDOR_SELECTED_TESTS)
  add_custom_target(lumidor_selected_tests)
  if(selected)
    add_dependencies(lumidor_selected_tests ${selected})
  endif()
  if(NOT LUMIDOR_UNITY AND NOT LUMIDOR_PCH)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  _lumidor_collect_targets(${PROJECT_SOURCE_DIR} all)
  set(list_text "")
  set(scanned)
  set(targets)
  set(pch_groups)
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _lumidor_batchable_sources(${t} sources)
    if(NOT sources)
      continue()
    endif()
    list(APPEND targets ${t})
    get_target_property(is_test ${t} LUMIDOR_TEST_TARGET)
    get_target_property(dir ${t} SOURCE_DIR)
    if(LUMIDOR_UNITY AND dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
      # Most test programs declare no meta-objects: without the generators
      # each skips a scan step and an empty compile unit. Decided from the
      # sources and the headers beside them, which re-run CMake when edited
      # (below).
      _lumidor_needs_autogen(${t} needs read)
      if(NOT needs)
        set_target_properties(${t} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      endif()
      list(APPEND scanned ${read})
    endif()
    get_target_property(own_batch ${t} LUMIDOR_UNITY_BATCH)
    if(NOT own_batch OR NOT LUMIDOR_UNITY)
      set(own_batch "")
    endif()
    get_target_property(pch_group ${t} LUMIDOR_PCH_GROUP)
    if(pch_group)
      list(APPEND pch_groups ${pch_group})
    endif()
    foreach(s ${sources})
      string(APPEND list_text "${t}\t${s}\t${own_batch}\n")
      if(is_test)
        string(APPEND list_text "lumidor_test_pch\t${s}\n")
      endif()
      if(pch_group)
        # Batches of one: the group only collects headers.
        string(APPEND list_text "${pch_group}\t${s}\t1\n")
      endif()
    endforeach()
    list(APPEND scanned ${sources})
  endforeach()
  set(list_file ${PROJECT_BINARY_DIR}/lumidor_sources.txt)
  file(WRITE ${list_file} "${list_text}")
  set(batch 1)
  if(LUMIDOR_UNITY)
    set(batch ${LUMIDOR_UNITY_BATCH})
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py
                          ${batch} ${list_file} ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE scan RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake/unity_groups.py failed (${rc})")
  endif()
  string(REPLACE "\n" ";" lines "${scan}")
  foreach(t ${targets} lumidor_test_pch ${pch_groups})
    set(groups_${t})
    set(pch_${t})
    set(pch_owner_${t})
  endforeach()
  set(reusing)
  foreach(line ${lines})
    string(REPLACE "\t" ";" f "${line}")
    list(LENGTH f n)
    if(n LESS 2)
      continue()
    endif()
    list(GET f 0 kind)
    if(kind STREQUAL "group")
      list(GET f 1 file)
      list(GET f 2 group)
      string(REGEX REPLACE "_unity_[0-9]+$" "" t ${group})
      if(t STREQUAL "lumidor_test_pch")
        continue()
      endif()
      get_target_property(unity ${t} LUMIDOR_UNITY)
      if(LUMIDOR_UNITY AND NOT unity STREQUAL "OFF")
        set_source_files_properties(${file} TARGET_DIRECTORY ${t} PROPERTIES UNITY_GROUP ${group})
        list(APPEND groups_${t} ${group})
        list(APPEND unity_targets ${t})
      endif()
    elseif(kind STREQUAL "alone")
      list(GET f 1 file)
      foreach(t ${targets})
        set_source_files_properties(${file} TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endforeach()
    elseif(kind STREQUAL "pch")
      list(GET f 1 t)
      list(GET f 2 header)
      list(APPEND pch_${t} "<${header}>")
    endif()
  endforeach()
  if(unity_targets)
    list(REMOVE_DUPLICATES unity_targets)
  endif()
  foreach(t ${unity_targets})
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
  if(LUMIDOR_PCH)
    foreach(t ${targets})
      # Worth it only for a target of several compile units.
      _lumidor_batchable_sources(${t} sources)
      list(LENGTH sources units)
      set(grouped 0)
      foreach(s ${sources})
        get_source_file_property(g ${s} TARGET_DIRECTORY ${t} UNITY_GROUP)
        if(g)
          math(EXPR grouped "${grouped} + 1")
        endif()
      endforeach()
      set(batches ${groups_${t}})
      if(batches)
        list(REMOVE_DUPLICATES batches)
      endif()
      list(LENGTH batches nb)
      math(EXPR units "${units} - ${grouped} + ${nb}")
      get_target_property(is_test ${t} LUMIDOR_TEST_TARGET)
      get_target_property(optimized ${t} LUMIDOR_TEST_OPTIMIZED)
      get_target_property(pch_group ${t} LUMIDOR_PCH_GROUP)
      if(pch_group AND pch_${pch_group})
        if(NOT pch_owner_${pch_group})
          set(pch_owner_${pch_group} ${t})
          target_precompile_headers(${t} PRIVATE ${pch_${pch_group}})
        else()
          target_precompile_headers(${t} REUSE_FROM ${pch_owner_${pch_group}})
        endif()
      elseif(units GREATER_EQUAL 3 AND pch_${t})
        target_precompile_headers(${t} PRIVATE ${pch_${t}})
      elseif(is_test AND pch_lumidor_test_pch AND NOT (LUMIDOR_TEST_COMPILE_OPTIONS AND optimized))
        list(APPEND reusing ${t})
      endif()
    endforeach()
    if(reusing)
      # Built like a test, so that its header fits the tests' compile flags.
      set(main ${PROJECT_BINARY_DIR}/lumidor_test_pch.cpp)
      file(WRITE ${main} "// The shared precompiled header of the tests.\n")
      find_package(GTest REQUIRED)
      add_executable(lumidor_test_pch ${main})
      set_target_properties(lumidor_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      target_link_libraries(lumidor_test_pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads Qt5::Core)
      target_precompile_headers(lumidor_test_pch PRIVATE ${pch_lumidor_test_pch})
      # Qt's logging macros read this one; the tests that link the kernel get
      # it from there, the others take it too, so one header fits them all.
      target_compile_definitions(lumidor_test_pch PRIVATE QT_MESSAGELOGCONTEXT)
      if(LUMIDOR_TEST_COMPILE_OPTIONS)
        target_compile_options(lumidor_test_pch PRIVATE ${LUMIDOR_TEST_COMPILE_OPTIONS})
      endif()
      foreach(t ${reusing})
        target_precompile_headers(${t} REUSE_FROM lumidor_test_pch)
        target_compile_definitions(${t} PRIVATE QT_MESSAGELOGCONTEXT)
      endforeach()
    endif()
  endif()
  if(LUMIDOR_UNITY)
    # The batches depend on what the sources declare.
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${scanned} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py)
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _lumidor_finish_targets)
