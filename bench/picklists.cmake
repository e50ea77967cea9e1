quillex_add_bench(picklists core ${CMAKE_CURRENT_LIST_DIR}/PickListsBench.cpp)
