quillex_add_bench(foundry core ${CMAKE_CURRENT_LIST_DIR}/FoundryBench.cpp)
