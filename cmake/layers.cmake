# Lists the sources below `folder`, leaving out those below the optional third argument.
function(lumora_sources result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(ARGC GREATER 2)
    file(GLOB_RECURSE excluded ${ARGV2}/*.cpp)
    list(REMOVE_ITEM sources ${excluded} "")
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# lumora_layer(<name> <folder below src> [EXCEPT <folder>] [USES <target>...] [HIDES <target>...]
#              [OWN_PRECOMPILED_HEADERS] [PLATFORM_HEADERS] [PRECOMPILED <header below src>...])
#
# USES are seen by the layer's users too; HIDES only by its own sources. Where HIDES bring options
# that change how the standard headers compile, the layer needs OWN_PRECOMPILED_HEADERS. PRECOMPILED
# headers of the layers below are precompiled for this layer alone, with the common ones: for a
# layer of many sources that nearly all include them, where parsing them again for each would be
# the larger part of compiling it. PLATFORM_HEADERS gives a layer above the platform the platform's
# headers that nearly all of their sources include, precompiled once for all of them (see
# precompiled.cmake). Each source still includes what it uses. Components
# register themselves from static initialisers, which a linker would drop from an archive, so a
# layer is an object library and whoever links <name> gets all of its objects.
function(lumora_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "OWN_PRECOMPILED_HEADERS;PLATFORM_HEADERS" "EXCEPT"
                        "USES;HIDES;PRECOMPILED")
  set(src ${PROJECT_SOURCE_DIR}/src)
  if(layer_EXCEPT)
    lumora_sources(sources ${src}/${folder} ${src}/${layer_EXCEPT})
  else()
    lumora_sources(sources ${src}/${folder})
  endif()

  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${src})
  target_link_libraries(${name} INTERFACE ${layer_USES})
  if(sources)
    add_library(${name}_objects OBJECT ${sources})
    target_include_directories(${name}_objects PRIVATE ${src})
    target_link_libraries(${name}_objects PRIVATE ${layer_USES} ${layer_HIDES})
    if(layer_PRECOMPILED)
      list(TRANSFORM layer_PRECOMPILED PREPEND ${src}/)
      lumora_precompile(${name}_objects OWN ${layer_PRECOMPILED})
    elseif(layer_OWN_PRECOMPILED_HEADERS)
      lumora_precompile(${name}_objects OWN)
    elseif(layer_PLATFORM_HEADERS)
      lumora_precompile(${name}_objects LAYERS)
    else()
      lumora_precompile(${name}_objects COMMON)
    endif()
    target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
    foreach(hidden IN LISTS layer_HIDES)
      target_link_libraries(${name} INTERFACE $<LINK_ONLY:${hidden}>)
    endforeach()
  endif()
endfunction()
