# The warnings every target of ours is built with; QXA_WERROR makes each one fail the build.
function(qxa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(QXA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One static library per source folder: every .cpp directly in the folder.
# Folders gain files without touching CMake (CONFIGURE_DEPENDS re-globs).
function(qxa_module target folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    # An empty library still needs one translation unit.
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  if(QXA_UNITY_LIBS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    # As for the test programs: GCC takes the batched files for headers and warns about types in
    # their unnamed namespaces, which only matters for a header included in several units.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    # Each interface file builds its screen in an unnamed namespace under the same few names
    # (build, Width, Height): they compile on their own.
    foreach(source ${sources})
      if(source MATCHES "Nib\\.cpp$")
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  qxa_warnings(${target})
  target_link_libraries(${target} ${ARGN})
endfunction()

# One GoogleTest program per test folder, its cases discovered when ctest runs.
function(qxa_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  qxa_warnings(test_${name})
  # Each batch of files parses GoogleTest and the shared headers, and instantiates their
  # templates, once instead of once per file.
  # GCC takes the included files for headers and warns that their fixtures derive from classes
  # in unnamed namespaces, which only matters for a header included in several units.
  if(QXA_UNITY_TESTS)
    set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON)
    target_compile_options(test_${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  target_link_libraries(test_${name} PRIVATE ${ARGN} testsupport GTest::gtest GTest::gmock)
  # Listing the cases can take seconds in a sanitizer build on a busy machine, and the program's
  # whole headless walk takes minutes there.
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TZ=Europe/Oslo;LANG=C.UTF-8;LC_ALL=C.UTF-8;QXA_LANGUAGE=en"
               TIMEOUT 300)
endfunction()
