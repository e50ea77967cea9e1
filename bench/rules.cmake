quillex_add_bench(rules core ${CMAKE_CURRENT_LIST_DIR}/RulesBench.cpp)
