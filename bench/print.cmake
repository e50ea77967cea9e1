quillex_add_bench(print gui ${CMAKE_CURRENT_LIST_DIR}/PrintBench.cpp)
