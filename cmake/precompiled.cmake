# Nearly every source includes these, and parsing them again for each file was the larger part of
# a clean build. They are compiled once for the program's code and once more, with the test
# frameworks, for the tests, and every target reuses one of the two. Only outside headers belong
# here: one of ours would make every file depend on it.
set(common_headers
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <stdexcept>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h>
  <glm/ext/matrix_float4x4.hpp> <glm/ext/vector_float2.hpp> <glm/ext/vector_float3.hpp>
  <glm/ext/vector_float4.hpp> <glm/ext/vector_int2.hpp> <glm/ext/vector_int4.hpp>)

# A target needs a source to compile its precompiled headers with.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(common_headers OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(common_headers PRIVATE fmt::fmt glm::glm)
target_precompile_headers(common_headers PRIVATE ${common_headers})
add_library(test_headers OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(test_headers PRIVATE fmt::fmt glm::glm GTest::gmock GTest::gtest)
target_precompile_headers(test_headers PRIVATE ${common_headers} <gmock/gmock.h> <gtest/gtest.h>)
# Without time stamps in them, the compiler cache can hand them out again after the build folder
# was made anew.
target_compile_options(common_headers PRIVATE -Xclang -fno-pch-timestamp)
target_compile_options(test_headers PRIVATE -Xclang -fno-pch-timestamp)
# The unit tests' own code runs for moments, and at -O0 compiles in a fraction of the time, which
# grows with the games' tests; the code they test keeps the build's own optimisation, with which
# the release and sanitizers' builds play their rounds.
set(test_options -O0)
target_compile_options(test_headers PRIVATE ${test_options})

# Some 85 % of the sources of the layers above the platform include these of its headers, which
# were a third of compiling one of them (parsing them again for each of some 500 files); those
# layers share one compilation of them with the common ones.
set(platform_headers
  platform/base/color.h platform/base/enum_names.h platform/base/geometry.h platform/base/json.h
  platform/events/callback.h platform/events/event.h platform/routines/routine.h
  platform/scene/argument.h platform/scene/component.h platform/scene/fault.h
  platform/scene/layer.h platform/scene/node.h platform/scene/object.h
  platform/templates/binder.h platform/templates/field_type.h)
list(TRANSFORM platform_headers PREPEND ${PROJECT_SOURCE_DIR}/src/)
add_library(layer_headers OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_include_directories(layer_headers PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(layer_headers PRIVATE fmt::fmt glm::glm)
target_precompile_headers(layer_headers PRIVATE ${common_headers} ${platform_headers})
target_compile_options(layer_headers PRIVATE -Xclang -fno-pch-timestamp)

# lumora_precompile(<target> COMMON|LAYERS|TESTS|OWN [header...]): gives the target those headers,
# precompiled. COMMON and TESTS share one compilation among all the targets whose sources are
# compiled with the same options, LAYERS with the platform's headers above too; OWN compiles the common headers once more with the target's own,
# and the further headers with them. TESTS with further headers does the same for a test target.
function(lumora_precompile target kind)
  if(kind STREQUAL "OWN")
    target_precompile_headers(${target} PRIVATE ${common_headers} ${ARGN})
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  elseif(kind STREQUAL "TESTS" AND ARGN)
    target_precompile_headers(${target} PRIVATE ${common_headers} <gmock/gmock.h> <gtest/gtest.h>
                                                ${ARGN})
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp ${test_options})
  elseif(kind STREQUAL "LAYERS")
    target_precompile_headers(${target} REUSE_FROM layer_headers)
  elseif(kind STREQUAL "TESTS")
    target_precompile_headers(${target} REUSE_FROM test_headers)
    target_compile_options(${target} PRIVATE ${test_options})
  else()
    target_precompile_headers(${target} REUSE_FROM common_headers)
  endif()
endfunction()
