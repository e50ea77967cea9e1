quillex_add_bench(pass gui ${CMAKE_CURRENT_LIST_DIR}/PassBench.cpp)
