if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR
    "Lumora needs clang 19 or later: GCC 12 destroys temporaries inside co_await twice. "
    "Use scripts/build or a CMake preset.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Line tables are enough for a stack trace and keep the edit-build loop short.
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -gline-tables-only -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Records are filled with designated initialisers that name only what differs from the defaults.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-designated-field-initializers
                    -Wno-missing-field-initializers)
add_link_options(-fuse-ld=lld)

option(LUMORA_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(LUMORA_SANITIZE)
  # The sanitizers check what the program does, which optimisation keeps; at -O1 the rounds run
  # several times faster than at -O0, and without sibling calls every frame stays in the reports.
  set(CMAKE_CXX_FLAGS_DEBUG "-O1 -fno-optimize-sibling-calls -gline-tables-only -D_GLIBCXX_ASSERTIONS")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Without these the cache would pass over every file that uses precompiled headers.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
