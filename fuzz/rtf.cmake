quillex_add_fuzz(rtf core ${CMAKE_CURRENT_LIST_DIR}/RtfFuzz.cpp)
