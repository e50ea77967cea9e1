quillex_add_bench(rtf core ${CMAKE_CURRENT_LIST_DIR}/RtfBench.cpp)
