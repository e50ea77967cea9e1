quillex_add_fuzz(housebook_toml core ${CMAKE_CURRENT_LIST_DIR}/HouseBookTomlFuzz.cpp)
target_compile_definitions(fuzz_housebook_toml PRIVATE QUILLEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
