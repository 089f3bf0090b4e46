# Packing of resource files into the library's constant data.
#
# zupo_pack_resource(TARGET <target> FILE <path> SYMBOL <name> [NAMESPACE <ns>] [TRAILER <text>])
#
# At build time the host tool zupo_pack (tools/pack) compresses FILE with zlib (RFC 1950) into a
# generated source that is compiled into TARGET. Sizes always come from the real bytes. Include
# "packed/<name>.h" (TARGET and whatever links it get the include folder) for, in NAMESPACE
# (default zupo::pack):
#
#   extern const unsigned char <name>[];            the zlib stream [, TRAILER, one zero byte]
#   extern const unsigned int  <name>_packedSize;   bytes of the zlib stream
#   extern const unsigned int  <name>_unpackedSize; bytes of FILE
#   extern const unsigned int  <name>_storedSize;   bytes of <name>[] (stream, trailer and zero byte)
#
# TRAILER is written right behind the stream, followed by one zero byte; in it "{packed}" and
# "{unpacked}" stand for the two sizes in decimal. zlib stops at the end of its stream, so the
# stored bytes can be unpacked as they are. Example, the print template:
#
#   zupo_pack_resource(TARGET zupo_print FILE resources/2012_50.xml SYMBOL packedDruckvorlage
#                      NAMESPACE zupo::xal2 TRAILER "@(#)DruckVorlage|{packed}|{unpacked}|2012_50.xml")
#
# FILE is taken relative to the top source folder unless absolute; a missing FILE and a TARGET not
# yet defined fail the configure step. The resources of the plug-in are listed in tools/layers.txt
# and packed by zupo_pack_listed (cmake/ZupoLayers.cmake).

set(ZUPO_PACK_INCLUDE_DIR "${CMAKE_BINARY_DIR}/packed/include")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/packed/src")
add_executable(zupo_pack "${CMAKE_CURRENT_LIST_DIR}/../tools/pack/zupo_pack.cpp")
target_link_libraries(zupo_pack PRIVATE ZLIB::ZLIB)

function(zupo_pack_resource)
  cmake_parse_arguments(ARG "" "TARGET;FILE;SYMBOL;NAMESPACE;TRAILER" "" ${ARGN})
  foreach(required IN ITEMS TARGET FILE SYMBOL)
    if(NOT ARG_${required})
      message(FATAL_ERROR "zupo_pack_resource: ${required} missing")
    endif()
  endforeach()
  if(NOT ARG_SYMBOL MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "zupo_pack_resource: SYMBOL '${ARG_SYMBOL}' is no C++ name")
  endif()
  if(NOT ARG_NAMESPACE)
    set(ARG_NAMESPACE "zupo::pack")
  endif()
  if(NOT IS_ABSOLUTE "${ARG_FILE}")
    set(ARG_FILE "${CMAKE_SOURCE_DIR}/${ARG_FILE}")
  endif()
  if(NOT EXISTS "${ARG_FILE}" OR IS_DIRECTORY "${ARG_FILE}")
    message(FATAL_ERROR "zupo_pack_resource: the resource ${ARG_FILE} is missing")
  endif()
  if(NOT TARGET ${ARG_TARGET})
    message(FATAL_ERROR "zupo_pack_resource: no target ${ARG_TARGET}")
  endif()
  get_target_property(type ${ARG_TARGET} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    message(FATAL_ERROR "zupo_pack_resource: ${ARG_TARGET} has no sources of its own to join")
  endif()
  get_filename_component(file_name "${ARG_FILE}" NAME)

  set(header "packed/${ARG_SYMBOL}.h")
  set(source "${CMAKE_BINARY_DIR}/packed/src/${ARG_SYMBOL}.cpp")
  set(trailer_note "")
  set(trailer_args "")
  if(DEFINED ARG_TRAILER)
    set(trailer_note ", followed by the trailer \"${ARG_TRAILER}\" and one zero byte")
    set(trailer_args "${ARG_TRAILER}")
  endif()
  file(CONFIGURE OUTPUT "${ZUPO_PACK_INCLUDE_DIR}/${header}" @ONLY CONTENT [=[
#pragma once

// @file_name@ packed by the build step (zupo_pack): a zlib stream@trailer_note@.
namespace @ARG_NAMESPACE@ {

extern const unsigned char @ARG_SYMBOL@[];
extern const unsigned int @ARG_SYMBOL@_packedSize;   // bytes of the zlib stream
extern const unsigned int @ARG_SYMBOL@_unpackedSize; // bytes of @file_name@
extern const unsigned int @ARG_SYMBOL@_storedSize;   // bytes of @ARG_SYMBOL@[]

} // namespace @ARG_NAMESPACE@
]=])

  add_custom_command(OUTPUT "${source}"
    COMMAND zupo_pack "${ARG_FILE}" "${source}" "${header}" "${ARG_NAMESPACE}" "${ARG_SYMBOL}" ${trailer_args}
    DEPENDS zupo_pack "${ARG_FILE}"
    COMMENT "Packing ${file_name}"
    VERBATIM)

  target_sources(${ARG_TARGET} PRIVATE "${source}")
  target_include_directories(${ARG_TARGET} PUBLIC "${ZUPO_PACK_INCLUDE_DIR}")
endfunction()
