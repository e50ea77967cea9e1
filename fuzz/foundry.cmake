quillex_add_fuzz(foundry_actor core ${CMAKE_CURRENT_LIST_DIR}/FoundryActorFuzz.cpp)
target_compile_definitions(fuzz_foundry_actor PRIVATE QUILLEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
