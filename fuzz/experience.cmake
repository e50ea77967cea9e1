quillex_add_fuzz(experience core ${CMAKE_CURRENT_LIST_DIR}/ExperienceSectionFuzz.cpp)
