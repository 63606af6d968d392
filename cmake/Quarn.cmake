# Helpers shared by every folder's CMakeLists.txt.

# quarn_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest program; its tests are discovered by CTest.
function(quarn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# quarn_add_benchmark(<name> SOURCES ... [LIBS ...])
# One Google Benchmark program, built by the `benchmarks` target and run by bench/run.
function(quarn_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(benchmarks ${name})
endfunction()

# quarn_add_fuzzer(<name> SOURCES ... [LIBS ...])
# One libFuzzer target, built by the `fuzzers` target and run by scripts/fuzz.
function(quarn_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(fuzzers ${name})
endfunction()

# quarn_add_subdirectories(): adds every direct subfolder that has a CMakeLists.txt.
function(quarn_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# quarn_add_qt_test(<name> SOURCES ... [LIBS ...])
# A test program that opens windows (on Qt's offscreen platform, which the program chooses): the
# LeakSanitizer ignores what Qt and fontconfig keep until exit (scripts/lsan-qt.supp). The program
# links the window-test harness (tests/support/qt).
function(quarn_add_qt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET quarn_qt_testing)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support/qt ${PROJECT_BINARY_DIR}/tests/support_qt)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quarn_qt_testing GTest::gtest GTest::gtest_main
    Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan-qt.supp")
endfunction()

# quarn_embed_sql(<target> NAMESPACE <ns> HEADER <include path> DIRECTORY <folder>)
# Compiles every <folder>/*.sql into <target> as `const char* const <ns>::<file name>` (the file's
# text, unchanged). A folder that documents its statements keeps their declarations in its own
# header <include path>; where no such header exists, one is generated with a declaration per
# file. The statements stay .sql files so that they are read and reviewed as SQL; editing one
# rebuilds its constant, adding one runs the configure step again.
function(quarn_embed_sql target)
  cmake_parse_arguments(ARG "" "NAMESPACE;HEADER;DIRECTORY" "" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${ARG_DIRECTORY}/*.sql)
  list(SORT files)
  get_filename_component(stem ${ARG_HEADER} NAME_WE)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp)
  set(outputs ${source})
  set(header_out "")
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${ARG_HEADER})
    set(header_out ${CMAKE_CURRENT_BINARY_DIR}/generated/${ARG_HEADER})
    list(APPEND outputs ${header_out})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -DNAMESPACE=${ARG_NAMESPACE} -DHEADER=${ARG_HEADER}
            -DHEADER_OUT=${header_out} -DSOURCE_OUT=${source} "-DFILES=${files}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedSql.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/EmbedSql.cmake
    COMMENT "Embedding the statements of ${ARG_DIRECTORY}"
    VERBATIM)
  target_sources(${target} PRIVATE ${outputs})
endfunction()
