quillex_add_bench(export gui ${CMAKE_CURRENT_LIST_DIR}/ExportBench.cpp)
target_compile_definitions(bench_export PRIVATE QUILLEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(bench_export Quillex)
# The sample character of the print tests.
target_include_directories(bench_export PRIVATE ${CMAKE_SOURCE_DIR})
