quillex_add_bench(housebooks core ${CMAKE_CURRENT_LIST_DIR}/HouseBooksBench.cpp)
