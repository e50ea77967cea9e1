quillex_add_bench(popup gui ${CMAKE_CURRENT_LIST_DIR}/PopupBench.cpp)
