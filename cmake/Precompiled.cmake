# One precompiled header (cmake/Precompiled.h), made for bh_core and reused by
# every other target, so the standard headers and glm are parsed once a build;
# the test binaries reuse cmake/TestPrecompiled.h (the same and GoogleTest).
# -DBH_PCH=OFF checks that every file includes what it uses.
option(BH_PCH "Share one precompiled header across all targets" ON)

function(bh_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    bh_targets_under(${d} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Call once at the end of the top-level CMakeLists.txt, after every target exists.
function(bh_shared_pch)
  # The fuzz build gives the engine coverage flags the game targets lack, and
  # one header cannot serve both.
  if(NOT BH_PCH OR BH_FUZZ OR NOT TARGET bh_core)
    return()
  endif()
  target_precompile_headers(bh_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/Precompiled.h)
  # The test binaries share a second one with GoogleTest and the engine fixture
  # on top, made for their common main (their flags differ from the game's).
  get_property(tests GLOBAL PROPERTY BH_TEST_TARGETS)
  set(test_pch "")
  if(TARGET bh_test_main)
    target_precompile_headers(bh_test_main PRIVATE ${CMAKE_SOURCE_DIR}/cmake/TestPrecompiled.h)
    set(test_pch bh_test_main)
  endif()
  bh_targets_under(${CMAKE_SOURCE_DIR} all)
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(t STREQUAL bh_core OR t STREQUAL test_pch OR NOT type MATCHES "^(EXECUTABLE|OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY)$")
      continue()
    endif()
    if(test_pch AND t IN_LIST tests)
      target_precompile_headers(${t} REUSE_FROM ${test_pch})
    else()
      target_precompile_headers(${t} REUSE_FROM bh_core)
    endif()
  endforeach()
endfunction()
