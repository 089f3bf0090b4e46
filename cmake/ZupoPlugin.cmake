# The plug-in: libzupo_ust_2012.so from zupo_ust and the libraries below it.
# Everything is compiled with hidden visibility and the version script keeps exactly the eight C
# exports global, so no type information and none of the plug-in's copies of shared helpers are
# visible to the host. getFactoryFuncById stays undefined and is resolved from the loading host.
# The print library platform/print2 is a shared library of its own and stays a dependency.

# The exports are written once, in the version script; the linker is told to keep each of them.
set(ZUPO_PLUGIN_MAP "${CMAKE_SOURCE_DIR}/ust/zupo_ust_2012.map")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZUPO_PLUGIN_MAP}")
file(READ "${ZUPO_PLUGIN_MAP}" map_text)
if(NOT map_text MATCHES "global:([^}]*)local:")
  message(FATAL_ERROR "${ZUPO_PLUGIN_MAP}: no global: section before local:")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" ZUPO_PLUGIN_EXPORTS "${CMAKE_MATCH_1}")

# Hidden visibility for the plug-in's own static libraries: those of layer 8 (ust) and below.
zupo_layer_closure(plugin_layers 8)
zupo_layer_folders(plugin_folders ${plugin_layers})
zupo_folder_targets(plugin_libs ${plugin_folders})
foreach(lib IN LISTS plugin_libs)
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    set_target_properties(${lib} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
endforeach()

set(ZUPO_PLUGIN_STUB "${CMAKE_BINARY_DIR}/zupo_plugin_stub.cpp")
file(WRITE "${ZUPO_PLUGIN_STUB}.in" "// The plug-in's code lies in the static libraries it links.\n")
configure_file("${ZUPO_PLUGIN_STUB}.in" "${ZUPO_PLUGIN_STUB}" COPYONLY)

add_library(zupo_ust_2012 SHARED "${ZUPO_PLUGIN_STUB}")
set_target_properties(zupo_ust_2012 PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  LINK_DEPENDS "${ZUPO_PLUGIN_MAP}"
  LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/plugin")
foreach(sym IN LISTS ZUPO_PLUGIN_EXPORTS)
  target_link_options(zupo_ust_2012 PRIVATE "LINKER:--undefined=${sym}")
endforeach()
target_link_options(zupo_ust_2012 PRIVATE "LINKER:--version-script=${ZUPO_PLUGIN_MAP}")
target_link_libraries(zupo_ust_2012 PRIVATE zupo_ust)
