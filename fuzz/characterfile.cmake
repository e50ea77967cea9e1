quillex_add_fuzz(characterfile core ${CMAKE_CURRENT_LIST_DIR}/CharacterFileFuzz.cpp)
