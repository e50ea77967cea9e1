quillex_add_bench(gamedata core ${CMAKE_CURRENT_LIST_DIR}/GameDataBench.cpp)
