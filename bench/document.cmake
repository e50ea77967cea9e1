quillex_add_bench(document core ${CMAKE_CURRENT_LIST_DIR}/DocumentBench.cpp)
target_compile_definitions(bench_document PRIVATE QUILLEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
