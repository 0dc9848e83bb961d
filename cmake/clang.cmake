# clang for the fuzz build (libFuzzer comes with it).
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
