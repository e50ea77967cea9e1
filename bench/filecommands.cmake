quillex_add_bench(filecommands gui ${CMAKE_CURRENT_LIST_DIR}/FileCommandsBench.cpp)
