quillex_add_bench(totals core ${CMAKE_CURRENT_LIST_DIR}/TotalsBench.cpp)
target_compile_definitions(bench_totals PRIVATE QUILLEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
