quillex_add_bench(play gui ${CMAKE_CURRENT_LIST_DIR}/PlayBench.cpp)
