# Robustness and speed: the libFuzzer targets and GLPK for the solver benchmark.
#
# Fuzzing needs clang: configure a separate build folder with
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMERIDAN_FUZZ=ON \
#     -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link,address,undefined \
#     -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
# (scripts/fuzz does this). The library is then instrumented, and every
# fuzz/*_fuzz.cpp becomes a program fuzz_<name> linked with -fsanitize=fuzzer.

option(MERIDAN_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(MERIDAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MERIDAN_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  file(GLOB MERIDAN_FUZZ_SUPPORT CONFIGURE_DEPENDS fuzz/support/*.cpp)
  add_library(meridan_fuzz_support STATIC ${MERIDAN_FUZZ_SUPPORT})
  target_link_libraries(meridan_fuzz_support PUBLIC meridan_session)
  target_include_directories(meridan_fuzz_support PUBLIC fuzz)
  target_compile_definitions(meridan_fuzz_support PUBLIC
    MERIDAN_SOURCE_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  file(GLOB MERIDAN_FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
  set(MERIDAN_FUZZ_NAMES "")
  foreach(source ${MERIDAN_FUZZ_TARGETS})
    get_filename_component(name "${source}" NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name "${name}")
    add_executable(fuzz_${name} "${source}")
    target_link_libraries(fuzz_${name} PRIVATE meridan_fuzz_support)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    list(APPEND MERIDAN_FUZZ_NAMES fuzz_${name})
  endforeach()
  # Turns key scripts into the key bytes the program-keys target reads.
  add_executable(meridan_keybytes fuzz/tools/keybytes.cpp)
  target_link_libraries(meridan_keybytes PRIVATE ${MERIDAN_LIB})
  # Types hostile numbers into every field of the recorded sessions.
  add_executable(meridan_hostile_sweep fuzz/hostile_sweep.cpp)
  target_link_libraries(meridan_hostile_sweep PRIVATE meridan_fuzz_support)
  add_custom_target(fuzzers DEPENDS ${MERIDAN_FUZZ_NAMES} meridan_keybytes meridan_hostile_sweep)
endif()

# GLPK is the reference the simplex benchmark compares against; the benchmark
# program is built without that comparison when GLPK is not installed.
if(TARGET meridan_bench AND EXISTS /usr/include/glpk.h)
  target_link_libraries(meridan_bench PRIVATE glpk)
  target_compile_definitions(meridan_bench PRIVATE MERIDAN_HAVE_GLPK=1)
endif()
if(TARGET meridan_bench)
  target_compile_definitions(meridan_bench PRIVATE
    MERIDAN_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
endif()
