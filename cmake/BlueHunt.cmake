# Layers are enforced by the compiler: each part compiles against an include
# root of its own that holds only the folders it may use (symbolic links into
# src/), so `#include "state/StaticS.h"` in an engine file does not compile.
function(bh_include_root name out)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# bh_unity(TARGET BATCH): the target's sources in unity batches of at most BATCH
# (see BH_UNITY). Private names that clash in a batch are named apart or shared;
# only data tables that use the same names on purpose compile on their own.
function(bh_unity target batch)
  if(BH_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# bh_part(NAME DEPS bh_x... LIBS external...)
# One object library per engine service; it sees src/platform only. Object
# libraries keep every self-registering component in the final link.
set_property(GLOBAL PROPERTY BH_ALL_PARTS "")
function(bh_part name)
  cmake_parse_arguments(A "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} OBJECT ${srcs})
  bh_include_root(platform root platform)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS})
  target_compile_options(${name} PRIVATE ${BH_FUZZ_COVERAGE})
  bh_unity(${name} ${BH_UNITY_BATCH})
  # clang 14 cannot emit the fuzzer's coverage for coroutine bodies under ASan
  # ("Cannot represent a difference across sections"): those files go without.
  if(BH_FUZZ_COVERAGE)
    foreach(src ${srcs})
      file(STRINGS ${src} coro REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
      if(coro)
        set_source_files_properties(${src} TARGET_DIRECTORY ${name} PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
      endif()
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY BH_ALL_PARTS ${name})
  set_property(GLOBAL PROPERTY BH_DEPS_${name} ${A_DEPS})
endfunction()

# bh_game_part(FOLDER BELOW folders... DEPS bh_x...): one game subsystem, bh_game_FOLDER; it
# sees src/platform, the game folders below it and its own.
function(bh_game_part folder)
  cmake_parse_arguments(A "" "" "BELOW;DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set(name bh_game_${folder})
  add_library(${name} OBJECT ${srcs})
  bh_include_root(${folder} root platform ${A_BELOW} ${folder})
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  bh_unity(${name} ${BH_UNITY_BATCH})
  set_property(GLOBAL APPEND PROPERTY BH_ALL_PARTS ${name})
  set_property(GLOBAL PROPERTY BH_DEPS_${name} ${A_DEPS})
endfunction()

# Collects a part and everything it depends on, in link order.
function(bh_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo p)
    if(NOT p IN_LIST result)
      list(APPEND result ${p})
      get_property(d GLOBAL PROPERTY BH_DEPS_${p})
      list(APPEND todo ${d})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# bh_shared_game(game parts...): libbh_game_all.so, every engine and game part
# in one library. The twenty-odd test and benchmark binaries that use the whole
# game link it instead of copies of every object: each link then writes a few
# megabytes, not a hundred and more of code and debug information.
function(bh_shared_game)
  if(NOT BH_SHARED_GAME OR BH_FUZZ)
    return()
  endif()
  bh_closure(parts ${ARGN})
  add_library(bh_game_all SHARED)
  foreach(p ${parts})
    if(TARGET ${p})
      target_link_libraries(bh_game_all PUBLIC ${p})
    endif()
  endforeach()
  target_link_options(bh_game_all PRIVATE -Wl,-Bsymbolic-functions)
endfunction()

# Programs (the game, tests, benchmarks) may include anything under src/.
function(bh_link target)
  if(TARGET bh_game_all AND "bh_game_objs" IN_LIST ARGN)
    target_link_libraries(${target} PRIVATE bh_game_all)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    return()
  endif()
  bh_closure(parts ${ARGN})
  foreach(p ${parts})
    if(TARGET ${p})
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${p}>)
      target_link_libraries(${target} PRIVATE ${p})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
endfunction()

function(bh_link_all target)
  get_property(all GLOBAL PROPERTY BH_ALL_PARTS)
  bh_link(${target} ${all})
endfunction()

set(BH_TEST_OPT -Og -g1)

# bh_test(NAME SOURCES... PARTS bh_x... [GL]): one GoogleTest binary, headless.
# GL marks binaries that open GL windows: in the sanitizer build they keep Mesa's
# driver loaded, because SDL unloads it before the leak check and its own
# allocations then show from an unknown module that no suppression can name.
function(bh_test name)
  cmake_parse_arguments(A "GL" "" "SOURCES;PARTS" ${ARGN})
  add_executable(${name} ${A_SOURCES} $<TARGET_OBJECTS:bh_test_main>)
  bh_link(${name} ${A_PARTS})
  target_link_libraries(${name} PRIVATE GTest::gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE BH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Test code is mostly GoogleTest macros: line tables are debug information
  # enough for its failures and backtraces, and full -g made it half the build.
  # -Og costs about a quarter less than -O1 to compile; like -O1 (unlike -O0) it
  # keeps the optimised build's macros, so the precompiled headers stay valid.
  target_compile_options(${name} PRIVATE ${BH_TEST_OPT})
  bh_unity(${name} ${BH_UNITY_TEST_BATCH})
  # The environment for headless runs is set by tests/TestMain.cpp.
  if(A_GL AND BH_GL_DRIVER)
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LD_PRELOAD=${BH_GL_DRIVER}")
  else()
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60)
  endif()
  set_property(GLOBAL APPEND PROPERTY BH_TEST_TARGETS ${name})
endfunction()
