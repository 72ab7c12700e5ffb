# An area is one folder of sources built as one static library. Sources are globbed so that
# adding a file needs no edit here.
function(taxishift_area name dir)
  cmake_parse_arguments(AREA "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(AREA_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${AREA_EXCLUDE}")
  endif()
  if(NOT sources)
    # A folder not written yet still gives a library, so that its users link.
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${AREA_DEPS})
  taxishift_warnings(${name})
endfunction()

# Tests of an area: every tests/<dir>/*.cpp goes into one test program.
function(taxishift_tests name dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main)
  taxishift_warnings(test_${name})
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TAXISHIFT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
