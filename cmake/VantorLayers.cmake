# vantor_add_layer(<target> <folder> BELOW <targets>...)
#
# One layer of the code base: a static library of every .cpp under <folder> (at any depth),
# linking the layers named after BELOW. While the folder has no sources the layer is an
# interface library that only hands the layers below on; the glob is checked at every build, so
# the first source added to the folder turns it into a library.
function(vantor_add_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "BELOW")

    file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")

    if(layer_sources)
        add_library(${target} STATIC ${layer_sources})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target}
            PUBLIC ${LAYER_BELOW}
            PRIVATE juce::juce_recommended_warning_flags)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${LAYER_BELOW})
    endif()
endfunction()
