quillex_add_fuzz(housebook core ${CMAKE_CURRENT_LIST_DIR}/HouseBookFuzz.cpp)
target_compile_definitions(fuzz_housebook PRIVATE QUILLEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
