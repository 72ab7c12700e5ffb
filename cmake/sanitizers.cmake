# Checked builds. TAXISHIFT_SANITIZE instruments everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test.sh --sanitize); TAXISHIFT_FUZZ, with clang, also
# builds the libFuzzer targets in fuzz/. Undefined behaviour stops the program, so that a test
# cannot pass over it.
option(TAXISHIFT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TAXISHIFT_FUZZ "Build the fuzz targets (clang, libFuzzer)" OFF)

if(TAXISHIFT_SANITIZE OR TAXISHIFT_FUZZ)
  set(taxishift_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${taxishift_sanitizers})
  add_link_options(-fsanitize=address,undefined)
endif()

if(TAXISHIFT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAXISHIFT_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
