quillex_add_bench(files core ${CMAKE_CURRENT_LIST_DIR}/CharacterFileBench.cpp)
