quillex_add_bench(sheet gui ${CMAKE_CURRENT_LIST_DIR}/MainWindowBench.cpp)
