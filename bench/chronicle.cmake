quillex_add_bench(chronicle gui ${CMAKE_CURRENT_LIST_DIR}/ChronicleBench.cpp)
target_compile_definitions(bench_chronicle PRIVATE QUILLEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(bench_chronicle Quillex)
