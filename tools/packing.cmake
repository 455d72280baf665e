# The packer and the packing of content. They need only the platform, so the top folder includes
# this before the layers above it: a clean build then packs beside compiling the rest, instead of
# after it.
lumora_sources(packer_sources ${CMAKE_CURRENT_LIST_DIR}/packer)
add_library(packer STATIC ${packer_sources})
target_include_directories(packer PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(packer PUBLIC platform)
lumora_precompile(packer COMMON)

add_executable(lumora-pack ${CMAKE_CURRENT_LIST_DIR}/pack_main.cpp)
target_link_libraries(lumora-pack PRIVATE packer platform program)
lumora_precompile(lumora-pack COMMON)

# Drawing is the slow part of packing, so it is repeated when its own code changes rather than
# whenever the packer is linked again.
file(GLOB painter_sources ${PROJECT_SOURCE_DIR}/src/platform/render/raster/*)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${painter_sources})
foreach(source IN LISTS painter_sources)
  file(SHA1 ${source} source_hash)
  string(SHA1 painter_version "${painter_version}${source_hash}")
endforeach()

# Runs in every build: the packer itself knows what is new, changed or gone.
add_custom_target(content ALL
  COMMAND lumora-pack content --painter-version ${painter_version}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Packing content")
