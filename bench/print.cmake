quillex_add_bench(print gui ${CMAKE_CURRENT_LIST_DIR}/PrintBench.cpp)
# The sample character of the print tests.
target_include_directories(bench_print PRIVATE ${CMAKE_SOURCE_DIR})
