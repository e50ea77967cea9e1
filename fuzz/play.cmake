quillex_add_fuzz(playsection core ${CMAKE_CURRENT_LIST_DIR}/PlaySectionFuzz.cpp)
